// A node of the scene tree: name, active flag, transform, children and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/check.h"
#include "platform/core/component.h"
#include "platform/core/component_registry.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {

class SceneNode : public Object {
public:
    ~SceneNode() override;

    const std::string& Name() const { return name_; }
    Scene& GetScene() const { return *scene_; }

    // Activity
    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself and every parent up to the root (cached, kept current by every change).
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Hierarchy. Parent() is nullptr for a root node.
    SceneNode* Parent() const;
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneNode* GetChild(int index) const {
        TABLEFOOT_ASSERT(index >= 0 && index < ChildCount(), "child index out of range");
        return children_[static_cast<size_t>(index)].get();
    }
    /// Moves this node under a new parent (nullptr: a root), keeping its local transform
    /// or, with keepWorld, its world pose.
    void SetParent(SceneNode* parent, bool keepWorld = false);
    /// First descendant with this name, depth first; nullptr if none.
    SceneNode* FindChild(const std::string& name) const;

    // Local transform
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        PoseChanged();
    }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    /// Euler angles in degrees as last set (or derived from the rotation), each in [0, 360).
    Vec3 LocalEulerAngles() const {
        if (eulerStale_) {
            localEuler_ = math::QuatToEuler(localRotation_);
            eulerStale_ = false;
        }
        return localEuler_;
    }
    void SetLocalEulerAngles(Vec3 degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        PoseChanged();
    }

    /// Differs from the value a reader saw whenever this node's world pose may have changed
    /// since (its own transform, a parent's, or its parent), provided the reader called
    /// Scene::NewPoseEpoch just before reading. Lets a reader skip unchanged chains.
    uint64_t PoseVersion() const { return poseVersion_; }

    // World transform (the matrix is cached until this node or a parent changes)
    Mat4 LocalMatrix() const;
    Mat4 LocalToWorldMatrix() const;
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 EulerAngles() const { return math::QuatToEuler(Rotation()); }
    /// World direction of local +z.
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }

    // Components
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    /// This node's first component of type T, else the first in its descendants (depth first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int i) const {
        TABLEFOOT_ASSERT(i >= 0 && i < ComponentCount(), "component index out of range");
        return components_[static_cast<size_t>(i)].get();
    }
    /// The i-th component as a T, or nullptr when it is of another type.
    template <class T>
    T* GetComponentAt(int i) const;

private:
    friend class Scene;
    friend class Component;
    friend class ComponentRegistry;
    SceneNode(Scene& scene, ComponentRegistry& registry, std::string name)
        : name_(std::move(name)), scene_(&scene), registry_(&registry) {}

    /// `classKey`: TypeKey of the component's own class.
    void AttachComponent(std::unique_ptr<Component> component, size_t classKey);
    /// Marks this subtree's world poses as changed in the current epoch.
    void PoseChanged();
    /// Recomputes the cached activity of this subtree from its parent's.
    void RefreshActiveInHierarchy();

    std::string name_;
    Scene* scene_;
    ComponentRegistry* registry_;
    SceneNode* parent_ = nullptr;  // the scene's hidden root for root nodes
    std::vector<std::unique_ptr<SceneNode>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    uint64_t poseVersion_ = 0;
    mutable bool worldDirty_ = true;  // a dirty node's whole subtree is dirty

    mutable uint32_t treeIndex_ = 0;  // depth-first number, made by the registry for tree order
    mutable Mat4 world_{1.0f};
    /// The inverse of world_, made on the first InverseTransformPoint after a change.
    mutable Mat4 inverse_{1.0f};
    mutable bool inverseDirty_ = true;  // set with worldDirty_
    /// The world rotation, the product of the local ones up the chain (not read off world_,
    /// whose scale would round it differently).
    mutable Quat rotation_{1, 0, 0, 0};
    mutable bool rotationDirty_ = true;  // set with worldDirty_, cleared apart from it
    const Mat4& WorldToLocal() const;

    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    mutable Vec3 localEuler_{0, 0, 0};
    mutable bool eulerStale_ = false;  // localEuler_ not yet derived from localRotation_
    Vec3 localScale_{1, 1, 1};
};

template <class T, class... Args>
T* SceneNode::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component), TypeKey::Of<T>());
    return raw;
}

template <class T>
T* SceneNode::GetComponent() const {
    const size_t kind = registry_->KindOf<T>();
    for (const auto& c : components_)
        if (c->IsAlive() && c->class_->Is(kind)) return ComponentRegistry::Cast<T>(c.get());
    return nullptr;
}

template <class T>
T* SceneNode::GetComponentAt(int i) const {
    return registry_->As<T>(GetComponentAt(i));
}

template <class T>
T* SceneNode::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void SceneNode::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    const size_t kind = registry_->KindOf<T>();
    for (const auto& c : components_)
        if (c->IsAlive() && c->class_->Is(kind)) out.push_back(ComponentRegistry::Cast<T>(c.get()));
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace platform
