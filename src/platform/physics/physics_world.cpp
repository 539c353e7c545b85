#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

// Broadphase groups: triggers and fixed geometry only ever meet bodies.
constexpr int kBodyGroup = 1;
constexpr int kSolidGroup = 2;
constexpr int kTriggerGroup = 4;
constexpr int kBodyMask = kBodyGroup | kSolidGroup | kTriggerGroup;
constexpr int kSolidMask = kBodyGroup;
constexpr int kTriggerMask = kBodyGroup;

// Bullet's default margin (4 cm) would swallow a 2 cm trigger; keep the rounding small.
constexpr float kBoxMargin = 0.002f;
// Bullet bounces a body off a contact that is still a gap away, and slower by gap ÷ step;
// solving only points that touch keeps a restitution of 1 at 1.
constexpr float kContactProcessing = 0;
// Steps a collider that stopped moving keeps its bounds refreshed (see Place).
constexpr int kKeepFreshSteps = 240;
// A manifold point closer than this counts as touching.
constexpr float kTouchDistance = 0.001f;
// Bullet's defaults (0.8 m/s, 1 rad/s) would put a slowly rolling ball to sleep. A resting
// body still gains one step of gravity (g·dt ≈ 0.04 m/s) now and then while its contact settles.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.1f;

btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Vec3 ToVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
Quat ToQuat(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

/// A node's world pose, composed from its parents' local transforms (cheaper than the matrices).
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

Pose WorldPose(const SceneNode& node) {
    Pose p{node.LocalPosition(), node.LocalRotation(), node.LocalScale()};
    for (const SceneNode* n = node.Parent(); n; n = n->Parent()) {
        const Quat r = n->LocalRotation();
        const Vec3 s = n->LocalScale();
        p.position = n->LocalPosition() + r * (s * p.position);
        p.rotation = r * p.rotation;
        p.scale = s * p.scale;
    }
    return p;
}

/// Half extents of a box, or the radius (in x) of a sphere, in world units.
Vec3 WorldDims(const Collider& c, Vec3 scale) {
    const Vec3 s = glm::abs(scale);
    if (c.Shape() == ColliderShape::Box) return 0.5f * glm::abs(static_cast<const BoxCollider&>(c).size) * s;
    const float k = std::max(s.x, std::max(s.y, s.z));
    return {std::fabs(static_cast<const SphereCollider&>(c).radius) * k, 0, 0};
}

bool SphereSphere(btScalar ra, const btTransform& a, btScalar rb, const btTransform& b) {
    const btScalar r = ra + rb;
    return (a.getOrigin() - b.getOrigin()).length2() < r * r;
}

bool SphereBox(btScalar r, const btTransform& sphere, const btVector3& half, const btTransform& box) {
    const btVector3 p = box.invXform(sphere.getOrigin());
    const btVector3 q(btClamped(p.x(), -half.x(), half.x()),
                      btClamped(p.y(), -half.y(), half.y()),
                      btClamped(p.z(), -half.z(), half.z()));
    return (p - q).length2() < r * r;
}

/// Separating-axis test of two oriented boxes (15 axes).
bool BoxBox(const btVector3& ea, const btTransform& a, const btVector3& eb, const btTransform& b) {
    const btMatrix3x3& ra = a.getBasis();
    const btMatrix3x3& rb = b.getBasis();
    btScalar r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = ra.getColumn(i).dot(rb.getColumn(j));
            absR[i][j] = std::fabs(r[i][j]) + btScalar(1e-6);  // parallel edges give a zero cross axis
        }
    const btVector3 d = b.getOrigin() - a.getOrigin();
    const btScalar t[3] = {d.dot(ra.getColumn(0)), d.dot(ra.getColumn(1)), d.dot(ra.getColumn(2))};
    for (int i = 0; i < 3; ++i) {
        const btScalar rA = ea[i];
        const btScalar rB = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) >= rA + rB) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar rA = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const btScalar rB = eb[j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >= rA + rB) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar rA = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const btScalar rB = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) >= rA + rB) return false;
        }
    }
    return true;
}

}  // namespace

