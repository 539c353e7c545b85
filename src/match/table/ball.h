// The ball: its kick as one push on its body, its sideways direction, and the opponent's end wall check.
//
// Axes: the table node is a quarter turn about y, so table +z is world +x and table +x is
// world -z. Velocities and pushes are world vectors.
#pragma once

#include "foundation/signals/signal.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {
class Rigidbody;
}  // namespace platform

class Ball : public platform::Component {
public:
    /// The ball hit the opponent's end wall.
    static inline Signal<> EvEnemyWall;
    /// The ball met a side wall or the player's end wall (a knock to hear).
    static inline Signal<> EvWallHit;

    /// The ball's physics body, on the ball's own node.
    platform::Rigidbody* rigidbody = nullptr;
    /// Not read by the game.
    float force = 4;

    /// Local x: the sideways position on the table.
    float X() const;
    /// +1 rolling toward table +x, -1 toward -x, 0 while the sideways speed is at most 0.05.
    int Direction() const;
    platform::Vec3 Velocity() const;
    /// The local x scale, taken as the diameter.
    float Width() const;
    bool IsMoving() const;
    /// No reception has put the ball on a rod's line yet.
    bool InitContact() const { return initContact; }
    /// The ball has been kicked at least once.
    bool Kicked() const { return kicked; }

    /// Zero velocity and angular velocity.
    void Stop();
    /// Drives the ball at `angle` degrees (0 up the table, +90 toward table +x) with one push.
    /// A force of exactly -1 stands for the player's kick power.
    void OnKick(float angle, float force = -1);
    /// Puts the ball on a rod's line, keeping x and height; clears InitContact.
    void SetZ(float z);
    void Move(platform::Vec3 distance);

    void OnCollisionEnter(platform::Collider& other) override;

private:
    bool initContact = true;
    bool kicked = false;
};
