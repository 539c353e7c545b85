// Behaviour attached to a scene node, with the scene's lifecycle callbacks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/subject.h"

namespace platform {

class SceneNode;
class Scene;
class Collider;
class ComponentClass;

class Component : public Object {
public:
    ~Component() override;

    SceneNode& Node() const { return *node_; }
    Scene& GetScene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Alive, enabled and on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Ties a subscription to this component: disposed when the component is destroyed,
    /// or at once when it is already gone.
    void Bind(Subscription subscription);

    /// The class name, for log lines.
    std::string TypeName() const;

    /// Keeps getting its updates while the scene is paused (the UI, a pause screen).
    bool runsWhilePaused = false;

protected:
    Component() = default;

    /// Creation: inside instantiation (after the whole template is built) or when added.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// First frame: the frame after creation, before the first Update.
    virtual void Start() {}
    /// The defaults note that the class has no such callback, so the scene stops calling it.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDestroy() {}

public:
    /// Physics hooks: a body began overlapping this component's trigger, or touching its node's collider.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}

private:
    friend class Scene;
    friend class SceneNode;
    friend class ComponentRegistry;

    SceneNode* node_ = nullptr;
    ComponentClass* class_ = nullptr;  // set when the scene registers it
    uint64_t serial_ = 0;              // creation order
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    size_t sceneIndex_ = 0;
    size_t updateIndex_ = 0;  // in the scene's per-phase lists
    size_t lateIndex_ = 0;
    std::vector<Subscription> bound_;
};

/// Subscribes and binds in one call: `Subscribe(Table::EvKick, this, [this](float a) { ... })`.
template <class Channel, class Fn>
void SubscribeBound(Channel& channel, Component* owner, Fn&& fn) {
    owner->Bind(channel.Subscribe(std::forward<Fn>(fn)));
}

}  // namespace platform
