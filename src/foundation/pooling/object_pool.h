// Keeps inactive copies of templates and hands them out again instead of creating new ones.
// The game itself spawns nothing through it; a pool placed in the scene builds its startup pools.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {
struct Template;
class SceneNode;
}  // namespace platform

enum class StartupPoolMode {
    /// Build the startup pools in the creation callback.
    OnCreation = 0,
    /// Build them in the first-frame callback.
    OnFirstFrame = 1,
    /// Only through CreateStartupPools.
    CallManually = 2,
};

struct StartupPool {
    int size = 0;
    const platform::Template* prefab = nullptr;
};

class ObjectPool : public platform::Component {
public:
    StartupPoolMode startupPoolMode = StartupPoolMode::OnCreation;
    std::vector<StartupPool> startupPools;

    /// The cached pool; else the scene's first active one; else a new node "ObjectPool" with one.
    static ObjectPool* instance();

    /// Builds the startup pools once.
    static void CreateStartupPools();
    /// Registers a pool with that many inactive copies; an absent template or an existing pool is ignored.
    static void CreatePool(const platform::Template* prefab, int initialPoolSize);

    /// A waiting copy (or a new one when the pool is empty) under the parent at the local pose.
    /// Without a pool the copy is new and not recorded, so Recycle destroys it.
    static platform::SceneNode* Spawn(const platform::Template* prefab,
                                      platform::SceneNode* parent,
                                      platform::Vec3 position,
                                      platform::Quat rotation);
    static platform::SceneNode* Spawn(const platform::Template* prefab,
                                      platform::SceneNode* parent,
                                      platform::Vec3 position);
    static platform::SceneNode* Spawn(const platform::Template* prefab, platform::SceneNode* parent);
    static platform::SceneNode* Spawn(const platform::Template* prefab,
                                      platform::Vec3 position,
                                      platform::Quat rotation);
    static platform::SceneNode* Spawn(const platform::Template* prefab, platform::Vec3 position);
    static platform::SceneNode* Spawn(const platform::Template* prefab);

    /// Back to its pool if it was spawned from one, else destroyed.
    static void Recycle(platform::SceneNode* object);
    static void Recycle(platform::SceneNode* object, const platform::Template* prefab);
    static void RecycleAll(const platform::Template* prefab);
    static void RecycleAll();

    static bool IsSpawned(const platform::SceneNode* object);
    static int CountPooled(const platform::Template* prefab);
    static int CountSpawned(const platform::Template* prefab);
    static int CountAllPooled();
    /// Fills the list (cleared first unless appendList) with the template's waiting copies.
    static std::vector<platform::SceneNode*>& GetPooled(const platform::Template* prefab,
                                                        std::vector<platform::SceneNode*>& list,
                                                        bool appendList);
    /// Fills the list (cleared first unless appendList) with the template's spawned copies.
    static std::vector<platform::SceneNode*>& GetSpawned(const platform::Template* prefab,
                                                         std::vector<platform::SceneNode*>& list,
                                                         bool appendList);
    /// Destroys the template's waiting copies.
    static void DestroyPooled(const platform::Template* prefab);
    /// Recycles every spawned copy of the template, then destroys all waiting ones.
    static void DestroyAll(const platform::Template* prefab);

protected:
    void Awake() override;
    void Start() override;

private:
    struct Spawned {
        platform::Ref<platform::SceneNode> node;
        const platform::Template* prefab;
    };

    platform::SceneNode* SpawnHere(const platform::Template* prefab,
                                   platform::SceneNode* parent,
                                   platform::Vec3 position,
                                   platform::Quat rotation);
    void RecycleHere(platform::SceneNode* object, const platform::Template* prefab);
    void RecycleAllHere(std::optional<const platform::Template*> prefab);

    static inline platform::Ref<ObjectPool> _instance;
    static inline std::vector<platform::SceneNode*> tempList;

    std::unordered_map<const platform::Template*, std::vector<platform::Ref<platform::SceneNode>>>
        pooledObjects;
    std::unordered_map<const platform::SceneNode*, Spawned> spawnedObjects;
    bool startupPoolsCreated = false;
};
