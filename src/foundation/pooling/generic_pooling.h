// A pooling framework in which pooled objects implement an element interface and an automatic
// pooler takes back elements that report themselves free. Nothing in the game uses it.
//
// Contents: IGenericPoolElement | GenericPool | GenericPooler | AutoPooler | PoolingExt.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"

namespace Pooling {

/// Implemented by a component of a pooled object.
class IGenericPoolElement {
public:
    virtual ~IGenericPoolElement() = default;
    /// Hash code of the owning pool.
    virtual int PoolRef() const = 0;
    virtual void SetPoolRef(int poolRef) = 0;
    virtual bool IsAvailable() = 0;
    virtual void Commission() = 0;
    virtual void Decommission() = 0;
};

/// The node of an element (elements are components).
platform::SceneNode* ElementNode(IGenericPoolElement* element);

/// An element held by a pool: reads as absent once the element's component is destroyed, so a
/// pool never hands out or decommissions a destroyed object.
class PoolHandle {
public:
    explicit PoolHandle(IGenericPoolElement* element);
    IGenericPoolElement* Get() const { return life_ ? element_ : nullptr; }
    bool Holds(const IGenericPoolElement* element) const { return Get() == element; }

private:
    IGenericPoolElement* element_;
    platform::Ref<platform::Component> life_;
};

class GenericPool {
public:
    GenericPool(const platform::Template* prefab, int hashCode) : Prefab(prefab), hashCode_(hashCode) {}

    const platform::Template* Prefab;
    /// Insertion-ordered and without repeats, so that the first element is well defined.
    std::vector<PoolHandle> AvailableElements;

    /// Whether a live element waits.
    bool HasAvailableElements() const;
    int GetHashCode() const { return hashCode_; }
    /// Adds an element unless it is already there.
    void Add(IGenericPoolElement* element);

    /// Takes the first available element, commissions it and returns it as a T (nullptr if it is not one).
    /// Elements destroyed while waiting are dropped on the way.
    template <class T>
    T* PoolFirst() {
        while (!AvailableElements.empty()) {
            IGenericPoolElement* element = AvailableElements.front().Get();
            AvailableElements.erase(AvailableElements.begin());
            if (!element) continue;
            element->Commission();
            return dynamic_cast<T*>(element);
        }
        return nullptr;
    }

private:
    int hashCode_;
};

class GenericPooler : public platform::Component {
public:
    std::unordered_map<const platform::Template*, GenericPool*> PoolerLibrary;
    std::unordered_map<int, GenericPool*> HashReference;

    /// Creates and registers a pool for the template.
    GenericPool* InstantiatePool(const platform::Template* prefab);
    /// Makes the element available again in the pool with that hash code.
    void ReturnToPool(IGenericPoolElement* element, int poolHashRef);

