// Makes a button answer the pointer: it swells a little under a hovering mouse and sinks
// while pressed, easing between the two. It owns its node's local scale.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {
class UIButton;
}  // namespace platform

class ButtonFeel : public platform::Component {
public:
    float hoverScale = 1.05f;
    float pressScale = 0.93f;
    /// Seconds to close most of the gap (a time constant), on unscaled time: windows come up
    /// while the game may be in slow motion.
    float response = 0.05f;

    /// The scale a button in this state asks for.
    float TargetScale(const platform::UIButton& button) const;
    float Scale() const { return scale_; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    platform::Vec3 base_{1, 1, 1};
    float scale_ = 1;
};
