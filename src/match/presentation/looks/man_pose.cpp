#include "match/presentation/looks/man_pose.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "match/table/man.h"
#include "platform/core/scene.h"
#include "platform/graphics/animator.h"

namespace {

/// Bit for bit: the same floats give the same pose, signs of zero included.
template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

float ManPose::TargetAngle(float lean) const {
    // The game leaves the lean unclamped; the figure stops at its full tilt.
    return -std::clamp((lean - 0.5f) * 2, -1.0f, 1.0f) * maxAngle;
}

void ManPose::LateUpdate() {
    platform::SceneNode* node = figure.Get();
    if (!node || !animator) return;
    const float target = TargetAngle(animator->GetFloat(Man::Lean()));
    const float dt = GetScene().GetTime().deltaTime();
    // Frames keep their length: the same dt and response give the same factor.
    if (!Same(dt, easedDt_) || !Same(response, easedResponse_)) {
        easedDt_ = dt;
        easedResponse_ = response;
        easing_ = response > 0 ? 1 - std::exp(-dt / response) : 1.0f;
    }
    angle_ += (target - angle_) * easing_;
    const platform::Vec3 euler = node->LocalEulerAngles();
    const platform::Vec3 want(euler.x, euler.y, angle_);
    // A settled man keeps his pose: no new pose for the figure's subtree to spread.
    if (posed_ && Same(want, setEuler_) && Same(euler, poseEuler_) &&
        Same(node->LocalRotation(), poseRotation_))
        return;
    node->SetLocalEulerAngles(want);
    posed_ = true;
    setEuler_ = want;
    poseEuler_ = node->LocalEulerAngles();
    poseRotation_ = node->LocalRotation();
}
