// The Bullet adapter: our colliders and bodies as Bullet objects, kept in step with their
// nodes before each step and written back after it.
//
// Before a step, fixed colliders and triggers are placed at their nodes (only those whose node
// chain changed are recomputed), bodies whose nodes game code moved are teleported, pending
// pushes applied. A step after game code looks at every collider; a quiet one, after which
// only the bodies' write-back can have moved nodes, only at those the bodies carry and those
// whose bounds are still kept fresh. After it, bodies' poses go back to their nodes, speeds are capped, and
// the touches and trigger overlaps of the step go to the contact tracker.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace platform {

class Collider;
class Rigidbody;
class Scene;
class SceneNode;

namespace physics_detail {

class ContactTracker;
struct BodyEntry;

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

/// A node's world pose, composed from its parents' local transforms (cheaper than the matrices).
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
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
    bool settled = false;    // the last Place found node and fields as it left them
    bool underBody = false;  // on a body's node or below one: the body's write-back moves it
    int stillSteps = 0;      // steps since it last moved
    Vec3 dims{-1, -1, -1};
    Vec3 nodePosition{0, 0, 0};
    Quat nodeRotation{1, 0, 0, 0};
    Vec3 offset{0, 0, 0};
    Material material{-1, -1, -1};
    // The node's world pose and the pose version it was computed at (0: never).
    Pose pose{};
    uint64_t poseVersion = 0;
    // What the last Place read: the same again at the same pose version cannot move or reshape it.
    uint64_t placedVersion = 0;
    Vec3 placedSize{-1, -1, -1};  // a box's size, a sphere's radius in x
    Vec3 placedCenter{0, 0, 0};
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

class BulletWorld {
public:
    BulletWorld(Scene& scene, ContactTracker& contacts);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);

    /// Syncs with the nodes, runs one Bullet step of `dt`, writes back and reports contacts.
    /// `quiet`: no game code ran since the last step, so only poses can have changed (the
    /// bodies' own write-back moves their subtrees).
    void Step(float dt, bool quiet);

    Vec3 Gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity);

    /// Times Bullet's own steps from now on (benches weigh the rest of the frame against them).
    void MeasureBulletTime() { measureBullet_ = true; }
    double BulletSeconds() const { return bulletSeconds_; }

private:
    /// Hands trigger pairs to our exact test instead of Bullet's contact generation.
    struct Dispatcher : btCollisionDispatcher {
        Dispatcher(btCollisionConfiguration* config, BulletWorld* owner);
        BulletWorld* owner;
    };
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info);

    void RemoveObject(ColliderEntry& c);
    void RemoveBody(BodyEntry& b);
    void Resolve();
    void AddObject(ColliderEntry& c);
    void AddBody(BodyEntry& b);
    const Pose& NodePose(ColliderEntry& c);
    bool Place(ColliderEntry& c, bool quiet);
    bool UnderBody(const SceneNode& node) const;
    [[gnu::noinline]] bool Replace(ColliderEntry& c);
    void KeepFresh(ColliderEntry& c);
    void ApplyParams(BodyEntry& b, bool force);
    void PrepareBody(BodyEntry& b, bool wakeAll);
    void Prepare(bool quiet);
    void WriteBack();
    void CollectTouches();

    /// Routes Bullet's allocations to the pool before the first Bullet object below is made.
    struct PoolInstaller {
        PoolInstaller();
    };

    Scene& scene_;
    ContactTracker& contacts_;
    PoolInstaller poolInstaller_;
    btDefaultCollisionConfiguration config_;
    Dispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;

    std::vector<std::unique_ptr<ColliderEntry>> colliders_;  // in the order they joined
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    /// The colliders a quiet step must visit, in joining order (see Prepare).
    std::vector<ColliderEntry*> quietVisits_;
    uint64_t parenting_ = 0;              // the scene's parenting version underBody was last worked out at
    ColliderEntry* lastPosed_ = nullptr;  // the last NodePose of this Prepare
    uint32_t nextSerial_ = 1;
    bool dirty_ = false;
    bool solidRemoved_ = false;
    bool measureBullet_ = false;
    double bulletSeconds_ = 0;
    Vec3 gravity_{0, -9.81f, 0};
};

}  // namespace physics_detail

}  // namespace platform
