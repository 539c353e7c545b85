#include "platform/physics/bullet_world.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/core/check.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/bullet_pool.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/overlap_test.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace platform {

namespace physics_detail {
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

ColliderEntry* EntryOf(const btCollisionObject* o) {
    return o ? static_cast<ColliderEntry*>(o->getUserPointer()) : nullptr;
}

/// Sizes a shape; true when it changed.
bool SetDims(ColliderEntry& c, Vec3 dims) {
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

void SetMass(BodyEntry& b, float mass) {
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

}  // namespace

namespace {

// Bullet's defaults keep room for 4096 contact manifolds and as many pair algorithms, megabytes
// cleared at each start; a table has a few dozen pairs. Past these Bullet takes blocks from the
// pool, so a busier world still works.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}  // namespace

BulletWorld::PoolInstaller::PoolInstaller() {
    InstallBulletPool();
}

BulletWorld::Dispatcher::Dispatcher(btCollisionConfiguration* config, BulletWorld* world)
    : btCollisionDispatcher(config), owner(world) {
    setNearCallback(&BulletWorld::NearCallback);
}

BulletWorld::BulletWorld(Scene& scene, ContactTracker& contacts)
    : scene_(scene),
      contacts_(contacts),
      config_(PoolSizes()),
      dispatcher_(&config_, this),
      world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(ToBt(gravity_));
    // Fixed geometry and triggers get new bounds only when they move (see Place).
    world_.setForceUpdateAllAabbs(false);
    world_.getDispatchInfo().m_useContinuous = false;
    // Bullet resolves shallow penetration through the velocity, which makes a fast ball come
    // off a wall faster than it hit; resolve every penetration by position instead.
    world_.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    colliders_.reserve(128);
    quietVisits_.reserve(128);
    bodies_.reserve(8);
}

BulletWorld::~BulletWorld() {
    for (auto& b : bodies_) {
        RemoveBody(*b);
        b->rigidbody->entry_ = nullptr;
    }
    for (auto& c : colliders_) {
        RemoveObject(*c);
        c->collider->entry_ = nullptr;
    }
}

void BulletWorld::SetGravity(Vec3 gravity) {
    gravity_ = gravity;
    world_.setGravity(ToBt(gravity));
}

void BulletWorld::NearCallback(btBroadphasePair& pair,
                               btCollisionDispatcher& d,
                               const btDispatcherInfo& info) {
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
    const OverlapShape a{trigger->collider->Shape() == ColliderShape::Sphere,
                         ToBt(trigger->dims),
                         (t0 ? o0 : o1)->getWorldTransform()};
    const OverlapShape b{other->collider->Shape() == ColliderShape::Sphere,
                         ToBt(other->dims),
                         (t0 ? o1 : o0)->getWorldTransform()};
    if (Overlap(a, b))
        static_cast<Dispatcher&>(d).owner->contacts_.AddOverlap(
            trigger->serial, *trigger->collider, other->serial, *other->collider);
}

// --- Membership -----------------------------------------------------------------------------

void BulletWorld::Add(Collider& c) {
    if (c.entry_) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &c;
    e->serial = nextSerial_++;
    if (c.Shape() == ColliderShape::Box)
        e->shape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
    else
        e->shape = std::make_unique<btSphereShape>(0.5f);
    e->object.setCollisionShape(e->shape.get());
    e->object.setUserPointer(e.get());
    c.entry_ = e.get();
    colliders_.push_back(std::move(e));
    dirty_ = true;
}

void BulletWorld::Remove(Collider& c) {
    ColliderEntry* e = c.entry_;
    if (!e) return;
    if (e->body) {
        RemoveBody(*e->body);
        e->body->shape = nullptr;
    }
    RemoveObject(*e);
    c.entry_ = nullptr;
    const size_t removed = std::erase_if(colliders_, [e](const auto& p) { return p.get() == e; });
    TABLEFOOT_ASSERT(removed == 1, "a collider leaves the world it is in");
    quietVisits_.clear();  // rebuilt by the next step, which looks at every collider
    dirty_ = true;
}

void BulletWorld::Add(Rigidbody& rb) {
    if (rb.entry_) return;
    auto b = std::make_unique<BodyEntry>();
    b->rigidbody = &rb;
    rb.entry_ = b.get();
    bodies_.push_back(std::move(b));
    dirty_ = true;
}

void BulletWorld::Remove(Rigidbody& rb) {
    BodyEntry* b = rb.entry_;
    if (!b) return;
    RemoveBody(*b);
    if (b->shape) b->shape->body = nullptr;
    rb.entry_ = nullptr;
    const size_t removed = std::erase_if(bodies_, [b](const auto& p) { return p.get() == b; });
    TABLEFOOT_ASSERT(removed == 1, "a body leaves the world it is in");
    dirty_ = true;
}

void BulletWorld::RemoveObject(ColliderEntry& c) {
    if (!c.inWorld) return;
    world_.removeCollisionObject(&c.object);
    c.inWorld = false;
    if (c.role == Role::Solid) solidRemoved_ = true;
    contacts_.Forget(c.serial);
}

void BulletWorld::RemoveBody(BodyEntry& b) {
    if (!b.inWorld) return;
    world_.removeRigidBody(b.body.get());
    b.inWorld = false;
    if (b.shape) contacts_.Forget(b.shape->serial);
}

/// Links bodies to their shapes and puts every collider in the world in its role.
void BulletWorld::Resolve() {
    dirty_ = false;
    for (auto& c : colliders_) c->body = nullptr;
    for (auto& b : bodies_) {
        ColliderEntry* want = nullptr;
        const SceneNode& node = b->rigidbody->Node();
        for (int i = 0, n = node.ComponentCount(); i < n && !want; ++i) {
            auto* col = node.GetComponentAt<Collider>(i);
            if (col && col->entry_ && !col->isTrigger) want = col->entry_;
        }
        if (want != b->shape) {
            RemoveBody(*b);
            b->shape = want;
        }
        if (want) want->body = b.get();
    }
    for (auto& c : colliders_) {
        const Role role = c->collider->isTrigger ? Role::Trigger : c->body ? Role::BodyShape : Role::Solid;
        if (role == c->role) continue;
        RemoveObject(*c);
        c->role = role;
        if (role != Role::BodyShape) AddObject(*c);
    }
    for (auto& b : bodies_)
        if (b->shape && !b->inWorld) AddBody(*b);
    for (auto& c : colliders_) c->underBody = UnderBody(c->collider->Node());
}

bool BulletWorld::UnderBody(const SceneNode& node) const {
    for (const SceneNode* n = &node; n; n = n->Parent())
        if (const Rigidbody* rb = n->GetComponent<Rigidbody>(); rb && rb->entry_ && rb->entry_->inWorld)
            return true;
    return false;
}

void BulletWorld::AddObject(ColliderEntry& c) {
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
    c.settled = false;
    Place(c, false);
    const bool trigger = c.role == Role::Trigger;
    world_.addCollisionObject(&o, trigger ? kTriggerGroup : kSolidGroup, trigger ? kTriggerMask : kSolidMask);
    c.inWorld = true;
}

void BulletWorld::AddBody(BodyEntry& b) {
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
    world_.addRigidBody(&body, kBodyGroup, kBodyMask);
    b.inWorld = true;
}

// --- Before a step --------------------------------------------------------------------------

/// Bit for bit the rest transform (zeros positive): such a node's world pose is its parent's.
static bool AtRest(const SceneNode& node) {
    static constexpr float kRest[10] = {0, 0, 0, 1, 0, 0, 0, 1, 1, 1};
    const Vec3 p = node.LocalPosition(), s = node.LocalScale();
    const Quat r = node.LocalRotation();
    const float local[10] = {p.x, p.y, p.z, r.w, r.x, r.y, r.z, s.x, s.y, s.z};
    return std::memcmp(local, kRest, sizeof local) == 0;
}

const Pose& BulletWorld::NodePose(ColliderEntry& c) {
    const SceneNode& node = c.collider->Node();
    if (c.poseVersion == 0 || c.poseVersion != node.PoseVersion()) {
        // A child at rest under the node just posed (a man's second trigger) takes its pose:
        // nothing moves between the two within one Prepare.
        if (lastPosed_ && node.Parent() == &lastPosed_->collider->Node() && AtRest(node))
            c.pose = lastPosed_->pose;
        else
            c.pose = WorldPose(node);
        c.poseVersion = node.PoseVersion();
    }
    lastPosed_ = &c;
    return c.pose;
}

/// Puts a fixed collider or trigger at its node; true when it moved or changed shape.
bool BulletWorld::Place(ColliderEntry& c, bool quiet) {
    const Collider& col = *c.collider;
    // With no game code run since a Place that found the fields unchanged, they still are.
    if (quiet && c.settled && c.placedVersion == col.Node().PoseVersion()) {
        KeepFresh(c);
        return false;
    }
    // Most colliders stand still: an unchanged node and collider need no pose, no dims. The
    // pose version, the likeliest to differ, is tested first. This test runs for every
    // collider at every step, so the rest of the work lives apart (see Replace).
    if (c.placedVersion == col.Node().PoseVersion() && c.placed && c.placedVersion != 0 &&
        Material{col.friction, col.rollingFriction, col.restitution} == c.material &&
        col.center == c.placedCenter &&
        (col.Shape() == ColliderShape::Box
             ? static_cast<const BoxCollider&>(col).size == c.placedSize
             : static_cast<const SphereCollider&>(col).radius == c.placedSize.x)) {
        c.settled = true;
        KeepFresh(c);
        return false;
    }
    c.settled = false;
    return Replace(c);
}

/// Place for a collider whose node or fields changed since it last looked.
bool BulletWorld::Replace(ColliderEntry& c) {
    const Collider& col = *c.collider;
    const Material m{col.friction, col.rollingFriction, col.restitution};
    const bool box = col.Shape() == ColliderShape::Box;
    const Vec3 size = box ? static_cast<const BoxCollider&>(col).size
                          : Vec3(static_cast<const SphereCollider&>(col).radius, 0, 0);
    const Pose& p = NodePose(c);
    c.placedVersion = c.poseVersion;
    c.placedSize = size;
    c.placedCenter = col.center;
    const bool reshaped = SetDims(c, WorldDims(col, p.scale));
    const Vec3 offset = p.scale * col.center;
    if (!(m == c.material)) {
        c.material = m;
        c.object.setFriction(m.friction);
        c.object.setRollingFriction(m.rollingFriction);
        c.object.setRestitution(m.restitution);
    }
    if (c.placed && !reshaped && p.position == c.nodePosition && p.rotation == c.nodeRotation &&
        offset == c.offset) {
        KeepFresh(c);
        return false;
    }
    c.placed = true;
    c.stillSteps = 0;
    c.nodePosition = p.position;
    c.nodeRotation = p.rotation;
    c.offset = offset;
    c.object.setWorldTransform(btTransform(ToBt(p.rotation), ToBt(p.position + p.rotation * offset)));
    if (c.inWorld) world_.updateSingleAabb(&c.object);
    return true;
}

/// A collider that did not move this step.
void BulletWorld::KeepFresh(ColliderEntry& c) {
    // Bullet moves bounds left alone through a step into its tree of resting ones, and
    // back when they move again, which costs a tree search each way; keep those of things
    // that move once a frame fresh, let long-resting ones go.
    ++c.stillSteps;
    if (!c.inWorld || c.stillSteps >= kKeepFreshSteps) return;
    auto* proxy = static_cast<btDbvtProxy*>(c.object.getBroadphaseHandle());
    if (proxy->stage == btDbvtBroadphase::STAGECOUNT) {
        // In the resting tree: setAabb moves it back and looks for its pairs.
        const btVector3 lo = proxy->m_aabbMin, hi = proxy->m_aabbMax;
        broadphase_.setAabb(proxy, lo, hi, &dispatcher_);
        return;
    }
    // In the moving tree its leaf already holds these bounds, so setAabb would only move it to
    // the current stage's list (at the front) and count the call; do just that.
    btDbvtProxy*& from = broadphase_.m_stageRoots[proxy->stage];
    if (proxy->links[0])
        proxy->links[0]->links[1] = proxy->links[1];
    else
        from = proxy->links[1];
    if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
    btDbvtProxy*& to = broadphase_.m_stageRoots[broadphase_.m_stageCurrent];
    proxy->stage = broadphase_.m_stageCurrent;
    proxy->links[0] = nullptr;
    proxy->links[1] = to;
    if (to) to->links[0] = proxy;
    to = proxy;
    ++broadphase_.m_updates_call;
}

void BulletWorld::ApplyParams(BodyEntry& b, bool force) {
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    const BodyParams want{std::max(rb.mass, 1e-6f),
                          std::max(rb.drag, 0.0f),
                          std::max(rb.angularDrag, 0.0f),
                          rb.friction,
                          rb.rollingFriction,
                          rb.restitution,
                          rb.useGravity ? gravity_ : Vec3(0, 0, 0)};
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

void BulletWorld::PrepareBody(BodyEntry& b, bool wakeAll) {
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

void BulletWorld::Prepare(bool quiet) {
    // Every pose read below compares against versions from before this point.
    scene_.NewPoseEpoch();
    lastPosed_ = nullptr;
    if (!quiet)
        for (auto& c : colliders_)
            if (c->collider->isTrigger != (c->role == Role::Trigger)) dirty_ = true;
    const bool reparented = parenting_ != scene_.ParentingVersion();
    parenting_ = scene_.ParentingVersion();
    const bool everyCollider = !quiet || dirty_ || reparented;
    if (dirty_)
        Resolve();
    else if (reparented)
        for (auto& c : colliders_) c->underBody = UnderBody(c->collider->Node());
    bool solidMoved = solidRemoved_;
    solidRemoved_ = false;
    // A collider that rests past its fresh steps, on no body, is left alone by a quiet Place
    // (its node cannot have moved, nor its fields changed): a quiet step skips it.
    const auto visit = [&](ColliderEntry& c) {
        if (Place(c, quiet) && c.role == Role::Solid) solidMoved = true;
        return c.underBody || c.stillSteps < kKeepFreshSteps;
    };
    if (everyCollider) {
        quietVisits_.clear();
        for (auto& c : colliders_)
            if (c->inWorld && visit(*c)) quietVisits_.push_back(c.get());
    } else {
        size_t kept = 0;
        for (ColliderEntry* c : quietVisits_)
            if (visit(*c)) quietVisits_[kept++] = c;
        quietVisits_.resize(kept);
    }
    // Bullet wakes no body when fixed geometry moves into it or away from under it.
    for (auto& b : bodies_)
        if (b->inWorld) PrepareBody(*b, solidMoved);
}

// --- After a step ---------------------------------------------------------------------------

void BulletWorld::WriteBack() {
    for (auto& b : bodies_) {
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

void BulletWorld::CollectTouches() {
    contacts_.ClearTouches();
    for (int i = 0, n = dispatcher_.getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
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
        contacts_.AddTouch(a->serial, *a->collider, b->serial, *b->collider);
    }
}

void BulletWorld::Step(float dt, bool quiet) {
    Prepare(quiet);
    if (measureBullet_) {
        const auto start = std::chrono::steady_clock::now();
        world_.stepSimulation(dt, 0, dt);
        bulletSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } else {
        world_.stepSimulation(dt, 0, dt);
    }
    WriteBack();
    CollectTouches();
}

}  // namespace physics_detail

}  // namespace platform
