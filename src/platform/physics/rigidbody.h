// A dynamic body: moved by the physics world and writing its pose back to its node.
//
// The body takes its shape from the first solid collider on its own node; without one it
// takes no part. Game code that moves the node teleports the body there before the next
// step (keeping its velocity); after every step the body's world position and rotation are
// written back to the node. Fields may be changed at any time: the next step picks them up.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class Collider;

namespace physics_detail {
struct BodyEntry;
class BulletWorld;
}  // namespace physics_detail

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    /// Kilograms; must be positive.
    float mass = 1;
    /// Velocity decay per second: with no other force v falls as e^(−drag·t).
    float drag = 0;
    float angularDrag = 0.05f;
    float friction = 0.5f;
    float rollingFriction = 0;
    float restitution = 0;
    /// Speed cap in m/s, applied after every step; 0 or less lifts it.
    float maxSpeed = 8;
    bool useGravity = true;

    /// World velocity after the last step, or as last set.
    Vec3 Velocity() const { return velocity_; }
    void SetVelocity(Vec3 velocity);
    /// Radians per second about world axes.
    Vec3 AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vec3 angularVelocity);

    /// A one-off push in continuous-force mode: over the next physics step the body gains
    /// force × step ÷ mass. Wakes the body; pushes made before a step add up, and wait
    /// through frames that take no step.
    void AddForce(Vec3 force);
    Vec3 PendingForce() const { return pendingForce_; }

    /// A body slower than 5 cm/s (and 0.1 rad/s) for 2 s falls asleep; a push, a set velocity,
    /// a teleport or fixed geometry moving wakes it.
    bool IsSleeping() const { return sleeping_; }
    void WakeUp();

    /// The solid collider on this node that shapes the body; nullptr when there is none.
    Collider* GetCollider() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class physics_detail::BulletWorld;

    physics_detail::BodyEntry* entry_ = nullptr;  // set while the world holds it
    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
    Vec3 pendingForce_{0, 0, 0};
    bool velocitySet_ = false;
    bool angularVelocitySet_ = false;
    bool wakeRequested_ = false;
    bool sleeping_ = false;
};

}  // namespace platform
