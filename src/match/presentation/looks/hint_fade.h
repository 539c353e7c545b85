// Keeps the tutorial hint out of the way: it fades while the finger is down (the player is
// doing what it says), while a window covers the game and while the hint itself is not
// wanted (see TutorHint), and comes back afterwards.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class CanvasGroup;
class SceneNode;
}  // namespace platform

class HintFade : public platform::Component {
public:
    /// Windows under which the hint hides (the fail and complete windows).
    std::vector<platform::Ref<platform::SceneNode>> coveringWindows;
    /// Opacity while the finger is down.
    float heldAlpha = 0.2f;
    /// Seconds to close most of the gap, on unscaled time.
    float response = 0.12f;

    /// The opacity asked for now.
    float TargetAlpha() const;

protected:
    void LateUpdate() override;
};
