// A box collider: an oriented box of `size` around the collider's centre.
#pragma once

#include "platform/physics/collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    explicit BoxCollider(Vec3 boxSize) : Collider(ColliderShape::Box), size(boxSize) {}

    /// Full edge lengths in node-local units, scaled by the node's world scale.
    Vec3 size{1, 1, 1};
};

}  // namespace platform
