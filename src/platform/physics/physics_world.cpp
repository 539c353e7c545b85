#include "platform/physics/physics_world.h"

#include "platform/physics/bullet_world.h"
#include "platform/physics/contact_tracker.h"

namespace platform {

struct PhysicsWorld::Impl {
    explicit Impl(Scene& scene) : bullet(scene, contacts) {}

    /// One fixed step; true when it called game code (contact callbacks).
    bool Step(bool quiet) {
        bullet.Step(kFixedStep, quiet);
        ++steps;
        return contacts.DeliverBegun();
    }

    physics_detail::ContactTracker contacts;  // before the adapter, which reports to it
    physics_detail::BulletWorld bullet;
    double accumulator = 0;
    int64_t steps = 0;
};

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Advance(float scaledDeltaTime) {
    if (!(scaledDeltaTime > 0)) return;
    Impl& w = *impl_;
    constexpr double step = 1.0 / kStepsPerSecond;  // in double: the accumulator is double
    // Float frame times fall a hair short of whole steps; a thousandth of a step is forgiven.
    constexpr double slack = step * 1e-3;
    w.accumulator += scaledDeltaTime;
    // The frame's game code ran before the first step; later ones follow only callbacks.
    bool quiet = false;
    for (int n = 0; w.accumulator + slack >= step; ++n) {
        if (n == kMaxStepsPerAdvance) {
            w.accumulator = 0;
            break;
        }
        w.accumulator -= step;
        quiet = !w.Step(quiet);
    }
}

void PhysicsWorld::DropPartialStep() {
    impl_->accumulator = 0;
}

Vec3 PhysicsWorld::Gravity() const {
    return impl_->bullet.Gravity();
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    impl_->bullet.SetGravity(gravity);
}

int64_t PhysicsWorld::StepCount() const {
    return impl_->steps;
}

void PhysicsWorld::MeasureBulletTime() {
    impl_->bullet.MeasureBulletTime();
}

double PhysicsWorld::BulletSeconds() const {
    return impl_->bullet.BulletSeconds();
}

void PhysicsWorld::Add(Collider& collider) {
    impl_->bullet.Add(collider);
}
void PhysicsWorld::Remove(Collider& collider) {
    impl_->bullet.Remove(collider);
}
void PhysicsWorld::Add(Rigidbody& body) {
    impl_->bullet.Add(body);
}
void PhysicsWorld::Remove(Rigidbody& body) {
    impl_->bullet.Remove(body);
}

}  // namespace platform
