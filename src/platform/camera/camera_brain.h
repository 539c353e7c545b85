// Drives the camera on its node from the virtual cameras: the highest priority one is
// live, and a change of the live one blends from the old view to the new over blendTime.
#pragma once

#include "platform/camera/virtual_camera.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {

class CameraBrain : public Component {
public:
    /// Seconds of a blend between two live set-ups, eased in and out; 0 cuts.
    float blendTime = 0.4f;
    /// Blends and damping run on unscaled time when set (ignore slow motion).
    bool ignoreTimeScale = false;

    /// The set-up driving the view (the blend's target while blending); nullptr before any.
    VirtualCamera* LiveCamera() const { return live_.Get(); }
    bool IsBlending() const { return blending_; }
    /// 0…1 through the current blend, before easing; 1 when not blending.
    float BlendProgress() const;

    /// The ease in-out weight of a blend at normalised time t (smoothstep).
    static float EaseInOut(float t);

protected:
    /// Updates every active set-up itself, so the order of late updates does not matter
    /// between set-ups and brain. Follow targets that another component moves in its own
    /// late update are seen this frame only when that component was created earlier.
    void LateUpdate() override;

private:
    VirtualCamera* PickLive() const;
    CameraPose CurrentPose() const;
    void Apply(const CameraPose& pose);

    Ref<VirtualCamera> live_;
    Ref<VirtualCamera> from_;  // outgoing set-up, followed while it stays active
    CameraPose fromPose_;      // its last pose, or the view frozen at an interrupted blend
    bool driven_ = false;      // a set-up has driven the view: later switches blend
    bool blending_ = false;
    float elapsed_ = 0;
};

}  // namespace platform
