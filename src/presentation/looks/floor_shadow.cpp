/*
 * Keeps the node below its parent at one fixed height and rotation, however the parent rises or
 * turns.
 */
#include "presentation/looks/floor_shadow.h"

#include "platform/core/scene_node.h"

void FloorShadow::LateUpdate() {
    const SceneNode* parent = Node().Parent();
    if (!parent) return;
    const Vec3 above = parent->Position();
    Node().SetPosition(Vec3(above.x, floorY + lift, above.z));
    Node().SetRotation(Quat(1, 0, 0, 0));
}
