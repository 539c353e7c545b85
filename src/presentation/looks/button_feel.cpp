/*
 * Eases a button's scale toward a target chosen from its state and multiplies it into the x and y
 * scale the node had at Awake.
 */
#include "presentation/looks/button_feel.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/ui/ui_button.h"

float ButtonFeel::TargetScale(const UIButton& button) const {
    switch (button.CurrentState()) {
        case UIButton::State::Pressed:
            return pressScale;
        case UIButton::State::Highlighted:
            return hoverScale;
        case UIButton::State::Normal:
        case UIButton::State::Disabled:
            break;
    }
    return 1;
}

void ButtonFeel::Awake() {
    base_ = Node().LocalScale();
}

void ButtonFeel::LateUpdate() {
    const UIButton* button = Node().GetComponent<UIButton>();
    const float target = button ? TargetScale(*button) : 1.0f;
    const float dt = GetScene().GetTime().unscaledDeltaTime;
    // Exponential easing that gives the same curve at any frame rate: after `response` seconds
    // about 63 % of the gap is closed, in one frame or in many. A response of zero or less jumps
    // straight to the target.
    scale_ += (target - scale_) * (response > 0 ? 1 - std::exp(-dt / response) : 1.0f);
    Node().SetLocalScale(Vec3(base_.x * scale_, base_.y * scale_, base_.z));
}

void ButtonFeel::OnDisable() {
    // A window shown again starts at rest, not half pressed.
    scale_ = 1;
    Node().SetLocalScale(base_);
}