namespace physics_detail {

enum class Role { None, Solid, Trigger, BodyShape };

struct Material {
    float friction, rollingFriction, restitution;
    bool operator==(const Material&) const = default;
};

struct BodyParams {
    float mass, drag, angularDrag, friction, rollingFriction, restitution;
    Vec3 gravity;
    bool operator==(const BodyParams&) const = default;
};

struct ColliderEntry {
    Collider* collider = nullptr;
    uint32_t serial = 0;
    std::unique_ptr<btConvexInternalShape> shape;
    btCollisionObject object;   // the collider's own object, when it is not a body's shape
    BodyEntry* body = nullptr;  // the body it shapes
    Role role = Role::None;
    bool inWorld = false;
    bool placed = false;
    int stillSteps = 0;  // steps since it last moved
    Vec3 dims{-1, -1, -1};
    Vec3 nodePosition{0, 0, 0};
    Quat nodeRotation{1, 0, 0, 0};
    Vec3 offset{0, 0, 0};
    Material material{-1, -1, -1};
};

struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    ColliderEntry* shape = nullptr;
    bool inWorld = false;
    // The node's world pose as last written back; a different one means game code moved it.
    Vec3 nodePosition{0, 0, 0};
    Quat nodeRotation{1, 0, 0, 0};
    Vec3 offset{0, 0, 0};
    BodyParams params{};
};

}  // namespace physics_detail

using physics_detail::BodyEntry;
using physics_detail::BodyParams;
using physics_detail::ColliderEntry;
using physics_detail::Material;
using physics_detail::Role;

struct PhysicsWorld::Impl {
    /// One overlap or touch of a step: the trigger (or body) first.
    struct Pair {
        uint64_t key;
        ColliderEntry* first;
        ColliderEntry* second;
    };
    struct Event {
        Ref<Collider> first;
        Ref<Collider> second;
        bool trigger;
    };

    /// Hands trigger pairs to our exact test instead of Bullet's contact generation.
    struct Dispatcher : btCollisionDispatcher {
        Dispatcher(btCollisionConfiguration* config, Impl* owner)
            : btCollisionDispatcher(config), impl(owner) {
            setNearCallback(&Impl::NearCallback);
        }
        Impl* impl;
    };

    Impl() : dispatcher(&config, this), world(&dispatcher, &broadphase, &solver, &config) {
        world.setGravity(ToBt(gravity));
        // Fixed geometry and triggers get new bounds only when they move (see Place).
        world.setForceUpdateAllAabbs(false);
        world.getDispatchInfo().m_useContinuous = false;
        // Bullet resolves shallow penetration through the velocity, which makes a fast ball come
        // off a wall faster than it hit; resolve every penetration by position instead.
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
        colliders.reserve(128);
        bodies.reserve(8);
        for (auto* v : {&triggersNow, &triggersBefore, &touchesNow, &touchesBefore}) v->reserve(64);
        events.reserve(32);
        receivers.reserve(16);
    }

    ~Impl() {
        for (auto& b : bodies) {
            RemoveBody(*b);
            b->rigidbody->entry_ = nullptr;
        }
        for (auto& c : colliders) {
            RemoveObject(*c);
            c->collider->entry_ = nullptr;
        }
    }

    static ColliderEntry* EntryOf(const btCollisionObject* o) {
        return o ? static_cast<ColliderEntry*>(o->getUserPointer()) : nullptr;
    }
    static uint64_t Key(const ColliderEntry& first, const ColliderEntry& second) {
        return (uint64_t{first.serial} << 32) | second.serial;
    }

