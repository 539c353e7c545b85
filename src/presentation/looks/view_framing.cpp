#include "presentation/looks/view_framing.h"

#include "platform/camera/virtual_camera.h"

void ViewFraming::OffsetsFor(platform::Vec3 target, platform::Vec3& follow, platform::Vec3& lookAt) const {
    const float side = target.z - centreZ;
    follow = followOffset + platform::Vec3(0, 0, (sideKeep - 1) * side);
    lookAt = lookAtOffset + platform::Vec3(lookPull * (goalX - target.x), 0, (lookSideKeep - 1) * side);
}

// Before the brain moves the set-up this frame; the follow target is the one the set-up uses
// for both its position and its look (the controller keeps the look-at proxy on it).
void ViewFraming::LateUpdate() {
    auto* camera = Node().GetComponent<platform::VirtualCamera>();
    if (!camera) return;
    platform::SceneNode* target = camera->follow.Get();
    if (!target) return;
    OffsetsFor(target->Position(), camera->followOffset, camera->lookAtOffset);
}
