// The physics world: fixed steps of Bullet on scaled time, and the contact callbacks.
//
// Each frame the scene calls Advance with its scaled frame time. An accumulator turns it into
// fixed steps of kFixedStep (none at time scale 0). A step:
// 1. places fixed colliders and triggers at their nodes, teleports bodies whose nodes game
//    code moved, applies pending pushes;
// 2. runs exactly one Bullet step;
// 3. writes each body's pose back to its node and caps its speed;
// 4. calls, on the main thread, the components of both nodes of every contact that began:
//    first trigger enters, ordered by (trigger, body), then collision enters, ordered by
//    (body, other); colliders are ordered by when they (last) joined the world, which is
//    creation order for colliders never switched off. A component destroyed by an earlier
//    callback gets none; disabled components get none.
// Contacts are found at the poses the step started from, as Bullet finds its own.
//
// Trigger enter: a trigger and a body began to overlap (exact shapes, whichever of the two
// moved, or was created inside the other); it fires again only after the overlap ended.
// Triggers see neither other triggers nor fixed geometry. Collision enter: a body began
// touching a solid collider or another body.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/math.h"

namespace platform {

class Scene;
class Collider;
class Rigidbody;

class PhysicsWorld {
public:
    /// Fixed steps per second of scaled time: a 2 cm ball must not pass a wall in one step.
    static constexpr int kStepsPerSecond = 240;
    static constexpr float kFixedStep = 1.0f / kStepsPerSecond;
    /// Steps at most per Advance; the rest of a longer frame is dropped.
    static constexpr int kMaxStepsPerAdvance = 240;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Takes the fixed steps due for this frame's scaled time.
    void Advance(float scaledDeltaTime);
    /// Drops the part of a step the accumulator holds, so the next frames step as a fresh
    /// world's would: a level then plays the same whatever was played before it.
    void DropPartialStep();

    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);

    /// Fixed steps taken since the world was made.
    int64_t StepCount() const;

    /// From now on, adds up the wall time spent inside Bullet's own steps (for benches: the
    /// game's physics cost without our side of it). Off by default: it reads the clock.
    void MeasureBulletTime();
    /// Seconds inside Bullet's steps since MeasureBulletTime.
    double BulletSeconds() const;

private:
    friend class Collider;
    friend class Rigidbody;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
