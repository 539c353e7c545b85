// One physics step of a table-like world (a ball, floor, four thick walls, two goal triggers and
// 30 men sliding every step), through our world and through bare Bullet calls set up as ours.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/overlap_test.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

// Both benchmarks step by this same length, so their times compare directly.
constexpr float kStep = platform::PhysicsWorld::kFixedStep;
constexpr int kMen = 30;
constexpr float kRadius = 0.02f;

// The size is the full edge length; AddBox halves it for Bullet.
struct BoxSpec {
    platform::Vec3 position, size;
};
// Floor top at y = 0; walls 0.2 thick around a 1 × 1.6 table, reaching below the floor.
const BoxSpec kSolids[] = {{{0, -0.1f, 0}, {1.6f, 0.2f, 2.2f}},
                           {{-0.6f, 0.1f, 0}, {0.2f, 0.6f, 2}},
                           {{0.6f, 0.1f, 0}, {0.2f, 0.6f, 2}},
                           {{0, 0.1f, -0.9f}, {1.4f, 0.6f, 0.2f}},
                           {{0, 0.1f, 0.9f}, {1.4f, 0.6f, 0.2f}}};
// Each goal reaches from 0.76 to 0.80 along z, so its back lies on the inner face of the end wall
// (0.9 - 0.1).
const BoxSpec kGoals[] = {{{0, 0.05f, -0.78f}, {0.3f, 0.1f, 0.04f}},
                          {{0, 0.05f, 0.78f}, {0.3f, 0.1f, 0.04f}}};
const platform::Vec3 kManSize{0.06f, 0.08f, 0.02f};
// With its centre one radius up, the ball starts just touching the floor.
const platform::Vec3 kBallStart{0.1f, kRadius, 0.1f};
// The starting speed is sqrt(2.5² + 6²) = 6.5, the figure to hold the "speed" counters against.
const platform::Vec3 kBallVelocity{2.5f, 0, 6};

// Four men to a row, 0.25 apart in x, with rows 0.2 apart in z. Man 29 is in column 1 of row 7, at
// x = -0.125 and z = 0.7; that last row holds only two men.
platform::Vec3 ManHome(int i) {
    return {0.25f * static_cast<float>(i % 4) - 0.375f, 0.05f, 0.2f * static_cast<float>(i / 4) - 0.7f};
}
// A swing of 0.1 to either side that repeats after about 314 steps (2π / 0.02). Adding i to the
// phase keeps the men from moving in unison.
float ManShift(int i, int step) {
    return 0.1f * std::sin(0.02f * static_cast<float>(step) + static_cast<float>(i));
}

void BM_PhysicsStepTableWorld(benchmark::State& state) {
    platform::Scene scene;
    for (const BoxSpec& s : kSolids) {
        platform::SceneNode& n = scene.CreateNode("solid");
        n.SetLocalPosition(s.position);
        n.AddComponent<platform::BoxCollider>(s.size)->restitution = 1;
    }
    for (const BoxSpec& s : kGoals) {
        platform::SceneNode& n = scene.CreateNode("goal");
        n.SetLocalPosition(s.position);
        n.AddComponent<platform::BoxCollider>(s.size)->isTrigger = true;
    }
    // Borrowed pointers: the scene owns the nodes.
    std::vector<platform::SceneNode*> men;
    for (int i = 0; i < kMen; ++i) {
        platform::SceneNode& n = scene.CreateNode("man");
        n.SetLocalPosition(ManHome(i));
        n.AddComponent<platform::BoxCollider>(kManSize)->isTrigger = true;
        men.push_back(&n);
    }
    platform::SceneNode& ball = scene.CreateNode("ball");
    ball.SetLocalPosition(kBallStart);
    ball.AddComponent<platform::SphereCollider>(kRadius);
    auto* body = ball.AddComponent<platform::Rigidbody>();
    body->friction = 0;
    body->restitution = 1;
    body->SetVelocity(kBallVelocity);

    platform::PhysicsWorld& physics = scene.Physics();
    int step = 0;
    for (auto _ : state) {
        // Each position is worked out afresh from the step number, so no rounding builds up and
        // the bare Bullet benchmark puts its men in the same places. Moving them is part of the
        // timed work in both.
        for (int i = 0; i < kMen; ++i)
            men[static_cast<size_t>(i)]->SetLocalPosition(ManHome(i) +
                                                          platform::Vec3(ManShift(i, step), 0, 0));
        physics.Advance(kStep);
        ++step;
        benchmark::DoNotOptimize(ball.LocalPosition());
    }
    state.counters["speed"] = glm::length(body->Velocity());
}
BENCHMARK(BM_PhysicsStepTableWorld)->Repetitions(9)->ReportAggregatesOnly(true);

