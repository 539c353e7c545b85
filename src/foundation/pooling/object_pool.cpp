#include "foundation/pooling/object_pool.h"

#include "platform/core/scene.h"

ObjectPool* ObjectPool::instance() {
    if (ObjectPool* pool = _instance.Get()) return pool;
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    ObjectPool* pool = scene->FindFirst<ObjectPool>();
    if (!pool) {
        SceneNode& node = scene->CreateNode("ObjectPool");
        pool = node.AddComponent<ObjectPool>();
    }
    _instance = pool;
    return pool;
}

void ObjectPool::Awake() {
    _instance = this;
    if (startupPoolMode == StartupPoolMode::OnCreation) CreateStartupPools();
}

void ObjectPool::Start() {
    if (startupPoolMode == StartupPoolMode::OnFirstFrame) CreateStartupPools();
}

void ObjectPool::CreateStartupPools() {
    ObjectPool* pool = instance();
    if (pool->startupPoolsCreated) return;
    pool->startupPoolsCreated = true;
    for (const StartupPool& entry : pool->startupPools) CreatePool(entry.prefab, entry.size);
}

void ObjectPool::CreatePool(const Template* prefab, int initialPoolSize) {
    ObjectPool* pool = instance();
    if (!prefab || pool->pooledObjects.count(prefab)) return;
    auto& list = pool->pooledObjects[prefab];
    while (static_cast<int>(list.size()) < initialPoolSize) {
        SceneNode& copy = pool->GetScene().Instantiate(*prefab, &pool->Node());
        list.emplace_back(&copy);
        copy.SetActive(false);
    }
}

SceneNode* ObjectPool::SpawnHere(const Template* prefab, SceneNode* parent, Vec3 position, Quat rotation) {
    auto place = [&](SceneNode& node) {
        node.SetParent(parent);
        node.SetLocalPosition(position);
        node.SetLocalRotation(rotation);
    };
    auto it = pooledObjects.find(prefab);
    if (it == pooledObjects.end()) {
        SceneNode& copy = GetScene().Instantiate(*prefab);
        place(copy);
        return &copy;
    }
    auto& list = it->second;
    SceneNode* found = nullptr;
    while (!list.empty() && !found) {
        found = list.front().Get();  // a copy destroyed while waiting is dropped
        list.erase(list.begin());
    }
    if (found) {
        place(*found);
        found->SetActive(true);
    } else {
        found = &GetScene().Instantiate(*prefab);
        place(*found);
    }
    spawnedObjects[found] = Spawned{Ref<SceneNode>(found), prefab};
    return found;
}

SceneNode* ObjectPool::Spawn(const Template* prefab, SceneNode* parent, Vec3 position, Quat rotation) {
    return instance()->SpawnHere(prefab, parent, position, rotation);
}
SceneNode* ObjectPool::Spawn(const Template* prefab, SceneNode* parent, Vec3 position) {
    return Spawn(prefab, parent, position, Quat(1, 0, 0, 0));
}
SceneNode* ObjectPool::Spawn(const Template* prefab, SceneNode* parent) {
    return Spawn(prefab, parent, Vec3(0), Quat(1, 0, 0, 0));
}
SceneNode* ObjectPool::Spawn(const Template* prefab, Vec3 position, Quat rotation) {
    return Spawn(prefab, nullptr, position, rotation);
}
SceneNode* ObjectPool::Spawn(const Template* prefab, Vec3 position) {
    return Spawn(prefab, nullptr, position, Quat(1, 0, 0, 0));
}
SceneNode* ObjectPool::Spawn(const Template* prefab) {
    return Spawn(prefab, nullptr, Vec3(0), Quat(1, 0, 0, 0));
}

void ObjectPool::RecycleHere(SceneNode* object, const Template* prefab) {
    pooledObjects[prefab].emplace_back(object);
    spawnedObjects.erase(object);
    object->SetParent(&Node());
    object->SetActive(false);
}

void ObjectPool::Recycle(SceneNode* object) {
    ObjectPool* pool = instance();
    auto it = pool->spawnedObjects.find(object);
    if (it != pool->spawnedObjects.end())
        pool->RecycleHere(object, it->second.prefab);
    else
        pool->GetScene().Destroy(object);
}

void ObjectPool::Recycle(SceneNode* object, const Template* prefab) {
    instance()->RecycleHere(object, prefab);
}

void ObjectPool::RecycleAllHere(std::optional<const Template*> prefab) {
    tempList.clear();
    for (auto it = spawnedObjects.begin(); it != spawnedObjects.end();) {
        if (!it->second.node) {
            it = spawnedObjects.erase(it);  // destroyed while out of the pool
            continue;
        }
        if (!prefab || it->second.prefab == *prefab) tempList.push_back(it->second.node.Get());
        ++it;
    }
    for (SceneNode* object : tempList) Recycle(object);
    tempList.clear();
}

void ObjectPool::RecycleAll(const Template* prefab) {
    instance()->RecycleAllHere(prefab);
}

void ObjectPool::RecycleAll() {
    instance()->RecycleAllHere(std::nullopt);
}

bool ObjectPool::IsSpawned(const SceneNode* object) {
    return instance()->spawnedObjects.count(object) > 0;
}

int ObjectPool::CountPooled(const Template* prefab) {
    const ObjectPool* pool = instance();
    auto it = pool->pooledObjects.find(prefab);
    return it == pool->pooledObjects.end() ? 0 : static_cast<int>(it->second.size());
}

int ObjectPool::CountSpawned(const Template* prefab) {
    int n = 0;
    for (const auto& [node, spawned] : instance()->spawnedObjects) n += spawned.prefab == prefab ? 1 : 0;
    return n;
}

int ObjectPool::CountAllPooled() {
    int n = 0;
    for (const auto& [prefab, list] : instance()->pooledObjects) n += static_cast<int>(list.size());
    return n;
}

std::vector<SceneNode*>& ObjectPool::GetPooled(const Template* prefab,
                                               std::vector<SceneNode*>& list,
                                               bool appendList) {
    if (!appendList) list.clear();
    const ObjectPool* pool = instance();
    auto it = pool->pooledObjects.find(prefab);
    if (it != pool->pooledObjects.end())
        for (const Ref<SceneNode>& node : it->second)
            if (node) list.push_back(node.Get());
    return list;
}

std::vector<SceneNode*>& ObjectPool::GetSpawned(const Template* prefab,
                                                std::vector<SceneNode*>& list,
                                                bool appendList) {
    if (!appendList) list.clear();
    for (const auto& [key, spawned] : instance()->spawnedObjects)
        if (spawned.prefab == prefab && spawned.node) list.push_back(spawned.node.Get());
    return list;
}

void ObjectPool::DestroyPooled(const Template* prefab) {
    ObjectPool* pool = instance();
    auto it = pool->pooledObjects.find(prefab);
    if (it == pool->pooledObjects.end()) return;
    for (const Ref<SceneNode>& node : it->second)
        if (SceneNode* n = node.Get()) pool->GetScene().Destroy(n);
    it->second.clear();
}

void ObjectPool::DestroyAll(const Template* prefab) {
    RecycleAll(prefab);
    DestroyPooled(prefab);
}
