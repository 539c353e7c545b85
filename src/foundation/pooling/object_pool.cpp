/*
 * Reuses copies of templates through two maps: waiting copies listed by template, and spawned
 * copies keyed by node. The static calls reach one shared pool through instance(); Spawn moves a
 * copy from the first map to the second and Recycle moves it back. Only templates with a list are
 * tracked, so CreatePool, or a Recycle that names the template, has to come before Spawn for a
 * copy to be reused.
 */
#include "foundation/pooling/object_pool.h"

#include "platform/core/scene.h"

// Gives null when there is no current scene. The other static calls use the result directly, so
// they need a scene.
ObjectPool* ObjectPool::instance() {
    if (ObjectPool* pool = _instance.Get()) return pool;
    platform::Scene* scene = platform::Scene::Current();
    if (!scene) return nullptr;
    ObjectPool* pool = scene->First<ObjectPool>();
    if (!pool) {
        platform::SceneNode& node = scene->CreateNode("ObjectPool");
        pool = node.AddComponent<ObjectPool>();
    }
    _instance = pool;
    return pool;
}

void ObjectPool::Awake() {
    // Set before building, because CreateStartupPools works on whatever instance() returns.
    _instance = this;
    if (startupPoolMode == StartupPoolMode::OnCreation) CreateStartupPools();
}

void ObjectPool::Start() {
    if (startupPoolMode == StartupPoolMode::OnFirstFrame) CreateStartupPools();
}

void ObjectPool::CreateStartupPools() {
    ObjectPool* pool = instance();
    if (pool->startupPoolsCreated) return;
    // Set before the loop, so a call made while copies are being created returns at once.
    pool->startupPoolsCreated = true;
    // Sizes of repeated templates do not add up: entries of 3 and then 5 for one template give 3
    // copies, as CreatePool ignores the second.
    for (const StartupPool& entry : pool->startupPools) CreatePool(entry.prefab, entry.size);
}

void ObjectPool::CreatePool(const platform::Template* prefab, int initialPoolSize) {
    ObjectPool* pool = instance();
    if (!prefab || pool->pooledObjects.count(prefab)) return;
    // This registers the template even for size 0, so its later spawns are recorded and can be
    // recycled. The reference stays valid if other templates are added to the map meanwhile.
    auto& list = pool->pooledObjects[prefab];
    while (static_cast<int>(list.size()) < initialPoolSize) {
        platform::SceneNode& copy = pool->GetScene().Instantiate(*prefab, &pool->Node());
        list.emplace_back(&copy);
        copy.SetActive(false);
    }
}

platform::SceneNode* ObjectPool::SpawnHere(const platform::Template* prefab,
                                           platform::SceneNode* parent,
                                           platform::Vec3 position,
                                           platform::Quat rotation) {
    auto place = [&](platform::SceneNode& node) {
        // The parent comes first because the pose is local to it.
        node.SetParent(parent);
        node.SetLocalPosition(position);
        node.SetLocalRotation(rotation);
    };
    auto it = pooledObjects.find(prefab);
    if (it == pooledObjects.end()) {
        platform::SceneNode& copy = GetScene().Instantiate(*prefab);
        place(copy);
        return &copy;
    }
    auto& list = it->second;
    platform::SceneNode* found = nullptr;
    // The oldest copy goes out first. With a destroyed copy, A and B waiting, the first is
    // dropped, A is returned and B stays.
    while (!list.empty() && !found) {
        found = list.front().Get();  // a copy destroyed while waiting is dropped
        list.erase(list.begin());
    }
    if (found) {
        // The copy is placed while still inactive, so code that runs on activation sees its final
        // parent and pose.
        place(*found);
        found->SetActive(true);
    } else {
        found = &GetScene().Instantiate(*prefab);
        place(*found);
    }
    // The key is a bare address, so assignment also replaces a stale entry left by a destroyed
    // node at that address. The Ref tells whether the node still lives.
    spawnedObjects[found] = Spawned{platform::Ref<platform::SceneNode>(found), prefab};
    return found;
}

platform::SceneNode* ObjectPool::Spawn(const platform::Template* prefab,
                                       platform::SceneNode* parent,
                                       platform::Vec3 position,
                                       platform::Quat rotation) {
    return instance()->SpawnHere(prefab, parent, position, rotation);
}
// The shorter forms fill in a null parent or a zero position and end in the four-argument form.
platform::SceneNode* ObjectPool::Spawn(const platform::Template* prefab,
                                       platform::SceneNode* parent,
                                       platform::Vec3 position) {
    return Spawn(prefab, parent, position, platform::Quat(1, 0, 0, 0));
}
platform::SceneNode* ObjectPool::Spawn(const platform::Template* prefab, platform::SceneNode* parent) {
    return Spawn(prefab, parent, platform::Vec3(0), platform::Quat(1, 0, 0, 0));
}
platform::SceneNode* ObjectPool::Spawn(const platform::Template* prefab,
                                       platform::Vec3 position,
                                       platform::Quat rotation) {
    return Spawn(prefab, nullptr, position, rotation);
}
platform::SceneNode* ObjectPool::Spawn(const platform::Template* prefab, platform::Vec3 position) {
    return Spawn(prefab, nullptr, position, platform::Quat(1, 0, 0, 0));
}
platform::SceneNode* ObjectPool::Spawn(const platform::Template* prefab) {
    return Spawn(prefab, nullptr, platform::Vec3(0), platform::Quat(1, 0, 0, 0));
}

