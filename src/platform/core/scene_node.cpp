/*
 * Keeps each node's world pose and activity in step with the tree. Pose is lazy: setters call
 * PoseChanged, which marks the subtree dirty, and the getters rebuild their caches from the
 * parent's when read. Activity is eager: RefreshActiveInHierarchy rewrites the subtree's flags
 * first, and only then does the scene's ActivationChanged run callbacks, which rely on those
 * flags.
 */
#include "platform/core/scene_node.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene.h"

namespace platform {

SceneNode::~SceneNode() = default;

void SceneNode::RefreshActiveInHierarchy() {
    const bool now = IsAlive() && activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the subtree below already agrees
    activeInHierarchy_ = now;
    for (const auto& child : children_) child->RefreshActiveInHierarchy();
}

void SceneNode::PoseChanged() {
    // The epoch matters besides the dirty flags because a reader may note the version without
    // reading the pose. With the epoch at 5 a change stamps 5; the reader moves the epoch to 6 and
    // sees 5, and the next change stamps 6 even if the node is still dirty.
    const uint64_t epoch = scene_->poseEpoch_;
    // A node already marked in this epoch and dirty has its whole subtree so.
    if (poseVersion_ == epoch && worldDirty_ && rotationDirty_) return;
    poseVersion_ = epoch;
    worldDirty_ = true;
    rotationDirty_ = true;
    inverseDirty_ = true;
    for (const auto& child : children_) child->PoseChanged();
}

void SceneNode::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    const bool before = ActiveInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    const bool after = ActiveInHierarchy();
    if (before != after) scene_->ActivationChanged(*this, after);
}

SceneNode* SceneNode::Parent() const {
    return parent_ == scene_->root_.get() ? nullptr : parent_;
}

void SceneNode::SetParent(SceneNode* parent, bool keepWorld) {
    TABLEFOOT_ASSERT(!parent || parent->scene_ == scene_, "a node moves only within its scene");
    SceneNode* target = parent ? parent : scene_->root_.get();
    if (target == parent_ || !IsAlive()) return;
    for (const SceneNode* n = target; n; n = n->parent_)
        if (n == this) return;  // would make a cycle

    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const bool before = ActiveInHierarchy();

    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Ownership leaves the slot before the erase, which would otherwise delete this node.
    std::unique_ptr<SceneNode> self = std::move(*it);
    siblings.erase(it);
    parent_ = target;
    target->children_.push_back(std::move(self));
    ++scene_->parentingVersion_;
    registry_->TreeChanged();
    RefreshActiveInHierarchy();
    PoseChanged();

    // Only position and rotation are restored; the local scale stays, so a scaled parent changes
    // the world size.
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    const bool after = ActiveInHierarchy();
    if (before != after) scene_->ActivationChanged(*this, after);
}

// A deeper match under an earlier child wins over a later direct child; this node's own name is
// not tested.
SceneNode* SceneNode::FindChild(const std::string& name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (SceneNode* found = child->FindChild(name)) return found;
    }
    return nullptr;
}

void SceneNode::SetLocalRotation(Quat q) {
    localRotation_ = q;
    eulerStale_ = true;  // derived when asked: bodies turn every step, few read the angles
    PoseChanged();
}

void SceneNode::SetLocalEulerAngles(Vec3 degrees) {
    localEuler_ = math::Repeat360(degrees);
    eulerStale_ = false;
    localRotation_ = math::EulerToQuat(degrees);
    PoseChanged();
}

// Scale acts first, then rotation, then translation: with position (1, 0, 0), scale 2 and no
// rotation, the point (1, 0, 0) lands on (3, 0, 0).
Mat4 SceneNode::LocalMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Mat4 SceneNode::LocalToWorldMatrix() const {
    if (worldDirty_) {
        world_ = parent_ ? parent_->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
        worldDirty_ = false;
    }
    return world_;
}

Vec3 SceneNode::Position() const {
    return Vec3(LocalToWorldMatrix()[3]);
}

// The parent chain must have no zero scale, or its matrix has no inverse. Under an unrotated,
// unscaled parent at (5, 0, 0), world (7, 0, 0) is stored as local (2, 0, 0).
void SceneNode::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? Vec3(parent_->WorldToLocal() * Vec4(world, 1)) : world);
}

Quat SceneNode::Rotation() const {
    if (rotationDirty_) {
        rotation_ = parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
        rotationDirty_ = false;
    }
    return rotation_;
}

void SceneNode::SetRotation(Quat world) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

Vec3 SceneNode::TransformPoint(Vec3 local) const {
    return Vec3(LocalToWorldMatrix() * Vec4(local, 1));
}

Vec3 SceneNode::InverseTransformPoint(Vec3 world) const {
    return Vec3(WorldToLocal() * Vec4(world, 1));
}

const Mat4& SceneNode::WorldToLocal() const {
    if (inverseDirty_) {
        inverse_ = glm::inverse(LocalToWorldMatrix());
        inverseDirty_ = false;
    }
    return inverse_;
}

void SceneNode::AttachComponent(std::unique_ptr<Component> component, size_t classKey) {
    TABLEFOOT_ASSERT(IsAlive(), "a component joins a live node");
    Component* raw = component.get();
    // The back pointer and ownership are set before Register, which may run Awake at once and
    // needs the node in place.
    raw->node_ = this;
    components_.push_back(std::move(component));
    scene_->Register(raw, classKey);
}

}  // namespace platform
