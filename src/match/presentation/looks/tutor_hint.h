// What the tutorial hint says and when it shows: only while a player rod holds the ball and
// waits for the player (not during a kick or the ball's flight). It says the level's own words
// when its data has them; else the gesture, with the drag direction of the current control
// scheme, and without "stop the ball" when the ball already stands still.
// Its own close button puts it away; it comes back when the held ball has waited a few
// seconds with no input.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class UILabel;
}  // namespace platform

class TutorHint : public platform::Component {
public:
    platform::Ref<platform::UILabel> text;
    /// Asked for the control scheme: true when dragging right turns the aim right.
    std::function<bool()> inverseDrag;
    /// Seconds a held ball waits with no input before a closed hint comes back.
    float idleReturn = 4;

    /// The hint's text for a scheme and a ball that rolls or stands still.
    static const char* TextFor(bool inverse, bool ballMoving);

    /// Reads the control scheme again (when the settings change).
    void RefreshScheme();
    /// Bound to the hint's own close button: hides the hint only.
    void Close();
    bool Closed() const { return closed_; }
    /// A player rod holds the ball and nothing is under way.
    bool Waiting() const;
    /// The hint should be on screen now.
    bool Wanted() const { return Waiting() && !closed_; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    bool inverse_ = false;
    bool held_ = false;  // a player rod took the ball and no kick has started since
    bool closed_ = false;
    float idle_ = 0;
    const char* shown_ = nullptr;
};
