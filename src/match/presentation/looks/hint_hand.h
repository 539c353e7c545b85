// The tutorial's moving hand: over and over it presses, slides sideways and lets go, the
// gesture the hint's text describes. A ring under the fingertip shows the press.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {
class SceneNode;
}  // namespace platform

class HintHand : public platform::Component {
public:
    /// The hand's node (a UI node with a RectTransform) and the ring under its fingertip.
    platform::Ref<platform::SceneNode> hand;
    platform::Ref<platform::SceneNode> ring;
    /// Seconds of one gesture, pause included.
    float period = 2.6f;
    /// Sideways travel of the slide either way, in reference pixels.
    float sway = 70;

    /// Where the gesture is at a time into its cycle: the hand's offset from its rest
    /// position, its scale, and the ring's opacity.
    struct Pose {
        platform::Vec2 offset{0, 0};
        float handScale = 1;
        float ringAlpha = 0;
    };
    Pose PoseAt(float seconds) const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    platform::Vec2 handRest_{0, 0};
    platform::Vec2 ringRest_{0, 0};
    float elapsed_ = 0;
};
