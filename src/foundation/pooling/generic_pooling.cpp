/*
 * Hands out pooled copies of templates and takes them back. A request finds or creates the
 * template's pool, takes a waiting element or makes a new copy, then places the node. Each pool
 * has a hash code that new copies store on their element, and that code leads the element back to
 * its pool. The automatic pooler also records what it hands out and periodically decommissions the
 * elements that report themselves free.
 */
#include "foundation/pooling/generic_pooling.h"

#include <algorithm>

#include "platform/core/log.h"

namespace Pooling {

// The interface does not derive from Component, so this casts across to the object's other base.
// The result is null for a null element or one that is not a component.
platform::SceneNode* ElementNode(IGenericPoolElement* element) {
    auto* component = dynamic_cast<platform::Component*>(element);
    return component ? &component->Node() : nullptr;
}

PoolHandle::PoolHandle(IGenericPoolElement* element)
    : element_(element), life_(dynamic_cast<platform::Component*>(element)) {}

void GenericPool::Add(IGenericPoolElement* element) {
    if (!element || !dynamic_cast<platform::Component*>(element)) return;
    // Handles of destroyed elements read as null, so they can be dropped before the check for
    // repeats.
    std::erase_if(AvailableElements, [](const PoolHandle& h) { return !h.Get(); });
    if (std::none_of(AvailableElements.begin(), AvailableElements.end(), [element](const PoolHandle& h) {
            return h.Holds(element);
        }))
        AvailableElements.emplace_back(element);
}

bool GenericPool::HasAvailableElements() const {
    // Dead handles may precede a live one: with a destroyed element first and a live one second
    // this is true, and PoolFirst skips the first.
    return std::any_of(AvailableElements.begin(), AvailableElements.end(), [](const PoolHandle& h) {
        return h.Get() != nullptr;
    });
}

GenericPool* GenericPooler::InstantiatePool(const platform::Template* prefab) {
    // The counter is shared by all poolers, so a code from one pooler matches no pool in another
    // and ReturnToPool ignores it.
    static int nextHash = 1;
    pools_.push_back(std::make_unique<GenericPool>(prefab, nextHash++));
    GenericPool* pool = pools_.back().get();
    PoolerLibrary[prefab] = pool;
    HashReference[pool->GetHashCode()] = pool;
    return pool;
}

void GenericPooler::ReturnToPool(IGenericPoolElement* element, int poolHashRef) {
    auto it = HashReference.find(poolHashRef);
    if (it != HashReference.end()) it->second->Add(element);
}

platform::SceneNode* GenericPooler::Obtain(const platform::Template* prefab) {
    if (!prefab) return nullptr;
    auto it = PoolerLibrary.find(prefab);
    // ObtainElement is virtual, which lets AutoPooler record the element on the same path.
    GenericPool* pool = it != PoolerLibrary.end() ? it->second : InstantiatePool(prefab);
    return ObtainElement(*pool);
}

platform::SceneNode* GenericPooler::Place(platform::SceneNode* node,
                                          const platform::Vec3* position,
                                          const platform::Quat* rotation,
                                          platform::SceneNode* parent,
                                          bool keepWorld,
                                          bool reparent) {
    if (!node) return nullptr;
    // The flag separates "no parent given" from an explicit null parent. Parenting comes before
    // the pose, so the requested position and rotation are what remains.
    if (reparent) node->SetParent(parent, keepWorld);
    if (position) node->SetPosition(*position);
    if (rotation) node->SetRotation(*rotation);
    return node;
}

platform::SceneNode* GenericPooler::ObtainElement(GenericPool& pool) {
    if (pool.HasAvailableElements()) {
        // PoolFirst commissions the element; a newly made copy is not commissioned here.
        IGenericPoolElement* element = pool.PoolFirst<IGenericPoolElement>();
        return ElementNode(element);
    }
    return PlatformInstantiate(pool);
}

platform::SceneNode* GenericPooler::PlatformInstantiate(GenericPool& pool) {
    if (!pool.Prefab) return nullptr;
    platform::SceneNode& copy = GetScene().Instantiate(*pool.Prefab);
    // A copy without an element is still returned, but it has no code to lead it back.
    if (auto* element = copy.GetComponentInChildren<IGenericPoolElement>(true))
        element->SetPoolRef(pool.GetHashCode());
    return &copy;
}

void AutoPooler::Start() {
    Bind(GetScene().EveryFrame().Subscribe([this](const platform::Unit&) {
        if (routineEnded_) return;
        if (!IsActiveAndEnabled()) {
            routineEnded_ = true;  // ends for good, even if enabled again
            return;
        }
        // The timer restarts from zero and drops the overshoot: with a 5 second interval and 2
        // second frames, checks come at 6 and 12 seconds.
        _timer += GetScene().GetTime().deltaTime();
        if (_timer >= MoveBackToPoolEachX) {
            _timer = 0;
            ReturnCheck();
        }
    }));
}

platform::SceneNode* AutoPooler::ObtainElement(GenericPool& pool) {
    if (pool.HasAvailableElements()) {
        IGenericPoolElement* element = pool.PoolFirst<IGenericPoolElement>();
        _nonAvailableElements.emplace_back(element);
        return ElementNode(element);
    }
    return PlatformInstantiate(pool);
}

platform::SceneNode* AutoPooler::PlatformInstantiate(GenericPool& pool) {
    if (!pool.Prefab) return nullptr;
    platform::SceneNode& copy = GetScene().Instantiate(*pool.Prefab);
    auto* element = copy.GetComponentInChildren<IGenericPoolElement>(true);
    if (!element) {
        platform::Log::Line("Unable to find component on generic pool element ", copy.Name());
        return &copy;
    }
    element->SetPoolRef(pool.GetHashCode());
    // Only copies with an element are recorded, so ReturnCheck never sees the others.
    _nonAvailableElements.emplace_back(element);
    return &copy;
}

void AutoPooler::ReturnCheck() {
    // An element destroyed while handed out is forgotten, never asked again.
    std::erase_if(_nonAvailableElements, [](const PoolHandle& h) { return !h.Get(); });
    // Free elements are gathered first because the second loop erases from the list being walked
    // here. Decommission alone does not refill the pool; that happens through ReturnToPool.
    for (const PoolHandle& h : _nonAvailableElements)
        if (h.Get()->IsAvailable()) _cache.push_back(h.Get());
    for (IGenericPoolElement* element : _cache) {
        element->Decommission();
        std::erase_if(_nonAvailableElements, [element](const PoolHandle& h) { return h.Holds(element); });
    }
    _cache.clear();
}

void PoolingExt::Cache() {
    platform::Scene* scene = platform::Scene::Current();
    if (!scene) return;
    std::vector<GenericPooler*> found;
    for (int i = 0; i < scene->RootCount(); ++i)
        scene->GetRoot(i)->GetComponentsInChildren<GenericPooler>(found, true);
    for (GenericPooler* pooler : found) {
        // An AutoPooler is also a GenericPooler, so the search finds both kinds and the narrower
        // one is tested first. A kind that is not found keeps its earlier reference.
        if (auto* autoPooler = scene->As<AutoPooler>(pooler))
            _autoPooler = autoPooler;
        else
            _genericPooler = pooler;
    }
}

}  // namespace Pooling
