// A scene to build physics worlds in a line or two: floor, balls, boxes and triggers,
// each node carrying a ContactLog of the callbacks it received.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

/// Names (and layers) of the other colliders, in the order the callbacks came.
class ContactLog : public platform::Component {
public:
    std::vector<std::string> triggers;
    std::vector<std::string> collisions;
    // Runs parallel to collisions: the entry at an index is the layer of the collider named there.
    std::vector<std::string> collisionLayers;
    // Optional hook for tests that change or destroy objects in the middle of a step. It runs
    // after the name is recorded, so the log already holds the enter that set it off.
    std::function<void(platform::Collider&)> onTrigger;

    void OnTriggerEnter(platform::Collider& other) override {
        // The string is copied, so the log can still be read after the other node is destroyed.
        triggers.push_back(other.Node().Name());
        if (onTrigger) onTrigger(other);
    }
    void OnCollisionEnter(platform::Collider& other) override {
        collisions.push_back(other.Node().Name());
        collisionLayers.push_back(other.LayerName());
    }
};

// Owns one scene and fills it with ready-made nodes. The builders return references into the
// scene, which are good until the node is destroyed and its frame has ended. Positions are local
// to the parent, if one is given.
class PhysicsTestContext {
public:
    static constexpr float kRadius = 0.02f;

    platform::Scene scene;

    /// A 4 m square floor whose top is at y = 0.
    platform::SceneNode& Floor() { return Box("floor", {0, -0.1f, 0}, {4, 0.2f, 4}); }

    /// A sliding ball (no friction, no bounce) on the layer "ball".
    platform::SceneNode& Ball(platform::Vec3 position,
                              platform::Vec3 velocity = {0, 0, 0},
                              std::string name = "ball") {
        platform::SceneNode& n = scene.CreateNode(std::move(name));
        n.SetLocalPosition(position);
        n.AddComponent<platform::SphereCollider>(kRadius)->layer = platform::Layers::NameToLayer("ball");
        auto* body = n.AddComponent<platform::Rigidbody>();
        // Friction of two surfaces is multiplied, so a zero here cancels whatever the floor has. A
        // test that needs grip sets its own value afterwards.
        body->friction = 0;
        body->SetVelocity(velocity);
        n.AddComponent<ContactLog>();
        return n;
    }

    // Size is the full edge length about the centre: the floor is 0.2 high at y = -0.1, which puts
    // its top at 0. With no Rigidbody the box is fixed geometry.
    platform::SceneNode& Box(std::string name,
                             platform::Vec3 position,
                             platform::Vec3 size,
                             platform::SceneNode* parent = nullptr) {
        platform::SceneNode& n = scene.CreateNode(std::move(name), parent);
        n.SetLocalPosition(position);
        n.AddComponent<platform::BoxCollider>(size);
        n.AddComponent<ContactLog>();
        return n;
    }

    platform::SceneNode& Trigger(std::string name,
                                 platform::Vec3 position,
                                 platform::Vec3 size,
                                 platform::SceneNode* parent = nullptr) {
        platform::SceneNode& n = Box(std::move(name), position, size, parent);
        // The collider is found through its base type. The flag is set before any step runs, so
        // the box never acts as a solid.
        n.GetComponent<platform::Collider>()->isTrigger = true;
        return n;
    }

    // At time scale 1 each tick takes four fixed steps.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Tick();
    }
    // Assumes 60 frames a second. Adding 0.5 before the cut rounds to the nearest frame: 0.25 s
    // gives 15.5 and so 15 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    int64_t Steps() { return scene.Physics().StepCount(); }

    // The lookup is not checked, so the node must carry a Rigidbody; the same holds for the two
    // helpers below with their components.
    static platform::Rigidbody& BodyOf(platform::SceneNode& n) {
        return *n.GetComponent<platform::Rigidbody>();
    }
    static platform::Collider& ColliderOf(platform::SceneNode& n) {
        return *n.GetComponent<platform::Collider>();
    }
    static ContactLog& LogOf(platform::SceneNode& n) { return *n.GetComponent<ContactLog>(); }
};
