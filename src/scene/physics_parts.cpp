/*
 * Attaches bodies and colliders to nodes the caller already made, copying the tuning in at that
 * moment, so later edits to a BallPhysics don't reach a ball already built.
 */
#include "scene/physics_parts.h"

#include "config/scene_values.h"
#include "platform/core/scene_node.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace scene::physics_parts {

void BallBody(platform::SceneNode& node, const BallPhysics& p) {
    auto* body = node.AddComponent<platform::Rigidbody>();
    body->mass = p.mass;
    body->drag = p.linearDamping;
    body->angularDrag = p.angularDamping;
    body->friction = p.friction;
    body->rollingFriction = p.rollingFriction;
    body->restitution = p.restitution;
    body->maxSpeed = p.maxSpeed;
    // Radius 0.5 makes the unscaled diameter 1, so a node scale of 0.04 gives a ball 0.04 wide,
    // which is what Ball::Width reads back. Surface values go on both body and collider; change
    // them together.
    auto* sphere = node.AddComponent<platform::SphereCollider>(0.5f);
    sphere->layer = platform::Layers::NameToLayer("ball");
    sphere->friction = p.friction;
    sphere->rollingFriction = p.rollingFriction;
    sphere->restitution = p.restitution;
}

platform::Rigidbody* RigidbodyOf(platform::SceneNode& node) {
    return node.GetComponent<platform::Rigidbody>();
}

void TriggerBox(platform::SceneNode& node, platform::Vec3 size, platform::Vec3 center) {
    auto* box = node.AddComponent<platform::BoxCollider>(size);
    box->isTrigger = true;
    box->center = center;
}

void TriggerSphere(platform::SceneNode& node, float radius) {
    node.AddComponent<platform::SphereCollider>(radius)->isTrigger = true;
}

void SolidBox(platform::SceneNode& node, platform::Vec3 size, float restitution, const char* layer) {
    auto* box = node.AddComponent<platform::BoxCollider>(size);
    box->restitution = restitution;
    box->friction = 0.2f;
    // Null leaves the collider's own layer in place. The blocks behind the goals rely on this:
    // hitting them fires neither of Ball's wall events.
    if (layer) box->layer = platform::Layers::NameToLayer(layer);
}

}  // namespace scene::physics_parts
