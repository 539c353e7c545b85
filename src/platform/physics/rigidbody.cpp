/*
 * Holds a body's requests until the next physics step: velocities, pushes and wake-ups are only
 * stored in fields and flags, and the world, a friend of the class, picks them up. Enabling adds
 * the body to the world; disabling, destroying and deleting each remove it only while entry_ says
 * the world holds it.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/check.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"

namespace platform {

Rigidbody::~Rigidbody() {
    if (entry_) GetScene().Physics().Remove(*this);
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    TABLEFOOT_ASSERT(IsAlive(), "physics call on a destroyed body");
    velocity_ = velocity;
    // Marks velocity_ as set by game code, since the field also carries the result of the last
    // step.
    velocitySet_ = true;
    WakeUp();
}

void Rigidbody::SetAngularVelocity(Vec3 angularVelocity) {
    TABLEFOOT_ASSERT(IsAlive(), "physics call on a destroyed body");
    angularVelocity_ = angularVelocity;
    angularVelocitySet_ = true;
    WakeUp();
}

void Rigidbody::AddForce(Vec3 force) {
    TABLEFOOT_ASSERT(IsAlive(), "physics call on a destroyed body");
    pendingForce_ += force;
    WakeUp();
}

void Rigidbody::WakeUp() {
    TABLEFOOT_ASSERT(IsAlive(), "physics call on a destroyed body");
    wakeRequested_ = true;
    sleeping_ = false;
}

Collider* Rigidbody::GetCollider() const {
    for (int i = 0, n = Node().ComponentCount(); i < n; ++i) {
        auto* c = Node().GetComponentAt<Collider>(i);
        if (c && c->IsActiveAndEnabled() && !c->isTrigger) return c;
    }
    return nullptr;
}

void Rigidbody::OnEnable() {
    GetScene().Physics().Add(*this);
}

void Rigidbody::OnDisable() {
    if (entry_) GetScene().Physics().Remove(*this);
}

void Rigidbody::OnDestroy() {
    if (entry_) GetScene().Physics().Remove(*this);
}

}  // namespace platform
