/*
 * Turns accumulated unscaled time into a looping pose and applies it to the hand and ring,
 * relative to the rest positions stored in Awake. PoseAt keeps no state, so a pose depends only on
 * the time and the settings.
 */
#include "match/presentation/looks/hint_hand.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace {

// Smoothstep: the slope is zero at both ends, so a phase starts and stops without a jerk.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

HintHand::Pose HintHand::PoseAt(float seconds) const {
    // Phases as shares of the period: come down, hold and slide right then left, lift, rest.
    const float t = period > 0 ? std::fmod(std::max(seconds, 0.0f), period) / period : 0;
    Pose p;
    // Rises over the first 12% of the period and falls between 78% and 88%. With period 2.6 the
    // finger is fully down at 0.31 s and up again at 2.29 s.
    const float press = Smooth(t / 0.12f) * (1 - Smooth((t - 0.78f) / 0.1f));
    p.handScale = 1 - 0.12f * press;
    p.ringAlpha = press;
    const float slide = std::clamp((t - 0.16f) / 0.6f, 0.0f, 1.0f);
    // One full sine wave: the offset reaches +sway at t 0.31, -sway at 0.61 and is back at 0 by
    // 0.76, before the lift begins.
    p.offset.x = sway * std::sin(slide * (2 * platform::math::kPi)) * press;
    // Lifted a little above the ring while not pressing.
    p.offset.y = 18 * (1 - press);
    return p;
}

void HintHand::Awake() {
    if (platform::SceneNode* h = hand.Get())
        if (const auto* rt = h->GetComponent<platform::RectTransform>()) handRest_ = rt->anchoredPosition;
    if (platform::SceneNode* r = ring.Get())
        if (const auto* rt = r->GetComponent<platform::RectTransform>()) ringRest_ = rt->anchoredPosition;
}

void HintHand::LateUpdate() {
    elapsed_ += GetScene().GetTime().unscaledDeltaTime;
    const Pose p = PoseAt(elapsed_);
    if (platform::SceneNode* h = hand.Get()) {
        if (auto* rt = h->GetComponent<platform::RectTransform>())
            rt->anchoredPosition = handRest_ + p.offset;
        h->SetLocalScale(platform::Vec3(p.handScale, p.handScale, 1));
    }
    // The ring takes the slide but not the lift.
    if (platform::SceneNode* r = ring.Get()) {
        if (auto* rt = r->GetComponent<platform::RectTransform>())
            rt->anchoredPosition = ringRest_ + platform::Vec2(p.offset.x, 0);
        if (auto* image = r->GetComponent<platform::UIImage>()) {
            image->borderColor.a = 0.9f * p.ringAlpha;
            image->color.a = 0.22f * p.ringAlpha;
        }
    }
}
