// Editor tool: strips the colliders from a node and its whole subtree.
#pragma once

#include "platform/core/component.h"

namespace platform {
class SceneNode;
}  // namespace platform

class CollidersRemover : public platform::Component {
public:
    /// From this node down, depth first, destroys the first collider of every node.
    void RemoveCollidersFromChildren();

private:
    void RemoveFrom(platform::SceneNode& node);
};
