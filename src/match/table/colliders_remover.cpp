/*
 * Walks a subtree recursively, parent before children, and has the scene destroy the first
 * collider found on each node.
 */
#include "match/table/colliders_remover.h"

#include "platform/core/scene.h"
#include "platform/physics/collider.h"

void CollidersRemover::RemoveCollidersFromChildren() {
    RemoveFrom(Node());
}

void CollidersRemover::RemoveFrom(platform::SceneNode& node) {
    if (auto* collider = node.GetComponent<platform::Collider>()) GetScene().DestroyComponent(collider);
    for (int i = 0; i < node.ChildCount(); ++i) RemoveFrom(*node.GetChild(i));
}
