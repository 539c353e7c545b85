// The real game frame on the catalogue's levels 1, 40 and 20 (indexes 0, 39 and 19; on level 20
// the juggled ball keeps rolling at its rod), in three kinds of frame: juggling, aiming, the
// ball in flight after a kick. Beside each, what its physics alone
// costs, two ways:
// - BM_LevelBulletSteps: the game's own four Bullet steps of that frame (the same frames, with
//   only the time inside btDiscreteDynamicsWorld::stepSimulation counted);
// - BM_BareBulletAsGame: four steps of a bare Bullet world holding the scene's colliders at
//   their poses, set up as the game sets up its own (filter groups, bounds updated only for
//   what moves, resting statics, no continuous collision, triggers by an exact overlap test
//   instead of the narrowphase), with nothing moved by game code.
// Under callgrind (--collect-atstart=no) only the timed frames are counted.
//
// Args: {level index, kind} with kind 0 juggling, 1 aiming, 2 flight.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define RUNNING_ON_VALGRIND 0
#endif

#include "match/table/ball.h"
#include "match_world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/overlap_test.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

using bench_match::Match;

/// Frames counted under callgrind so far (all runs), to divide its totals by.
long countedFrames = 0;

// Times two things from the same prepared state of play: the whole scene tick, and a bare Bullet
// world copied from that scene. Both benchmarks make a Match and call Reach, which plays the level
// by ticks and pointer events until possession and aiming fit the kind asked for. BM_LevelFrame
// then ticks that live scene, and replays Reach untimed when a flight ends. BM_BareBullet hands
// the scene to a BareWorld once and steps only the copy, so the Match stands still meanwhile.
// Levels gives both the same arguments, so their rows pair up.
enum Kind { kJuggling = 0, kAiming = 1, kFlight = 2 };

/// Level 20, where the juggled ball keeps rolling at its rod: Bullet's ball-against-box tests
/// run every step, where on most levels the held ball sleeps.
constexpr int kRollingLevel = 19;

/// Brings the level to the kind of frame asked for; false if it did not get there.
bool Reach(Match& m, int level, int kind) {
    m.match.table->StartLevel(m.Level(level), level);
    // All three kinds must end this wait with the ball held, or the next line gives up. A flight
    // waits only 30 ticks, which also keeps its replays short.
    m.Ticks(kind == kFlight ? 30 : 300);
    if (!m.match.table->Possession()) return false;
    if (kind == kAiming) {
        // The pointer is not lifted again here, so the aim is still held on return and the Move
        // events of BM_LevelFrame continue the same drag.
        m.Pointer(platform::PointerAction::Down, 0, 0);
        m.Ticks(30);
        return m.match.table->Aiming();
    }
    if (kind == kFlight) {
        m.Pointer(platform::PointerAction::Down, 0, 0);
        m.Ticks(13);
        m.Pointer(platform::PointerAction::Up, 0, 0);
        // The ball may stay in possession for some frames after the release. Ticking singly stops
        // at the first free frame, so nearly the whole flight is left to time; after 30 ticks the
        // wait ends and the level counts as not reached.
        for (int i = 0; i < 30 && m.match.table->Possession(); ++i) m.Ticks(1);
        return !m.match.table->Possession();
    }
    return true;
}

void BM_LevelFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    Match m;
    if (!Reach(m, level, kind)) {
        state.SkipWithError("the level did not reach that kind of frame");
        return;
    }
    int i = 0, restarts = 0, outcomes = 0;
    platform::Subscription won = Table::EvComplete.Subscribe([&](int) { ++outcomes; });
    platform::Subscription lost = Table::EvFailed.Subscribe([&](int) { ++outcomes; });
    for (auto _ : state) {
        if (kind == kAiming)
            m.Pointer(
                platform::PointerAction::Move, static_cast<float>(i % 40 - 20), -static_cast<float>(i % 7));
        ++i;
        CALLGRIND_TOGGLE_COLLECT;
        m.scene.Tick();
        CALLGRIND_TOGGLE_COLLECT;
        if (kind == kFlight && (m.match.table->Possession() || outcomes > 0)) {
            // Caught, lost or scored: kick again, untimed.
            state.PauseTiming();
            Reach(m, level, kind);
            outcomes = 0;
            ++restarts;
            state.ResumeTiming();
        }
    }
    state.counters["restarts"] = restarts;
    countedFrames += static_cast<long>(state.iterations());
    if (RUNNING_ON_VALGRIND) std::fprintf(stderr, "callgrind counted frames: %ld\n", countedFrames);
}