/// Trigger pairs get our exact overlap test in place of the narrowphase, as in our world.
struct TriggerDispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    // A running total over all steps; nothing resets it.
    int overlaps = 0;

    // Bullet takes a plain function pointer here, hence static. The cast of the dispatcher below
    // holds only while this callback is installed on a TriggerDispatcher.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        // A trigger is told by its CF_NO_CONTACT_RESPONSE flag, so a solid must not carry it.
        const bool t0 = o0->hasContactResponse() == false, t1 = o1->hasContactResponse() == false;
        if (!t0 && !t1) {
            btCollisionDispatcher::defaultNearCallback(pair, d, info);
            return;
        }
        // The broadphase may give the pair in either order. The filter masks let a trigger pair
        // with the ball alone, which is why the other object can be taken as the ball and the
        // trigger's shape cast to a box.
        btCollisionObject* trigger = t0 ? o0 : o1;
        btCollisionObject* ball = t0 ? o1 : o0;
        const auto& box = static_cast<const btBoxShape&>(*trigger->getCollisionShape());
        // Bullet stores a box shrunk by its margin; asking with the margin gives back the full
        // half extents, 0.03 x 0.04 x 0.01 for a man.
        const platform::physics_detail::OverlapShape a{
            false, box.getHalfExtentsWithMargin(), trigger->getWorldTransform()};
        const platform::physics_detail::OverlapShape b{
            true, btVector3(kRadius, 0, 0), ball->getWorldTransform()};
        if (platform::physics_detail::Overlap(a, b)) ++static_cast<TriggerDispatcher&>(d).overlaps;
    }
};

/// The same world built with Bullet alone, set up as ours is: filter groups, bounds updated
/// only for what moved, resting fixed objects, no continuous collision, trigger pairs by an
/// exact overlap test instead of the narrowphase.
class BareBulletTable {
public:
    // Members are built in the order they are declared, not the order listed here: sphere_ has to
    // stand before ball_, and the dispatcher, broadphase and solver before world_.
    BareBulletTable()
        : dispatcher_(&config_),
          world_(&dispatcher_, &broadphase_, &solver_, &config_),
          ball_(BallInfo(sphere_)) {
        dispatcher_.setNearCallback(&TriggerDispatcher::NearCallback);
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;  // as ours: keeps the ball's speed
        // Bullet now refreshes the bounds of active objects only, so Step must refresh those of
        // the sleeping men itself.
        world_.setForceUpdateAllAabbs(false);
        world_.getDispatchInfo().m_useContinuous = false;
        constexpr int kTrigger =
            btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
        for (const BoxSpec& s : kSolids) AddBox(s, btCollisionObject::CF_STATIC_OBJECT, kSolid);
        for (const BoxSpec& s : kGoals) AddBox(s, kTrigger, kTriggers);
        // Added in index order, so men_[i] is the man whose home is ManHome(i).
        for (int i = 0; i < kMen; ++i) men_.push_back(AddBox({ManHome(i), kManSize}, kTrigger, kTriggers));
        AddBall();
    }
    // Everything leaves the world first, because ball_ and objects_ are destroyed before world_,
    // whose own destructor walks the objects it still holds.
    ~BareBulletTable() {
        world_.removeRigidBody(&ball_);
        for (auto& o : objects_) world_.removeCollisionObject(o.get());
    }
    // The world keeps pointers to the members of this object, which a copy would still aim at the
    // old one.
    BareBulletTable(const BareBulletTable&) = delete;
    BareBulletTable& operator=(const BareBulletTable&) = delete;

