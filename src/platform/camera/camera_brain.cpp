/*
 * Each late update poses all active virtual cameras, picks the live one and writes its pose, or a
 * blend towards it, to this node and its Camera. A change of the live set-up starts a blend, whose
 * source is either the outgoing set-up, still moving, or a frozen pose. Updating must come before
 * picking, because it also refreshes the stamps that settle equal priorities.
 */
#include "platform/camera/camera_brain.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/core/scene.h"

namespace platform {

float CameraBrain::EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // A quarter of the way through, the weight is 0.0625 * 2.5, about 0.16; the slope is zero at
    // both ends.
    return t * t * (3 - 2 * t);
}

float CameraBrain::BlendProgress() const {
    // A blendTime set to 0 during a blend reads as finished, so the blend ends on the next update.
    return blending_ && blendTime > 0 ? std::clamp(elapsed_ / blendTime, 0.0f, 1.0f) : 1.0f;
}

VirtualCamera* CameraBrain::PickLive() const {
    VirtualCamera* best = nullptr;
    VirtualCamera::ForEachActive(GetScene(), [&](VirtualCamera& vc) {
        if (!best || vc.priority > best->priority ||
            (vc.priority == best->priority && vc.stamp_ > best->stamp_))
            best = &vc;
    });
    return best;
}

CameraPose CameraBrain::CurrentPose() const {
    const Camera* camera = Node().GetComponent<Camera>();
    return CameraPose{
        Node().Position(), Node().Rotation(), camera ? camera->fieldOfView : fromPose_.fieldOfView};
}

void CameraBrain::Apply(const CameraPose& pose) {
    Node().SetPosition(pose.position);
    Node().SetRotation(pose.rotation);
    if (Camera* camera = Node().GetComponent<Camera>()) camera->fieldOfView = pose.fieldOfView;
}

void CameraBrain::LateUpdate() {
    const Time& time = GetScene().GetTime();
    const float dt = ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime();

    VirtualCamera::ForEachActive(GetScene(), [&](VirtualCamera& vc) {
        vc.NoteRaise();
        vc.UpdatePose(dt);
    });

    VirtualCamera* next = PickLive();
    if (!next) {
        // driven_ stays set, so the next set-up to become active blends in from wherever the
        // camera was left.
        live_.Reset();
        blending_ = false;
        return;  // nothing to show: the camera stays where it is
    }

    if (next != live_.Get()) {
        // The first set-up ever shown cuts in, as there is no earlier view worth blending from.
        if (!driven_ || blendTime <= 0) {
            blending_ = false;
            from_.Reset();
        } else {
            // From the outgoing set-up as it goes on moving, unless a blend was under way:
            // then from the view as it stands, so nothing jumps.
            fromPose_ = CurrentPose();
            from_ = blending_ ? Ref<VirtualCamera>() : live_;
            blending_ = true;
            // The switching frame adds no time, so it still shows the old view at weight 0.
            elapsed_ = 0;
        }
        live_ = next;
        driven_ = true;
    } else if (blending_) {
        elapsed_ += dt;
    }

    if (!blending_) {
        Apply(next->State());
        return;
    }
    // Once the outgoing set-up is destroyed or inactive, fromPose_ keeps its last value and the
    // blend goes on from there.
    if (VirtualCamera* from = from_.Get(); from && from->IsActiveAndEnabled()) fromPose_ = from->State();
    const float t = BlendProgress();
    Apply(CameraPose::Blend(fromPose_, next->State(), EaseInOut(t)));
    // The target was applied at full weight just above, so later frames can follow it directly
    // without a jump.
    if (t >= 1) {
        blending_ = false;
        from_.Reset();
    }
}

}  // namespace platform
