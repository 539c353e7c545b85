// Base of the collision shapes: solid or trigger, on a named layer, following its node.
//
// A collider takes its pose from its node's world transform before every physics step, so
// moving, turning or reparenting the node moves it. A solid collider on a node with a
// Rigidbody gives that body its shape; any other solid collider is fixed geometry, and a
// trigger only reports bodies entering it. Disabled colliders and colliders on inactive
// nodes take no part. Fields may be changed at any time: the next step picks them up.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class Rigidbody;

namespace physics_detail {
struct ColliderEntry;
class BulletWorld;
}  // namespace physics_detail

enum class ColliderShape { Box, Sphere };

class Collider : public Component {
public:
    ~Collider() override;

    /// Reports bodies entering it (OnTriggerEnter) instead of stopping them.
    bool isTrigger = false;
    /// Layer index, from Layers::NameToLayer.
    int layer = 0;
    /// Offset of the shape from the node, in node-local units (scaled with the node).
    Vec3 center{0, 0, 0};
    /// Surface of fixed geometry; a body's own surface comes from its Rigidbody. Bullet
    /// multiplies the values of the two sides of a contact.
    float friction = 0.5f;
    float rollingFriction = 0;
    float restitution = 0;

    ColliderShape Shape() const { return shape_; }
    /// The body on this node, which a solid collider shapes; nullptr when there is none.
    Rigidbody* AttachedRigidbody() const;
    const std::string& LayerName() const;

protected:
    explicit Collider(ColliderShape shape) : shape_(shape) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class physics_detail::BulletWorld;

    ColliderShape shape_;
    physics_detail::ColliderEntry* entry_ = nullptr;  // set while the world holds it
};

}  // namespace platform