/// Bullet's settings as the game's world has them (see platform/physics/bullet_world.cpp).
constexpr int kBodyGroup = 1, kSolidGroup = 2, kTriggerGroup = 4;
constexpr float kBoxMargin = 0.002f;

/// What the near callback needs to know of an object.
struct BareShape {
    bool trigger = false;
    bool body = false;
    bool sphere = false;
    btVector3 dims{0, 0, 0};  // half extents, or the radius in x
};

/// A bare Bullet world with the scene's active colliders at their poses, set up as the game's.
struct BareWorld {
    btDefaultCollisionConfiguration config{[] {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }()};
    /// Counts the trigger overlaps it finds, as the game's hands them to its contact tracker.
    struct Dispatcher : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        int overlaps = 0;
    } dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<BareShape>> infos;
    std::vector<std::pair<btRigidBody*, btTransform>> bodies;

    explicit BareWorld(const platform::Scene& scene) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        world.getDispatchInfo().m_useContinuous = false;
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
        dispatcher.setNearCallback(&NearCallback);
        for (int r = 0; r < scene.RootCount(); ++r) AddTree(*scene.GetRoot(r));
    }
    ~BareWorld() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }

    /// Trigger pairs get the game's exact overlap test; only trigger against body counts.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        auto* s0 = static_cast<BareShape*>(o0->getUserPointer());
        auto* s1 = static_cast<BareShape*>(o1->getUserPointer());
        if (!s0->trigger && !s1->trigger) {
            btCollisionDispatcher::defaultNearCallback(pair, d, info);
            return;
        }
        if (s0->trigger == s1->trigger || !(s0->body || s1->body)) return;
        const platform::physics_detail::OverlapShape a{s0->sphere, s0->dims, o0->getWorldTransform()};
        const platform::physics_detail::OverlapShape b{s1->sphere, s1->dims, o1->getWorldTransform()};
        if (platform::physics_detail::Overlap(a, b)) ++static_cast<Dispatcher&>(d).overlaps;
    }

    void AddTree(const platform::SceneNode& node) {
        if (!node.ActiveInHierarchy()) return;
        for (int i = 0; i < node.ComponentCount(); ++i)
            if (auto* c = node.GetComponentAt<const platform::Collider>(i); c && c->IsActiveAndEnabled())
                Add(*c);
        for (int i = 0; i < node.ChildCount(); ++i) AddTree(*node.GetChild(i));
    }

    void Add(const platform::Collider& c) {
        const platform::SceneNode& node = c.Node();
        const platform::Mat4 m = node.LocalToWorldMatrix();
        const platform::Vec3 scale(glm::length(platform::Vec3(m[0])),
                                   glm::length(platform::Vec3(m[1])),
                                   glm::length(platform::Vec3(m[2])));
        auto info = std::make_unique<BareShape>();
        std::unique_ptr<btConvexInternalShape> shape = ShapeOf(c, scale, *info);
        info->trigger = c.isTrigger;
        const platform::Quat q = node.Rotation();
        const platform::Vec3 p = node.Position() + q * (scale * c.center);
        const btTransform t(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
        const platform::Rigidbody* rb = c.isTrigger ? nullptr : c.AttachedRigidbody();
        if (rb)
            AddBody(*rb, *shape, t, *info);
        else
            AddFixed(c, *shape, t, *info);
        shapes.push_back(std::move(shape));
        infos.push_back(std::move(info));
    }

    /// The collider's shape at the node's scale, and what the overlap test needs of it.
    static std::unique_ptr<btConvexInternalShape> ShapeOf(const platform::Collider& c,
                                                          platform::Vec3 scale,
                                                          BareShape& info) {
        if (c.Shape() == platform::ColliderShape::Box) {
            const platform::Vec3 h = 0.5f * static_cast<const platform::BoxCollider&>(c).size * scale;
            auto shape = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
            shape->setMargin(std::min(kBoxMargin, 0.25f * std::min(h.x, std::min(h.y, h.z))));
            info.dims = btVector3(h.x, h.y, h.z);
            return shape;
        }
        const float r = static_cast<const platform::SphereCollider&>(c).radius *
                        std::max(scale.x, std::max(scale.y, scale.z));
        info.sphere = true;
        info.dims = btVector3(r, 0, 0);
        return std::make_unique<btSphereShape>(r);
    }

    void AddBody(const platform::Rigidbody& rb,
                 btConvexInternalShape& shape,
                 const btTransform& t,
                 BareShape& info) {
        info.body = true;
        btVector3 inertia(0, 0, 0);
        shape.calculateLocalInertia(rb.mass, inertia);
        auto body = std::make_unique<btRigidBody>(rb.mass, nullptr, &shape, inertia);
        body->setWorldTransform(t);
        body->setFlags(BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(rb.useGravity ? world.getGravity() : btVector3(0, 0, 0));
        body->setSleepingThresholds(0.05f, 0.1f);
        body->setDamping(1 - std::exp(-rb.drag), 1 - std::exp(-rb.angularDrag));
        body->setFriction(rb.friction);
        body->setRollingFriction(rb.rollingFriction);
        body->setRestitution(rb.restitution);
        body->setContactProcessingThreshold(0);
        body->setLinearVelocity(btVector3(rb.Velocity().x, rb.Velocity().y, rb.Velocity().z));
        body->setAngularVelocity(
            btVector3(rb.AngularVelocity().x, rb.AngularVelocity().y, rb.AngularVelocity().z));
        body->setUserPointer(&info);
        bodies.emplace_back(body.get(), t);
        world.addRigidBody(body.get(), kBodyGroup, kBodyGroup | kSolidGroup | kTriggerGroup);
        objects.push_back(std::move(body));
    }

    void AddFixed(const platform::Collider& c,
                  btConvexInternalShape& shape,
                  const btTransform& t,
                  BareShape& info) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&shape);
        o->setWorldTransform(t);
        o->setCollisionFlags(c.isTrigger ? btCollisionObject::CF_KINEMATIC_OBJECT |
                                               btCollisionObject::CF_NO_CONTACT_RESPONSE
                                         : btCollisionObject::CF_STATIC_OBJECT);
        o->forceActivationState(ISLAND_SLEEPING);
        o->setContactProcessingThreshold(0);
        o->setFriction(c.friction);
        o->setRollingFriction(c.rollingFriction);
        o->setRestitution(c.restitution);
        o->setUserPointer(&info);
        world.addCollisionObject(o.get(), c.isTrigger ? kTriggerGroup : kSolidGroup, kBodyGroup);
        objects.push_back(std::move(o));
    }
};