void ObjectPool::RecycleHere(platform::SceneNode* object, const platform::Template* prefab) {
    // Creates the list if the template had none, which registers it for later spawns. Repeats are
    // not checked, so the object must not be waiting already.
    pooledObjects[prefab].emplace_back(object);
    // The prefab pointer was passed by value, so it outlives the entry Recycle read it from. Both
    // maps are updated before deactivation, so code run by it finds the object pooled.
    spawnedObjects.erase(object);
    object->SetParent(&Node());
    object->SetActive(false);
}

void ObjectPool::Recycle(platform::SceneNode* object) {
    ObjectPool* pool = instance();
    auto it = pool->spawnedObjects.find(object);
    if (it != pool->spawnedObjects.end())
        pool->RecycleHere(object, it->second.prefab);
    else
        pool->GetScene().Destroy(object);
}

void ObjectPool::Recycle(platform::SceneNode* object, const platform::Template* prefab) {
    instance()->RecycleHere(object, prefab);
}

void ObjectPool::RecycleAllHere(std::optional<const platform::Template*> prefab) {
    // An absent optional selects every template, which differs from one that holds a null pointer.
    tempList.clear();
    for (auto it = spawnedObjects.begin(); it != spawnedObjects.end();) {
        if (!it->second.node) {
            it = spawnedObjects.erase(it);  // destroyed while out of the pool
            continue;
        }
        if (!prefab || it->second.prefab == *prefab) tempList.push_back(it->second.node.Get());
        ++it;
    }
    // Recycle erases from spawnedObjects, so it runs on this separate list after the walk over the
    // map has ended.
    for (platform::SceneNode* object : tempList) Recycle(object);
    tempList.clear();
}

void ObjectPool::RecycleAll(const platform::Template* prefab) {
    instance()->RecycleAllHere(prefab);
}

void ObjectPool::RecycleAll() {
    instance()->RecycleAllHere(std::nullopt);
}

bool ObjectPool::IsSpawned(const platform::SceneNode* object) {
    return instance()->spawnedObjects.count(object) > 0;
}

int ObjectPool::CountPooled(const platform::Template* prefab) {
    const ObjectPool* pool = instance();
    auto it = pool->pooledObjects.find(prefab);
    // Counts entries, including copies destroyed while waiting, whereas GetPooled leaves those
    // out: 3 entries with 1 destroyed give 3 here and 2 there.
    return it == pool->pooledObjects.end() ? 0 : static_cast<int>(it->second.size());
}

int ObjectPool::CountSpawned(const platform::Template* prefab) {
    int n = 0;
    // Entries of destroyed copies count too, until RecycleAllHere removes them.
    for (const auto& [node, spawned] : instance()->spawnedObjects) n += spawned.prefab == prefab ? 1 : 0;
    return n;
}

int ObjectPool::CountAllPooled() {
    int n = 0;
    for (const auto& [prefab, list] : instance()->pooledObjects) n += static_cast<int>(list.size());
    return n;
}

std::vector<platform::SceneNode*>& ObjectPool::GetPooled(const platform::Template* prefab,
                                                         std::vector<platform::SceneNode*>& list,
                                                         bool appendList) {
    // With appendList the caller can gather several templates in one list, as nothing already
    // there is touched.
    if (!appendList) list.clear();
    const ObjectPool* pool = instance();
    auto it = pool->pooledObjects.find(prefab);
    if (it != pool->pooledObjects.end())
        for (const platform::Ref<platform::SceneNode>& node : it->second)
            if (node) list.push_back(node.Get());
    return list;
}

std::vector<platform::SceneNode*>& ObjectPool::GetSpawned(const platform::Template* prefab,
                                                          std::vector<platform::SceneNode*>& list,
                                                          bool appendList) {
    if (!appendList) list.clear();
    // The map is unordered, so callers cannot rely on the order of the result.
    for (const auto& [key, spawned] : instance()->spawnedObjects)
        if (spawned.prefab == prefab && spawned.node) list.push_back(spawned.node.Get());
    return list;
}

void ObjectPool::DestroyPooled(const platform::Template* prefab) {
    ObjectPool* pool = instance();
    auto it = pool->pooledObjects.find(prefab);
    if (it == pool->pooledObjects.end()) return;
    for (const platform::Ref<platform::SceneNode>& node : it->second)
        if (platform::SceneNode* n = node.Get()) pool->GetScene().Destroy(n);
    // The empty list stays in the map, so the template remains registered and its next spawn is a
    // new, recorded copy.
    it->second.clear();
}

void ObjectPool::DestroyAll(const platform::Template* prefab) {
    // Recycling first puts the spawned copies among the waiting ones: 2 out and 3 waiting make 5
    // to destroy. In the other order those 2 would survive in the pool.
    RecycleAll(prefab);
    DestroyPooled(prefab);
}
