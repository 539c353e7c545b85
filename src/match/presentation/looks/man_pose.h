// A man's lean pose: tilts his figure about the rod's axis from the animator's "Lean", so
// the men swing into the rod's slide and settle upright when it stops.
#pragma once

#include <limits>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class SceneNode;
}  // namespace platform

class ManPose : public platform::Component {
public:
    /// Supplies "Lean": 0.5 upright, 1 full lean toward +x, 0 toward -x.
    platform::Animator* animator = nullptr;
    /// The figure's node, turned about its own z (the rod's direction of travel is its x).
    platform::Ref<platform::SceneNode> figure;
    /// Tilt at a full lean, in degrees; the head leads and the feet trail.
    float maxAngle = 24;
    /// Seconds for the pose to close most of the gap to the lean (a time constant).
    float response = 0.08f;

    /// The tilt about z, in degrees, that a lean value asks for.
    float TargetAngle(float lean) const;
    float Angle() const { return angle_; }

protected:
    void LateUpdate() override;

private:
    float angle_ = 0;
    // The easing factor and the frame time and response it was made for (NaN: none yet).
    float easing_ = 1;
    float easedDt_ = std::numeric_limits<float>::quiet_NaN();
    float easedResponse_ = std::numeric_limits<float>::quiet_NaN();
    // The euler angles last set, and the figure's pose right after: while both still hold,
    // setting them again changes nothing.
    bool posed_ = false;
    platform::Vec3 setEuler_{0, 0, 0};
    platform::Vec3 poseEuler_{0, 0, 0};
    platform::Quat poseRotation_{1, 0, 0, 0};
};
