/*
 * Moves a set-up's node towards its follow target, then turns it to its look-at target, at most
 * once per frame number. The node itself stores the result, which State reads back. The turn comes
 * second because it is measured from the position just reached. Activation stamps come from one
 * counter shared by all set-ups, so they can be compared between set-ups of equal priority.
 */
#include "platform/camera/virtual_camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/scene.h"

namespace platform {

namespace {

uint64_t nextStamp = 0;

}  // namespace

CameraPose CameraPose::Blend(const CameraPose& a, const CameraPose& b, float w) {
    return CameraPose{glm::mix(a.position, b.position, w),
                      glm::slerp(a.rotation, b.rotation, w),
                      a.fieldOfView + (b.fieldOfView - a.fieldOfView) * w};
}

void VirtualCamera::OnEnable() {
    stamp_ = ++nextStamp;
    seenPriority_ = priority;
    snapNext_ = true;  // whatever it held before being switched off is stale
}

void VirtualCamera::NoteRaise() {
    if (priority > seenPriority_) stamp_ = ++nextStamp;
    // Recorded on a drop too: after 5, 3, 4 seen in turn, the 4 counts as a rise.
    seenPriority_ = priority;
}

CameraPose VirtualCamera::State() const {
    return CameraPose{Node().Position(), Node().Rotation(), fieldOfView};
}

Quat VirtualCamera::LookRotation(Vec3 forward, Vec3 up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 z = forward / length;
    Vec3 x = glm::cross(up, z);
    // With z = (0, 1, 0) the default up gives a zero cross product; world +z then gives x = (-1,
    // 0, 0).
    if (glm::length(x) < 1e-6f) x = glm::cross(Vec3(0, 0, 1), z);  // looking straight up or down
    if (glm::length(x) < 1e-6f) x = Vec3(1, 0, 0);
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

void VirtualCamera::UpdatePose(float deltaTime) {
    const int64_t frame = GetScene().GetTime().frameCount();
    if (updatedFrame_ == frame) return;
    updatedFrame_ = frame;
    SceneNode& node = Node();

    if (SceneNode* target = follow.Get()) {
        const Vec3 offset =
            offsetSpace == OffsetSpace::TargetLocal ? target->Rotation() * followOffset : followOffset;
        const Vec3 goal = target->Position() + offset;
        Vec3 position = node.Position();
        for (int axis = 0; axis < 3; ++axis) {
            const float tau = damping[axis];
            // Exponential approach: the same path at any frame rate.
            const float k = snapNext_ || tau <= 0 ? 1.0f : 1.0f - std::exp(-deltaTime / tau);
            // With tau 0.5 and a step of 0.5 s, k is about 0.63, so a gap of 10 shrinks to about
            // 3.7.
            position[axis] += (goal[axis] - position[axis]) * k;
        }
        node.SetPosition(position);
    }
    if (SceneNode* target = lookAt.Get()) {
        const Vec3 toward = target->Position() + lookAtOffset - node.Position();
        // A target at the node's own position keeps the old rotation, where LookRotation would
        // return identity.
        if (glm::length(toward) > 1e-6f) node.SetRotation(LookRotation(toward));
    }
    snapNext_ = false;
}

}  // namespace platform
