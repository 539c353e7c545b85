// Honours the device's reduced-motion preference, which the platform reports with the screen:
// camera changes cut instead of sweeping, and the celebration's confetti stays away. Read every
// frame, so a change of the setting takes effect at once.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class CameraBrain;
class SceneNode;
}  // namespace platform

class ReducedMotion : public platform::Component {
public:
    platform::Ref<platform::CameraBrain> brain;
    /// Seconds of the brain's blends when motion is welcome.
    float blendTime = 0.4f;
    /// The confetti's node, switched off whenever something shows it while motion is not.
    platform::Ref<platform::SceneNode> confetti;

protected:
    /// After the frame's updates switched cameras or started the confetti, before the frame
    /// is drawn.
    void LateUpdate() override;
};
