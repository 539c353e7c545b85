/*
 * Keeps one component list per kind in step with the scene. Classes and kinds can turn up in
 * either order, so Add tests a class against the kinds it has not been decided for, and AddKind
 * does the same for components already present. Remove only sets flags; Compact erases the dead
 * pointers later. Tree order is rebuilt on request when its version is out of date.
 */
#include "platform/core/component_registry.h"

#include <algorithm>

#include "platform/core/scene_node.h"

namespace platform {

size_t ComponentRegistry::AddKind(size_t key, Test test) {
    const size_t index = kinds_.size();
    kinds_.push_back(std::make_unique<Kind>());
    kinds_.back()->test = test;
    if (kindByKey_.size() <= key) kindByKey_.resize(key + 1, kNone);
    kindByKey_[key] = index;
    // The components already there, in creation order; each class decided by its first one.
    for (Component* c : all_)
        if (c && c->IsAlive()) {
            ComponentClass& cls = *c->class_;
            // A class with no live component while earlier kinds were made can lag by several;
            // Decide fills the whole gap.
            if (cls.member_.size() <= index) Decide(cls, *c);
            if (cls.member_[index]) kinds_[index]->members.push_back(c);
        }
    return index;
}

void ComponentRegistry::Decide(ComponentClass& cls, Component& c) {
    // Starting at the decided size tests a kind once per class and keeps kinds_ ascending.
    for (size_t k = cls.member_.size(); k < kinds_.size(); ++k) {
        const bool member = kinds_[k]->test(c);
        cls.member_.push_back(member);
        if (member) cls.kinds_.push_back(k);
    }
}

void ComponentRegistry::Add(Component& c, size_t classKey) {
    if (classes_.size() <= classKey) classes_.resize(classKey + 1);
    auto& slot = classes_[classKey];
    // Boxed, so the class_ pointers in components survive a later resize of classes_.
    if (!slot) slot = std::make_unique<ComponentClass>();
    ComponentClass& cls = *slot;
    Decide(cls, c);
    c.class_ = &cls;
    c.serial_ = ++serial_;
    for (size_t k : cls.kinds_) kinds_[k]->members.push_back(&c);
    // A class of no kind joins no list, so the cached orders stay valid.
    if (!cls.kinds_.empty()) ++treeVersion_;
}

void ComponentRegistry::Remove(const Component& c) {
    // Without a class the component was never added to a list.
    if (!c.class_) return;
    for (size_t k : c.class_->kinds_) kinds_[k]->hasDead = true;
    hasDead_ = true;
}

void ComponentRegistry::Compact() {
    if (!hasDead_) return;
    hasDead_ = false;
    const auto dead = [](const Component* c) { return !c->IsAlive(); };
    for (auto& kind : kinds_) {
        if (!kind->hasDead) continue;
        kind->hasDead = false;
        std::erase_if(kind->members, dead);
        std::erase_if(kind->treeOrder, dead);  // the others keep their order
    }
}

void ComponentRegistry::NumberNodes() {
    // Kinds share the node numbers, so one walk serves them all until the tree version changes.
    if (numberedVersion_ == treeVersion_) return;
    numberedVersion_ = treeVersion_;
    // Depth first, a node before its children: the order a walk of the tree meets them.
    uint32_t next = 0;
    const auto number = [&next](const SceneNode& node, const auto& self) -> void {
        node.treeIndex_ = next++;
        for (const auto& child : node.children_) self(*child, self);
    };
    if (root_) number(*root_, number);
}

const std::vector<Component*>& ComponentRegistry::MembersInTreeOrder(size_t index) {
    Kind& kind = *kinds_[index];
    // The version starts at 1 and a new kind's at 0, so the first request builds the order.
    if (kind.treeVersion == treeVersion_) return kind.treeOrder;
    NumberNodes();
    kind.treeVersion = treeVersion_;
    kind.treeOrder.clear();
    for (Component* c : kind.members)
        if (c->IsAlive()) kind.treeOrder.push_back(c);
    std::sort(kind.treeOrder.begin(), kind.treeOrder.end(), [](const Component* a, const Component* b) {
        const uint32_t na = a->node_->treeIndex_, nb = b->node_->treeIndex_;
        // Serials are unique, so components on one node keep their creation order although
        // std::sort is not stable.
        return na != nb ? na < nb : a->serial_ < b->serial_;
    });
    return kind.treeOrder;
}

}  // namespace platform
