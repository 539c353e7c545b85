/*
 * Overwrites the node's world position and rotation on each late update, cancelling the height and
 * spin inherited from its parent.
 */
#include "match/presentation/looks/floor_shadow.h"

#include "platform/core/scene_node.h"

void FloorShadow::LateUpdate() {
    const platform::SceneNode* parent = Node().Parent();
    if (!parent) return;
    const platform::Vec3 above = parent->Position();
    Node().SetPosition(platform::Vec3(above.x, floorY + lift, above.z));
    Node().SetRotation(platform::Quat(1, 0, 0, 0));
}
