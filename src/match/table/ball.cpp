/*
 * Moves the ball through its physics body and reports the walls it meets. A kick clears the old
 * motion and adds one push scaled by power and level, while direction and speed are read back from
 * the body instead of being stored. Collisions are sorted by layer into two signals.
 */
#include "match/table/ball.h"

#include <cmath>

#include "config/configs_manager.h"
#include "config/levels_config.h"
#include "foundation/progress/player_progress.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/scene_node.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigidbody.h"

float Ball::X() const {
    return Node().LocalPosition().x;
}

int Ball::Direction() const {
    const float vz = Velocity().z;
    // The dead band keeps a nearly still ball from flickering between directions.
    if (std::fabs(vz) <= 0.05f) return 0;
    // World -z is table +x.
    return vz >= 0 ? -1 : 1;
}

platform::Vec3 Ball::Velocity() const {
    return rigidbody->Velocity();
}

float Ball::Width() const {
    return Node().LocalScale().x;
}

bool Ball::IsMoving() const {
    return glm::length(Velocity()) > 0.1f;
}

void Ball::Stop() {
    rigidbody->SetVelocity(platform::Vec3(0));
    rigidbody->SetAngularVelocity(platform::Vec3(0));
}

void Ball::OnKick(float angle, float power) {
    if (power == -1) power = PlayerProgress::CurrentKickPower();
    const float progress = static_cast<float>(PlayerProgress::CurrentLevel());
    const float speedFactor = ConfigsManager::LevelsConfig()->ballSpeedFactor->GetValue(progress);
    // Clears the old roll first, so that it does not add to the new push.
    Stop();
    const float F = power * speedFactor * 0.8f;
    // The angle is negated because table +x is world -z: 90 degrees gives a push of (0, 0, -F).
    const float r = -angle * platform::math::kDegToRad;
    rigidbody->AddForce(platform::Vec3(F * std::cos(r), 0, F * std::sin(r)));
    kicked = true;
}

void Ball::SetZ(float z) {
    initContact = false;
    const platform::Vec3 p = Node().LocalPosition();
    Node().SetLocalPosition(platform::Vec3(p.x, p.y, z));
}

void Ball::Move(platform::Vec3 distance) {
    Node().SetLocalPosition(Node().LocalPosition() + distance);
}

void Ball::OnCollisionEnter(platform::Collider& other) {
    // Looked up once, on the first collision, and then reused.
    static const int wallLayer = platform::Layers::NameToLayer("wallOpponent");
    static const int sideWallLayer = platform::Layers::NameToLayer("wall");
    if (other.layer == sideWallLayer) EvWallHit.Fire();
    if (other.layer != wallLayer) return;
    platform::Log::Line(other.Node().Name(), "    on collision <<< ");
    EvEnemyWall.Fire();
}