    /// Slides the men to where they stand at `step` and steps the world.
    void Step(int step) {
        for (int i = 0; i < kMen; ++i) {
            const platform::Vec3 p = ManHome(i) + platform::Vec3(ManShift(i, step), 0, 0);
            btCollisionObject* man = men_[static_cast<size_t>(i)];
            man->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
            // Without this the broadphase would go on pairing the man by the bounds of his last
            // place.
            world_.updateSingleAabb(man);
        }
        // Zero substeps makes Bullet take one step of exactly the time given, with no remainder
        // carried over.
        world_.stepSimulation(kStep, 0, kStep);
    }
    int Overlaps() const { return dispatcher_.overlaps; }
    float Speed() const { return ball_.getLinearVelocity().length(); }

private:
    static constexpr int kBody = 1, kSolid = 2, kTriggers = 4;

    // Static, since it runs while the object is still being built; it needs nothing but the
    // finished sphere.
    static btRigidBody::btRigidBodyConstructionInfo BallInfo(btSphereShape& sphere) {
        btVector3 inertia;
        sphere.calculateLocalInertia(1, inertia);
        return btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &sphere, inertia);
    }

    btCollisionObject* AddBox(const BoxSpec& s, int flags, int group) {
        auto shape = std::make_unique<btBoxShape>(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f);
        // Kept well under the thinnest half extent, the 0.01 of a man.
        shape->setMargin(0.002f);
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape.get());
        o->setCollisionFlags(flags);
        o->setRestitution(1);
        // Contacts still apart are not handed to the solver, so the ball is not turned before it
        // touches.
        o->setContactProcessingThreshold(0);
        o->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(s.position.x, s.position.y, s.position.z)));
        // A sleeping object still meets the ball, as Bullet skips a solid pair only when both
        // sides are inactive.
        o->forceActivationState(ISLAND_SLEEPING);
        // Boxes accept only the ball, so men, goals and walls form no pairs among themselves.
        world_.addCollisionObject(o.get(), group, kBody);
        // The object lives on the heap, so this pointer outlasts the move and any growth of
        // objects_.
        btCollisionObject* raw = o.get();
        shapes_.push_back(std::move(shape));
        objects_.push_back(std::move(o));
        return raw;
    }

    void AddBall() {
        ball_.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(kBallStart.x, kBallStart.y, kBallStart.z)));
        // Bullet multiplies the friction of the two sides, so zero here cancels the boxes'
        // default; restitution multiplies too, 1 x 1 giving a full bounce.
        ball_.setFriction(0);
        ball_.setRestitution(1);
        ball_.setContactProcessingThreshold(0);
        // The ball may never fall asleep, or later iterations would time an idle world.
        ball_.setActivationState(DISABLE_DEACTIVATION);
        ball_.setLinearVelocity(btVector3(kBallVelocity.x, kBallVelocity.y, kBallVelocity.z));
        // Bullet pairs two objects only if each one's mask holds the other's group, so the ball
        // names all three.
        world_.addRigidBody(&ball_, kBody, kBody | kSolid | kTriggers);
    }

    btDefaultCollisionConfiguration config_;
    TriggerDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<btCollisionObject*> men_;
    btSphereShape sphere_{kRadius};
    btRigidBody ball_;
};

// Set beside BM_PhysicsStepTableWorld, the difference in time is what our own layer adds to
// Bullet.
void BM_PhysicsStepTableWorldBareBulletAsGame(benchmark::State& state) {
    BareBulletTable table;
    int step = 0;
    for (auto _ : state) {
        table.Step(step);
        ++step;
        benchmark::DoNotOptimize(table.Overlaps());
    }
    state.counters["speed"] = table.Speed();
}
BENCHMARK(BM_PhysicsStepTableWorldBareBulletAsGame)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
