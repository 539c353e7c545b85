/*
 * Eases a factor toward the scale that the button's state asks for, and writes it to the node
 * multiplied by the scale captured in Awake.
 */
#include "match/presentation/looks/button_feel.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/ui/ui_button.h"

float ButtonFeel::TargetScale(const platform::UIButton& button) const {
    switch (button.CurrentState()) {
        case platform::UIButton::State::Pressed:
            return pressScale;
        case platform::UIButton::State::Highlighted:
            return hoverScale;
        case platform::UIButton::State::Normal:
        case platform::UIButton::State::Disabled:
            break;
    }
    return 1;
}

void ButtonFeel::Awake() {
    base_ = Node().LocalScale();
}

void ButtonFeel::LateUpdate() {
    const platform::UIButton* button = Node().GetComponent<platform::UIButton>();
    const float target = button ? TargetScale(*button) : 1.0f;
    const float dt = GetScene().GetTime().unscaledDeltaTime;
    // The exponential makes the easing independent of frame rate: with response 0.05, a 0.05 s
    // frame closes about 63% of the gap. A response of zero or less jumps straight to the target.
    scale_ += (target - scale_) * (response > 0 ? 1 - std::exp(-dt / response) : 1.0f);
    Node().SetLocalScale(platform::Vec3(base_.x * scale_, base_.y * scale_, base_.z));
}

void ButtonFeel::OnDisable() {
    // A window shown again starts at rest, not half pressed.
    scale_ = 1;
    Node().SetLocalScale(base_);
}