/// The same frames as BM_LevelFrame, timed only inside the game's own Bullet steps.
void BM_LevelBulletSteps(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    Match m;
    if (!Reach(m, level, kind)) {
        state.SkipWithError("the level did not reach that kind of frame");
        return;
    }
    platform::PhysicsWorld& physics = m.scene.Physics();
    physics.MeasureBulletTime();
    int i = 0, outcomes = 0;
    platform::Subscription won = Table::EvComplete.Subscribe([&](int) { ++outcomes; });
    platform::Subscription lost = Table::EvFailed.Subscribe([&](int) { ++outcomes; });
    for (auto _ : state) {
        if (kind == kAiming)
            m.Pointer(
                platform::PointerAction::Move, static_cast<float>(i % 40 - 20), -static_cast<float>(i % 7));
        ++i;
        const double before = physics.BulletSeconds();
        m.scene.Tick();
        state.SetIterationTime(physics.BulletSeconds() - before);
        if (kind == kFlight && (m.match.table->Possession() || outcomes > 0)) {
            Reach(m, level, kind);
            outcomes = 0;
        }
    }
}

void BM_BareBulletAsGame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    Match m;
    if (!Reach(m, level, kind)) {
        state.SkipWithError("the level did not reach that kind of frame");
        return;
    }
    BareWorld bare(m.scene);
    int i = 0;
    for (auto _ : state) {
        for (int s = 0; s < 4; ++s) bare.world.stepSimulation(1.0f / 240, 0, 1.0f / 240);
        if (++i % 30 == 0)  // back to where the frame began, so the body stays on the table
            for (auto& [body, t] : bare.bodies) {
                body->setWorldTransform(t);
                body->activate(true);
            }
    }
    state.counters["objects"] = static_cast<double>(bare.objects.size());
    benchmark::DoNotOptimize(bare.dispatcher.overlaps);
}

void Levels(benchmark::internal::Benchmark* b) {
    for (int level : {0, 39, kRollingLevel})
        for (int kind : {kJuggling, kAiming, kFlight}) b->Args({level, kind});
    b->ArgNames({"level", "kind"})->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_LevelFrame)->Apply(Levels);
BENCHMARK(BM_LevelBulletSteps)->Apply(Levels)->UseManualTime();
BENCHMARK(BM_BareBulletAsGame)->Apply(Levels);

}  // namespace