    static bool Overlap(const ColliderEntry& a,
                        const btTransform& ta,
                        const ColliderEntry& b,
                        const btTransform& tb) {
        const bool sa = a.collider->Shape() == ColliderShape::Sphere;
        const bool sb = b.collider->Shape() == ColliderShape::Sphere;
        if (sa && sb) return SphereSphere(a.dims.x, ta, b.dims.x, tb);
        if (sa) return SphereBox(a.dims.x, ta, ToBt(b.dims), tb);
        if (sb) return SphereBox(b.dims.x, tb, ToBt(a.dims), ta);
        return BoxBox(ToBt(a.dims), ta, ToBt(b.dims), tb);
    }

    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        ColliderEntry* e0 = EntryOf(o0);
        ColliderEntry* e1 = EntryOf(o1);
        const bool t0 = e0 && e0->role == Role::Trigger;
        const bool t1 = e1 && e1->role == Role::Trigger;
        if (!t0 && !t1) {
            btCollisionDispatcher::defaultNearCallback(pair, d, info);
            return;
        }
        ColliderEntry* trigger = t0 ? e0 : e1;
        ColliderEntry* other = t0 ? e1 : e0;
        if (!other || other->role != Role::BodyShape) return;
        if (&trigger->collider->Node() == &other->collider->Node()) return;  // a body's own trigger
        // Tested at the poses the broadphase saw, so no overlap slips between the two.
        const btTransform& tt = (t0 ? o0 : o1)->getWorldTransform();
        const btTransform& to = (t0 ? o1 : o0)->getWorldTransform();
        if (Overlap(*trigger, tt, *other, to))
            static_cast<Dispatcher&>(d).impl->triggersNow.push_back({Key(*trigger, *other), trigger, other});
    }

    // --- Membership -------------------------------------------------------------------------

    void Add(Collider& c) {
        if (c.entry_) return;
        auto e = std::make_unique<ColliderEntry>();
        e->collider = &c;
        e->serial = nextSerial++;
        if (c.Shape() == ColliderShape::Box)
            e->shape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        else
            e->shape = std::make_unique<btSphereShape>(0.5f);
        e->object.setCollisionShape(e->shape.get());
        e->object.setUserPointer(e.get());
        c.entry_ = e.get();
        colliders.push_back(std::move(e));
        dirty = true;
    }

    void Remove(Collider& c) {
        ColliderEntry* e = c.entry_;
        if (!e) return;
        if (e->body) {
            RemoveBody(*e->body);
            e->body->shape = nullptr;
        }
        RemoveObject(*e);
        c.entry_ = nullptr;
        std::erase_if(colliders, [e](const auto& p) { return p.get() == e; });
        dirty = true;
    }

    void Add(Rigidbody& rb) {
        if (rb.entry_) return;
        auto b = std::make_unique<BodyEntry>();
        b->rigidbody = &rb;
        rb.entry_ = b.get();
        bodies.push_back(std::move(b));
        dirty = true;
    }

    void Remove(Rigidbody& rb) {
        BodyEntry* b = rb.entry_;
        if (!b) return;
        RemoveBody(*b);
        if (b->shape) b->shape->body = nullptr;
        rb.entry_ = nullptr;
        std::erase_if(bodies, [b](const auto& p) { return p.get() == b; });
        dirty = true;
    }

    /// Forgets the overlaps and touches of a collider that leaves, so its return counts as new.
    void Forget(uint32_t serial) {
        // Pairs of earlier steps may name entries that are gone: compare the keys only.
        auto involves = [serial](const Pair& p) {
            return static_cast<uint32_t>(p.key >> 32) == serial || static_cast<uint32_t>(p.key) == serial;
        };
        std::erase_if(triggersBefore, involves);
        std::erase_if(touchesBefore, involves);
    }

    void RemoveObject(ColliderEntry& c) {
        if (!c.inWorld) return;
        world.removeCollisionObject(&c.object);
        c.inWorld = false;
        if (c.role == Role::Solid) solidRemoved = true;
        Forget(c.serial);
    }

    void RemoveBody(BodyEntry& b) {
        if (!b.inWorld) return;
        world.removeRigidBody(b.body.get());
        b.inWorld = false;
        if (b.shape) Forget(b.shape->serial);
    }

    /// Links bodies to their shapes and puts every collider in the world in its role.
    void Resolve() {
        dirty = false;
        for (auto& c : colliders) c->body = nullptr;
        for (auto& b : bodies) {
            ColliderEntry* want = nullptr;
            const SceneNode& node = b->rigidbody->Node();
            for (int i = 0, n = node.ComponentCount(); i < n && !want; ++i) {
                auto* col = dynamic_cast<Collider*>(node.GetComponentAt(i));
                if (col && col->entry_ && !col->isTrigger) want = col->entry_;
            }
            if (want != b->shape) {
                RemoveBody(*b);
                b->shape = want;
            }
            if (want) want->body = b.get();
        }
        for (auto& c : colliders) {
            const Role role = c->collider->isTrigger ? Role::Trigger
                              : c->body              ? Role::BodyShape
                                                     : Role::Solid;
            if (role == c->role) continue;
            RemoveObject(*c);
            c->role = role;
            if (role != Role::BodyShape) AddObject(*c);
        }
        for (auto& b : bodies)
            if (b->shape && !b->inWorld) AddBody(*b);
    }

    void AddObject(ColliderEntry& c) {
        btCollisionObject& o = c.object;
        if (c.role == Role::Trigger)
            o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
        else
            o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Fixed things never wake by themselves; a sleeping body against them costs nothing.
        o.forceActivationState(ISLAND_SLEEPING);
        o.setContactProcessingThreshold(kContactProcessing);
        c.placed = false;
        Place(c);
        const bool trigger = c.role == Role::Trigger;
        world.addCollisionObject(
            &o, trigger ? kTriggerGroup : kSolidGroup, trigger ? kTriggerMask : kSolidMask);
        c.inWorld = true;
    }

    void AddBody(BodyEntry& b) {
        ColliderEntry& c = *b.shape;
        Rigidbody& rb = *b.rigidbody;
        if (!b.body) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, c.shape.get());
            b.body = std::make_unique<btRigidBody>(info);
        }
        btRigidBody& body = *b.body;
        body.setCollisionShape(c.shape.get());
        body.setUserPointer(&c);
        body.setFlags(BT_DISABLE_WORLD_GRAVITY);
        body.setSleepingThresholds(kSleepLinear, kSleepAngular);
        body.setContactProcessingThreshold(kContactProcessing);
        const Pose p = WorldPose(rb.Node());
        SetDims(c, WorldDims(*c.collider, p.scale));
        ApplyParams(b, true);
        Teleport(b, p);
        body.setLinearVelocity(ToBt(rb.velocity_));
        body.setAngularVelocity(ToBt(rb.angularVelocity_));
        rb.velocitySet_ = rb.angularVelocitySet_ = false;
        world.addRigidBody(&body, kBodyGroup, kBodyMask);
        b.inWorld = true;
    }

    // --- Before a step ----------------------------------------------------------------------

    /// Sizes a shape; true when it changed.
    static bool SetDims(ColliderEntry& c, Vec3 dims) {
        if (dims == c.dims) return false;
        c.dims = dims;
        if (c.collider->Shape() == ColliderShape::Sphere) {
            static_cast<btSphereShape&>(*c.shape).setUnscaledRadius(dims.x);
        } else {
            const float margin = std::min(kBoxMargin, 0.25f * std::min(dims.x, std::min(dims.y, dims.z)));
            c.shape->setMargin(margin);
            c.shape->setImplicitShapeDimensions(ToBt(dims) - btVector3(margin, margin, margin));
        }
        return true;
    }

    /// Puts a fixed collider or trigger at its node; true when it moved or changed shape.
    bool Place(ColliderEntry& c) {
        const Collider& col = *c.collider;
        const Pose p = WorldPose(col.Node());
        const bool reshaped = SetDims(c, WorldDims(col, p.scale));
        const Vec3 offset = p.scale * col.center;
        const Material m{col.friction, col.rollingFriction, col.restitution};
        if (!(m == c.material)) {
            c.material = m;
            c.object.setFriction(m.friction);
            c.object.setRollingFriction(m.rollingFriction);
            c.object.setRestitution(m.restitution);
        }
        if (c.placed && !reshaped && p.position == c.nodePosition && p.rotation == c.nodeRotation &&
            offset == c.offset) {
            // Bullet moves bounds left alone for two steps into its tree of resting ones, and
            // back (allocating) when they move again; keep those of things that move once a
            // frame fresh, and let only long-resting ones go.
            if (c.inWorld && ++c.stillSteps < kKeepFreshSteps) world.updateSingleAabb(&c.object);
            return false;
        }
        c.placed = true;
        c.stillSteps = 0;
        c.nodePosition = p.position;
        c.nodeRotation = p.rotation;
        c.offset = offset;
        c.object.setWorldTransform(btTransform(ToBt(p.rotation), ToBt(p.position + p.rotation * offset)));
        if (c.inWorld) world.updateSingleAabb(&c.object);
        return true;
    }

    void ApplyParams(BodyEntry& b, bool force) {
        const Rigidbody& rb = *b.rigidbody;
        btRigidBody& body = *b.body;
        const BodyParams want{std::max(rb.mass, 1e-6f),
                              std::max(rb.drag, 0.0f),
                              std::max(rb.angularDrag, 0.0f),
                              rb.friction,
                              rb.rollingFriction,
                              rb.restitution,
                              rb.useGravity ? gravity : Vec3(0, 0, 0)};
        if (!force && want == b.params) return;
        // Bullet damps as v·(1 − d)^dt; this d makes drag a decay rate per second.
        body.setDamping(1 - std::exp(-want.drag), 1 - std::exp(-want.angularDrag));
        body.setFriction(want.friction);
        body.setRollingFriction(want.rollingFriction);
        body.setRestitution(want.restitution);
        if (force || want.mass != b.params.mass) SetMass(b, want.mass);
        body.setGravity(ToBt(want.gravity));
        b.params = want;
    }

    static void SetMass(BodyEntry& b, float mass) {
        btVector3 inertia(0, 0, 0);
        b.body->getCollisionShape()->calculateLocalInertia(mass, inertia);
        b.body->setMassProps(mass, inertia);
        b.body->updateInertiaTensor();
    }

    void Teleport(BodyEntry& b, const Pose& p) {
        b.offset = p.scale * b.shape->collider->center;
        const btTransform t(ToBt(p.rotation), ToBt(p.position + p.rotation * b.offset));
        b.body->setWorldTransform(t);
        b.body->setInterpolationWorldTransform(t);
        b.nodePosition = p.position;
        b.nodeRotation = p.rotation;
    }

    void PrepareBody(BodyEntry& b, bool wakeAll) {
        Rigidbody& rb = *b.rigidbody;
        btRigidBody& body = *b.body;
        ColliderEntry& c = *b.shape;
        const Pose p = WorldPose(rb.Node());
        if (SetDims(c, WorldDims(*c.collider, p.scale))) SetMass(b, b.params.mass);
        ApplyParams(b, false);
        bool wake = wakeAll || rb.wakeRequested_;
        if (p.position != b.nodePosition || p.rotation != b.nodeRotation ||
            p.scale * c.collider->center != b.offset) {
            Teleport(b, p);
            wake = true;
        }
        if (rb.velocitySet_) {
            body.setLinearVelocity(ToBt(rb.velocity_));
            rb.velocitySet_ = false;
        }
        if (rb.angularVelocitySet_) {
            body.setAngularVelocity(ToBt(rb.angularVelocity_));
            rb.angularVelocitySet_ = false;
        }
        rb.wakeRequested_ = false;
        if (rb.pendingForce_ != Vec3(0, 0, 0)) {
            // A sleeping body ignores forces.
            body.activate(true);
            body.applyCentralForce(ToBt(rb.pendingForce_));
            rb.pendingForce_ = Vec3(0, 0, 0);
        } else if (wake) {
            body.activate(true);
        }
    }

    void Prepare() {
        for (auto& c : colliders)
            if (c->collider->isTrigger != (c->role == Role::Trigger)) dirty = true;
        if (dirty) Resolve();
        bool solidMoved = solidRemoved;
        solidRemoved = false;
        for (auto& c : colliders)
            if (c->inWorld && Place(*c) && c->role == Role::Solid) solidMoved = true;
        // Bullet wakes no body when fixed geometry moves into it or away from under it.
        for (auto& b : bodies)
            if (b->inWorld) PrepareBody(*b, solidMoved);
    }

    // --- After a step -----------------------------------------------------------------------

    void WriteBack() {
        for (auto& b : bodies) {
            if (!b->inWorld) continue;
            Rigidbody& rb = *b->rigidbody;
            btRigidBody& body = *b->body;
            btVector3 v = body.getLinearVelocity();
            if (rb.maxSpeed > 0 && v.length2() > rb.maxSpeed * rb.maxSpeed) {
                v *= rb.maxSpeed / v.length();
                body.setLinearVelocity(v);
            }
            rb.velocity_ = ToVec(v);
            rb.angularVelocity_ = ToVec(body.getAngularVelocity());
            rb.sleeping_ = body.getActivationState() == ISLAND_SLEEPING;
            if (rb.sleeping_) continue;  // a sleeping body has not moved
            const btTransform& t = body.getWorldTransform();
            const Quat r = ToQuat(t.getRotation());
            SceneNode& node = rb.Node();
            node.SetPosition(ToVec(t.getOrigin()) - r * b->offset);
            node.SetRotation(r);
            const Pose p = WorldPose(node);
            b->nodePosition = p.position;
            b->nodeRotation = p.rotation;
        }
    }

    void CollectTouches() {
        touchesNow.clear();
        for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            bool touching = false;
            for (int j = 0, k = m->getNumContacts(); j < k && !touching; ++j)
                touching = m->getContactPoint(j).getDistance() <= kTouchDistance;
            if (!touching) continue;
            ColliderEntry* a = EntryOf(m->getBody0());
            ColliderEntry* b = EntryOf(m->getBody1());
            if (!a || !b) continue;
            // The body first; of two bodies, the older.
            const bool aBody = a->role == Role::BodyShape, bBody = b->role == Role::BodyShape;
            if ((bBody && !aBody) || (aBody && bBody && b->serial < a->serial)) std::swap(a, b);
            touchesNow.push_back({Key(*a, *b), a, b});
        }
    }

    /// Pairs in `now` but not in `before` become events; `now` becomes the new `before`.
    void Begin(std::vector<Pair>& now, std::vector<Pair>& before, bool trigger) {
        auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
        std::sort(now.begin(), now.end(), byKey);
        now.erase(
            std::unique(now.begin(), now.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
            now.end());
        size_t j = 0;
        for (const Pair& p : now) {
            while (j < before.size() && before[j].key < p.key) ++j;
            if (j < before.size() && before[j].key == p.key) continue;
            events.push_back({Ref<Collider>(p.first->collider), Ref<Collider>(p.second->collider), trigger});
        }
        std::swap(now, before);
        now.clear();
    }

    void Deliver(const Ref<Collider>& to, const Ref<Collider>& other, bool trigger) {
        Collider* self = to.Get();
        if (!self || !other) return;
        const SceneNode& node = self->Node();
        receivers.clear();
        for (int i = 0, n = node.ComponentCount(); i < n; ++i) receivers.emplace_back(node.GetComponentAt(i));
        for (const Ref<Component>& r : receivers) {
            Component* c = r.Get();
            Collider* o = other.Get();
            if (!o) break;
            if (!c || !c->IsActiveAndEnabled()) continue;
            if (trigger)
                c->OnTriggerEnter(*o);
            else
                c->OnCollisionEnter(*o);
        }
        receivers.clear();
    }

    void Step() {
        Prepare();
        world.stepSimulation(kFixedStep, 0, kFixedStep);
        ++steps;
        WriteBack();
        CollectTouches();
        events.clear();
        Begin(triggersNow, triggersBefore, true);
        Begin(touchesNow, touchesBefore, false);
        for (size_t i = 0; i < events.size(); ++i) {
            Deliver(events[i].first, events[i].second, events[i].trigger);
            Deliver(events[i].second, events[i].first, events[i].trigger);
        }
        events.clear();
    }

    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;

    std::vector<std::unique_ptr<ColliderEntry>> colliders;  // in the order they joined
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<Pair> triggersNow, triggersBefore, touchesNow, touchesBefore;
    std::vector<Event> events;
    std::vector<Ref<Component>> receivers;
    uint32_t nextSerial = 1;
    bool dirty = false;
    bool solidRemoved = false;
    Vec3 gravity{0, -9.81f, 0};
    double accumulator = 0;
    int64_t steps = 0;
};

PhysicsWorld::PhysicsWorld(Scene&) : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Advance(float scaledDeltaTime) {
    if (!(scaledDeltaTime > 0)) return;
    Impl& w = *impl_;
    constexpr double step = 1.0 / 240.0;
    // Float frame times fall a hair short of whole steps; a thousandth of a step is forgiven.
    constexpr double slack = step * 1e-3;
    w.accumulator += scaledDeltaTime;
    for (int n = 0; w.accumulator + slack >= step; ++n) {
        if (n == kMaxStepsPerAdvance) {
            w.accumulator = 0;
            break;
        }
        w.accumulator -= step;
        w.Step();
    }
}

Vec3 PhysicsWorld::Gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    impl_->gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
}

int64_t PhysicsWorld::StepCount() const {
    return impl_->steps;
}

void PhysicsWorld::Add(Collider& collider) {
    impl_->Add(collider);
}
void PhysicsWorld::Remove(Collider& collider) {
    impl_->Remove(collider);
}
void PhysicsWorld::Add(Rigidbody& body) {
    impl_->Add(body);
}
void PhysicsWorld::Remove(Rigidbody& body) {
    impl_->Remove(body);
}
