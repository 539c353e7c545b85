// What ended the level, for the fail window: it remembers the last thing that stopped a loose
// ball (an opponent's man, the opponent's end wall, the own goal) and, when the window opens,
// first holds it back for a beat in which that man or wall is shown highlighted, then shows
// the card with the text for that cause.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/graphics/material.h"

namespace platform {
class CanvasGroup;
}  // namespace platform
class Man;
namespace platform {
class SceneNode;
class UILabel;
}  // namespace platform

class FailReason : public platform::Component {
public:
    enum class Cause { Unknown, OpponentMan, EndWall, OwnGoal };

    /// The fail window's node and the group that fades it; this component lives beside the
    /// window, on a node that stays active, so it hears every announcement.
    platform::Ref<platform::SceneNode> window;
    platform::Ref<platform::CanvasGroup> group;
    platform::Ref<platform::UILabel> title;
    platform::Ref<platform::UILabel> subtitle;
    /// Highlights laid over the opponent's end wall and the own goal's mouth; start inactive.
    platform::Ref<platform::SceneNode> wallMark;
    platform::Ref<platform::SceneNode> goalMark;
    /// Seconds of the beat before the card shows, on unscaled time.
    float beat = 0.9f;
    /// Seconds of the card's fade in after the beat.
    float fadeIn = 0.18f;

    static const char* TitleFor(Cause cause);
    static const char* SubtitleFor(Cause cause);

    Cause LastCause() const { return cause_; }
    /// True while the beat runs and the card is held back.
    bool InBeat() const { return open_ && shownFor_ < beat; }
    /// Records a cause as the game would announce it (tests, replays).
    void Note(Cause cause, Man* man = nullptr);

protected:
    void Awake() override;
    void Update() override;

private:
    void Opened();
    void Closed();
    void Mark(float strength);
    void ShowMarks(bool on);

    Cause cause_ = Cause::Unknown;
    platform::Ref<Man> culprit_;
    Cause shownCause_ = Cause::Unknown;
    float shownFor_ = 0;
    bool open_ = false;
};
