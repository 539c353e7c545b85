/*
 * Multiplies the scale stored at Awake by a half-sine factor read from the animator's clip
 * progress, so the size follows the clip and no timer is kept here.
 */
#include "platform/ui/ui_scale_bump.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "platform/core/scene_node.h"

namespace platform {

float UIScaleBump::BumpAt(float progress, float amount) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    // With amount 0.2 this gives 1 at progress 0, 1.2 at 0.5 and 1 again at 1; the clamp keeps the
    // sine from going negative past the end.
    return 1 + amount * std::sin(p * math::kPi);
}

void UIScaleBump::Awake() {
    baseScale_ = Node().LocalScale();
}

void UIScaleBump::LateUpdate() {
    const Animator* a = animator ? animator.Get() : Node().GetComponent<Animator>();
    const bool playing = a && a->CurrentClip() == clip;
    // Any other clip, or no animator, restores the base size.
    const float s = playing ? BumpAt(a->ClipProgress(), amount) : 1.0f;
    // z stays: UI layout reads only x and y.
    Node().SetLocalScale(Vec3(baseScale_.x * s, baseScale_.y * s, baseScale_.z));
}

}  // namespace platform
