// The real game frame on the catalogue's levels 1 and 40 (indexes 0 and 39), in three kinds of
// frame: juggling, aiming, the ball in flight after a kick. Beside each, four bare Bullet steps
// (one frame at 240 Hz) of a plain Bullet world holding the same colliders at the same poses:
// what the physics alone would cost, to read the frame's cost against.
//
// Args: {level index, kind} with kind 0 juggling, 1 aiming, 2 flight.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "match/table/ball.h"
#include "match_world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

using bench_match::Match;

enum Kind { kJuggling = 0, kAiming = 1, kFlight = 2 };

/// Brings the level to the kind of frame asked for; false if it did not get there.
bool Reach(Match& m, int level, int kind) {
    m.match.table->StartLevel(m.Level(level), level);
    m.Ticks(kind == kFlight ? 30 : 300);
    if (!m.match.table->Possession()) return false;
    if (kind == kAiming) {
        m.Pointer(platform::PointerAction::Down, 0, 0);
        m.Ticks(30);
        return m.match.table->Aiming();
    }
    if (kind == kFlight) {
        m.Pointer(platform::PointerAction::Down, 0, 0);
        m.Ticks(13);
        m.Pointer(platform::PointerAction::Up, 0, 0);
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
        m.scene.Tick();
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
}

/// A plain Bullet world with the scene's colliders: solid ones static, triggers as kinematic
/// objects without response, bodies dynamic with their velocity.
struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::pair<btRigidBody*, btTransform>> bodies;

    explicit BareWorld(const platform::Scene& scene) {
        world.setGravity(btVector3(0, -9.81f, 0));
        for (int r = 0; r < scene.RootCount(); ++r) AddTree(*scene.GetRoot(r));
    }
    ~BareWorld() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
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
        std::unique_ptr<btConvexInternalShape> shape;
        if (c.Shape() == platform::ColliderShape::Box) {
            const platform::Vec3 h = 0.5f * static_cast<const platform::BoxCollider&>(c).size * scale;
            shape = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
            shape->setMargin(0.002f);
        } else {
            shape = std::make_unique<btSphereShape>(static_cast<const platform::SphereCollider&>(c).radius *
                                                    std::max(scale.x, std::max(scale.y, scale.z)));
        }
        const platform::Quat q = node.Rotation();
        const platform::Vec3 p = node.Position() + q * (scale * c.center);
        const btTransform t(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
        const platform::Rigidbody* rb = c.isTrigger ? nullptr : c.AttachedRigidbody();
        if (rb) {
            btVector3 inertia(0, 0, 0);
            shape->calculateLocalInertia(rb->mass, inertia);
            auto body = std::make_unique<btRigidBody>(rb->mass, nullptr, shape.get(), inertia);
            body->setWorldTransform(t);
            body->setLinearVelocity(btVector3(rb->Velocity().x, rb->Velocity().y, rb->Velocity().z));
            bodies.emplace_back(body.get(), t);
            world.addRigidBody(body.get());
            objects.push_back(std::move(body));
        } else {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shape.get());
            o->setWorldTransform(t);
            o->setCollisionFlags(c.isTrigger ? btCollisionObject::CF_KINEMATIC_OBJECT |
                                                   btCollisionObject::CF_NO_CONTACT_RESPONSE
                                             : btCollisionObject::CF_STATIC_OBJECT);
            world.addCollisionObject(o.get());
            objects.push_back(std::move(o));
        }
        shapes.push_back(std::move(shape));
    }
};

void BM_BareBullet(benchmark::State& state) {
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
            for (auto& [body, t] : bare.bodies) body->setWorldTransform(t);
    }
    state.counters["objects"] = static_cast<double>(bare.objects.size());
}

void Levels(benchmark::internal::Benchmark* b) {
    for (int level : {0, 39})
        for (int kind : {kJuggling, kAiming, kFlight}) b->Args({level, kind});
    b->ArgNames({"level", "kind"})->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_LevelFrame)->Apply(Levels);
BENCHMARK(BM_BareBullet)->Apply(Levels);

}  // namespace
