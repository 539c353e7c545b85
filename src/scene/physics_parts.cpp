#include "scene/physics_parts.h"

#include "config/scene_values.h"
#include "platform/core/scene_node.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace scene::physics_parts {

void BallBody(SceneNode& node, const BallPhysics& p) {
    auto* body = node.AddComponent<Rigidbody>();
    body->mass = p.mass;
    body->drag = p.linearDamping;
    body->angularDrag = p.angularDamping;
    body->friction = p.friction;
    body->rollingFriction = p.rollingFriction;
    body->restitution = p.restitution;
    body->maxSpeed = p.maxSpeed;
    auto* sphere = node.AddComponent<SphereCollider>(0.5f);
    sphere->layer = Layers::NameToLayer("ball");
    sphere->friction = p.friction;
    sphere->rollingFriction = p.rollingFriction;
    sphere->restitution = p.restitution;
}

Rigidbody* RigidbodyOf(SceneNode& node) { return node.GetComponent<Rigidbody>(); }

void TriggerBox(SceneNode& node, Vec3 size, Vec3 center) {
    auto* box = node.AddComponent<BoxCollider>(size);
    box->isTrigger = true;
    box->center = center;
}

void TriggerSphere(SceneNode& node, float radius) { node.AddComponent<SphereCollider>(radius)->isTrigger = true; }

void SolidBox(SceneNode& node, Vec3 size, float restitution, const char* layer) {
    auto* box = node.AddComponent<BoxCollider>(size);
    box->restitution = restitution;
    box->friction = 0.2f;
    if (layer) box->layer = Layers::NameToLayer(layer);
}

}  // namespace scene::physics_parts
