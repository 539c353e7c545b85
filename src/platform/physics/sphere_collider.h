// A sphere collider around the collider's centre.
#pragma once

#include "platform/physics/collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    explicit SphereCollider(float sphereRadius) : Collider(ColliderShape::Sphere), radius(sphereRadius) {}

    /// In node-local units, scaled by the largest axis of the node's world scale.
    float radius = 0.5f;
};

}  // namespace platform
