// A camera set-up: where the view would be, following and looking at target nodes.
// It moves no camera itself; the CameraBrain lets the highest priority one drive
// the real camera and updates every active set-up once per frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/scene_node.h"

namespace platform {

class Scene;

/// A camera pose: what a set-up asks for and what a blend mixes.
struct CameraPose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;

    /// Position and field of view linear, rotation along the shorter arc; w 0 gives a.
    static CameraPose Blend(const CameraPose& a, const CameraPose& b, float w);
};

class VirtualCamera : public Component {
public:
    enum class OffsetSpace {
        World,        ///< followOffset is added in world axes
        TargetLocal,  ///< followOffset turns with the follow target
    };

    /// The higher drives the view; among equals, the one enabled or raised last.
    int priority = 0;
    /// Node whose position plus followOffset the set-up moves to; unset or destroyed: stays put.
    Ref<SceneNode> follow;
    /// Node the set-up turns to face (world up kept up); unset or destroyed: keeps its rotation.
    Ref<SceneNode> lookAt;
    Vec3 followOffset{0, 0, 0};
    OffsetSpace offsetSpace = OffsetSpace::World;
    /// Added to the look-at target's position, in world axes (aim above a ball, say).
    Vec3 lookAtOffset{0, 0, 0};
    /// Time constant in seconds per world axis of the follow: each second the gap shrinks
    /// by a factor e^(1/damping). 0 is rigid.
    Vec3 damping{0, 0, 0};
    /// Vertical field of view in degrees.
    float fieldOfView = 60;

    /// The pose at the last update: the node's world pose and the field of view.
    CameraPose State() const;
    /// Lands the next update on the target without damping (after a teleport, say).
    void Snap() { snapNext_ = true; }

    /// Moves the node to this frame's pose; a second call in the same frame does nothing,
    /// so the brain may call it from anywhere in the frame.
    void UpdatePose(float deltaTime);

    /// Turn that points local +z along a direction with local +y towards up.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));

    /// Active set-ups of a scene, in creation order; the brain picks from these.
    template <class Fn>
    static void ForEachActive(const Scene& scene, Fn&& fn);

protected:
    void OnEnable() override;

private:
    friend class CameraBrain;
    /// Counts a priority rise since the last look as the latest activation.
    void NoteRaise();

    bool snapNext_ = true;
    int64_t updatedFrame_ = -1;
    // Tie-break order: stamped when enabled or when the brain sees the priority rise.
    uint64_t stamp_ = 0;
    int seenPriority_ = 0;
};

template <class Fn>
void VirtualCamera::ForEachActive(const Scene& scene, Fn&& fn) {
    for (VirtualCamera& vc : scene.Each<VirtualCamera>()) fn(vc);
}

}  // namespace platform