    // The eight placing forms; a missing pose keeps the copy's own, keepWorld keeps its world pose
    // when parenting.
    template <class T>
    T* InstantiateFromPool(const platform::Template* prefab) {
        return As<T>(Obtain(prefab));
    }
    template <class T>
    T* InstantiateFromPool(const platform::Template* prefab, platform::Vec3 position) {
        return As<T>(Place(Obtain(prefab), &position, nullptr, nullptr, true, false));
    }
    template <class T>
    T* InstantiateFromPool(const platform::Template* prefab, platform::Quat rotation) {
        return As<T>(Place(Obtain(prefab), nullptr, &rotation, nullptr, true, false));
    }
    template <class T>
    T* InstantiateFromPool(const platform::Template* prefab,
                           platform::Vec3 position,
                           platform::Quat rotation) {
        return As<T>(Place(Obtain(prefab), &position, &rotation, nullptr, true, false));
    }
    template <class T>
    T* InstantiateFromPool(const platform::Template* prefab,
                           platform::SceneNode* parent,
                           bool keepWorldPosition = true) {
        return As<T>(Place(Obtain(prefab), nullptr, nullptr, parent, keepWorldPosition, true));
    }
    template <class T>
    T* InstantiateFromPool(const platform::Template* prefab,
                           platform::Vec3 position,
                           platform::Quat rotation,
                           platform::SceneNode* parent,
                           bool keepWorldPosition = true) {
        return As<T>(Place(Obtain(prefab), &position, &rotation, parent, keepWorldPosition, true));
    }
    template <class T>
    T* InstantiateFromPool(const platform::Template* prefab,
                           platform::Vec3 position,
                           platform::SceneNode* parent,
                           bool keepWorldPosition = true) {
        return As<T>(Place(Obtain(prefab), &position, nullptr, parent, keepWorldPosition, true));
    }
    template <class T>
    T* InstantiateFromPool(const platform::Template* prefab,
                           platform::Quat rotation,
                           platform::SceneNode* parent,
                           bool keepWorldPosition = true) {
        return As<T>(Place(Obtain(prefab), nullptr, &rotation, parent, keepWorldPosition, true));
    }

protected:
    /// A node for the pool: a waiting element's, else a new copy's.
    virtual platform::SceneNode* ObtainElement(GenericPool& pool);
    /// A new copy of the pool's template, its element (if any) tied to the pool.
    virtual platform::SceneNode* PlatformInstantiate(GenericPool& pool);

private:
    platform::SceneNode* Obtain(const platform::Template* prefab);
    static platform::SceneNode* Place(platform::SceneNode* node,
                                      const platform::Vec3* position,
                                      const platform::Quat* rotation,
                                      platform::SceneNode* parent,
                                      bool keepWorld,
                                      bool reparent);
    template <class T>
    static T* As(platform::SceneNode* node) {
        return node ? node->GetComponentInChildren<T>(true) : nullptr;
    }

    std::vector<std::unique_ptr<GenericPool>> pools_;
};

class AutoPooler : public GenericPooler {
public:
    /// Described in the editor as a special template for audio objects; not read.
    const platform::Template* AudioObjectPrefab = nullptr;
    /// Editor hint: "Pool performs a check each X seconds and moves back. In seconds."
    float MoveBackToPoolEachX = 5;

    /// Elements handed out and not yet taken back.
    const std::vector<PoolHandle>& NonAvailableElements() const { return _nonAvailableElements; }

protected:
    void Start() override;
    platform::SceneNode* ObtainElement(GenericPool& pool) override;
    platform::SceneNode* PlatformInstantiate(GenericPool& pool) override;

private:
    /// Decommissions every handed-out element that reports itself available.
    void ReturnCheck();

    float _timer = 0;
    std::vector<IGenericPoolElement*> _cache;
    std::vector<PoolHandle> _nonAvailableElements;
    bool routineEnded_ = false;
};

class PoolingExt {
public:
    static GenericPooler* GenericPoolerInstance() { return _genericPooler.Get(); }
    static AutoPooler* AutoPoolerInstance() { return _autoPooler.Get(); }

    /// Finds the scene's poolers: the last AutoPooler and the last other GenericPooler win.
    static void Cache();

    template <class T, class... Args>
    static T* Pool(const platform::Template* prefab, Args&&... args) {
        return _genericPooler->InstantiateFromPool<T>(prefab, std::forward<Args>(args)...);
    }
    template <class T, class... Args>
    static T* AutoPool(const platform::Template* prefab, Args&&... args) {
        return _autoPooler->InstantiateFromPool<T>(prefab, std::forward<Args>(args)...);
    }
    static void ReturnToPool(IGenericPoolElement* element) {
        _genericPooler->ReturnToPool(element, element->PoolRef());
    }
    static void ReturnToAutoPool(IGenericPoolElement* element) {
        _autoPooler->ReturnToPool(element, element->PoolRef());
    }

private:
    static inline platform::Ref<AutoPooler> _autoPooler;
    static inline platform::Ref<GenericPooler> _genericPooler;
};

}  // namespace Pooling
