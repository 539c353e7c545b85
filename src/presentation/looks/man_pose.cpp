/*
 * Tilts a figure about its local z axis by the lean read from the animator, easing toward the
 * target and leaving the other two angles as they are.
 */
#include "presentation/looks/man_pose.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/graphics/animator.h"
#include "table/man.h"

// A lean of 0.5 stands upright, 0.75 gives minus half of maxAngle, and 1 or more gives minus
// maxAngle.
float ManPose::TargetAngle(float lean) const {
    // The game leaves the lean unclamped; the figure stops at its full tilt.
    return -std::clamp((lean - 0.5f) * 2, -1.0f, 1.0f) * maxAngle;
}

void ManPose::LateUpdate() {
    SceneNode* node = figure.Get();
    if (!node || !animator) return;
    const float target = TargetAngle(animator->GetFloat(Man::Lean()));
    const float dt = GetScene().GetTime().deltaTime();
    const float k = response > 0 ? 1 - std::exp(-dt / response) : 1.0f;
    angle_ += (target - angle_) * k;
    const Vec3 euler = node->LocalEulerAngles();
    node->SetLocalEulerAngles(Vec3(euler.x, euler.y, angle_));
}
