// The scene's typed registries: for every component type a system asks about, one dense list of
// the scene's components of that type (EnTT keeps one storage per type; Jolt its body arrays).
//
// A type becomes a kind the first time it is asked about; from then on the list follows every
// add and destroy. Lists keep creation order; a second order, the tree's (a node before its
// children, earlier siblings first, a node's components in the order added), is made on demand
// and kept until a component is added or a node re-parented. Whether a class is of a kind is
// decided once per class, on the first live instance met, and remembered, so asking never casts.
// Destroyed components stay in the lists, skipped, until the end of the frame.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"

namespace platform {

class SceneNode;

/// A small number for each type ever asked about, the same for every scene.
class TypeKey {
public:
    template <class T>
    static size_t Of() {
        static const size_t key = next_++;
        return key;
    }

private:
    static inline std::atomic<size_t> next_{0};
};

/// What the registry knows of one component class: the kinds it is of, by kind index.
class ComponentClass {
public:
    bool Is(size_t kind) const { return kind < member_.size() && member_[kind]; }

private:
    friend class ComponentRegistry;
    std::vector<bool> member_;   // decided for every kind below its size
    std::vector<size_t> kinds_;  // the kinds it is of, ascending
};

class ComponentRegistry {
public:
    /// `all`: the scene's components in creation order, nullptr where destroyed.
    explicit ComponentRegistry(const std::vector<Component*>& all) : all_(all) {}
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;
    /// The tree to number for tree order: the scene's hidden root.
    void SetRoot(const SceneNode& root) { root_ = &root; }

    /// The index of T's kind in this scene, made (from the components already there) on first use.
    template <class T>
    size_t KindOf() {
        using U = std::remove_cv_t<T>;
        const size_t key = TypeKey::Of<U>();
        if (key < kindByKey_.size() && kindByKey_[key] != kNone) return kindByKey_[key];
        return AddKind(key, [](Component& c) {
            if constexpr (std::is_base_of_v<U, Component>)
                return true;
            else
                return dynamic_cast<U*>(&c) != nullptr;  // once per class: see above
        });
    }

    /// c as a T when its class is of T's kind, else nullptr.
    template <class T>
    T* As(Component* c) {
        if (!c || !c->class_ || !c->class_->Is(KindOf<T>())) return nullptr;
        return Cast<T>(c);
    }

    /// The components of a kind in creation order, the destroyed ones included until the frame ends.
    const std::vector<Component*>& Members(size_t kind) const { return kinds_[kind]->members; }
    /// The same in tree order.
    const std::vector<Component*>& MembersInTreeOrder(size_t kind);

    /// A component was created: it joins the lists of its class's kinds. `classKey`: the
    /// TypeKey of its own class.
    void Add(Component& c, size_t classKey);
    /// A component was destroyed: its lists drop it at the next Compact.
    void Remove(const Component& c);
    /// A node moved in the tree: tree orders are stale.
    void TreeChanged() { ++treeVersion_; }
    /// Drops destroyed components; call before their memory goes.
    void Compact();

    /// T from a component of T's kind: a plain downcast, or for an interface the cast that finds it.
    template <class T>
    static T* Cast(Component* c) {
        if constexpr (std::is_base_of_v<Component, std::remove_cv_t<T>>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);  // an interface beside Component: only RTTI knows where it sits
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    using Test = bool (*)(Component&);

    struct Kind {
        Test test;
        std::vector<Component*> members;  // creation order
        std::vector<Component*> treeOrder;
        uint64_t treeVersion = 0;  // of treeOrder; 0: never made
        bool hasDead = false;
    };

    size_t AddKind(size_t key, Test test);
    /// Decides the kinds not yet decided for c's class, by c.
    void Decide(ComponentClass& cls, Component& c);
    void NumberNodes();

    const std::vector<Component*>& all_;
    const SceneNode* root_ = nullptr;
    std::vector<std::unique_ptr<Kind>> kinds_;  // boxed: a list stays put while another kind is made
    std::vector<size_t> kindByKey_;
    std::vector<std::unique_ptr<ComponentClass>> classes_;  // by TypeKey; nullptr: none seen
    uint64_t serial_ = 0;
    uint64_t treeVersion_ = 1;
    uint64_t numberedVersion_ = 0;  // tree version the nodes' numbers were made for
    bool hasDead_ = false;
};

/// The active and enabled components of a list, as T; components added while iterating are not visited.
template <class T>
class ComponentRange {
public:
    class Iterator {
    public:
        Iterator(const std::vector<Component*>& list, size_t i, size_t end) : list_(&list), i_(i), end_(end) {
            Skip();
        }
        T& operator*() const { return *ComponentRegistry::Cast<T>((*list_)[i_]); }
        T* operator->() const { return ComponentRegistry::Cast<T>((*list_)[i_]); }
        Iterator& operator++() {
            ++i_;
            Skip();
            return *this;
        }
        bool operator!=(const Iterator& o) const { return i_ != o.i_; }
        bool operator==(const Iterator& o) const { return i_ == o.i_; }

    private:
        void Skip() {
            while (i_ < end_ && !(*list_)[i_]->IsActiveAndEnabled()) ++i_;
        }
        const std::vector<Component*>* list_;
        size_t i_;
        size_t end_;
    };

    explicit ComponentRange(const std::vector<Component*>& list) : list_(list), end_(list.size()) {}
    Iterator begin() const { return Iterator(list_, 0, end_); }
    Iterator end() const { return Iterator(list_, end_, end_); }

private:
    const std::vector<Component*>& list_;
    size_t end_;
};

}  // namespace platform
