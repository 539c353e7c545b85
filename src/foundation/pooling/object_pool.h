// Keeps inactive copies of templates and hands them out again instead of creating new ones.
// The game itself spawns nothing through it; a pool placed in the scene builds its startup pools.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

struct Template;
class SceneNode;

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
    const Template* prefab = nullptr;
};

class ObjectPool : public Component {
public:
    StartupPoolMode startupPoolMode = StartupPoolMode::OnCreation;
    std::vector<StartupPool> startupPools;

    /// The cached pool; else the scene's first active one; else a new node "ObjectPool" with one.
    static ObjectPool* instance();

    /// Builds the startup pools once.
    static void CreateStartupPools();
    /// Registers a pool with that many inactive copies; an absent template or an existing pool is ignored.
    static void CreatePool(const Template* prefab, int initialPoolSize);

    /// A waiting copy (or a new one when the pool is empty) under the parent at the local pose.
    /// Without a pool the copy is new and not recorded, so Recycle destroys it.
    static SceneNode* Spawn(const Template* prefab, SceneNode* parent, Vec3 position, Quat rotation);
    static SceneNode* Spawn(const Template* prefab, SceneNode* parent, Vec3 position);
    static SceneNode* Spawn(const Template* prefab, SceneNode* parent);
    static SceneNode* Spawn(const Template* prefab, Vec3 position, Quat rotation);
    static SceneNode* Spawn(const Template* prefab, Vec3 position);
    static SceneNode* Spawn(const Template* prefab);

    /// Back to its pool if it was spawned from one, else destroyed.
    static void Recycle(SceneNode* object);
    static void Recycle(SceneNode* object, const Template* prefab);
    static void RecycleAll(const Template* prefab);
    static void RecycleAll();

    static bool IsSpawned(const SceneNode* object);
    static int CountPooled(const Template* prefab);
    static int CountSpawned(const Template* prefab);
    static int CountAllPooled();
    /// Fills the list (cleared first unless appendList) with the template's waiting copies.
    static std::vector<SceneNode*>& GetPooled(const Template* prefab,
                                              std::vector<SceneNode*>& list,
                                              bool appendList);
    /// Fills the list (cleared first unless appendList) with the template's spawned copies.
    static std::vector<SceneNode*>& GetSpawned(const Template* prefab,
                                               std::vector<SceneNode*>& list,
                                               bool appendList);
    /// Destroys the template's waiting copies.
    static void DestroyPooled(const Template* prefab);
    /// Recycles every spawned copy of the template, then destroys all waiting ones.
    static void DestroyAll(const Template* prefab);

protected:
    void Awake() override;
    void Start() override;

private:
    struct Spawned {
        Ref<SceneNode> node;
        const Template* prefab;
    };

    SceneNode* SpawnHere(const Template* prefab, SceneNode* parent, Vec3 position, Quat rotation);
    void RecycleHere(SceneNode* object, const Template* prefab);
    void RecycleAllHere(std::optional<const Template*> prefab);

    static inline Ref<ObjectPool> _instance;
    static inline std::vector<SceneNode*> tempList;

    std::unordered_map<const Template*, std::vector<Ref<SceneNode>>> pooledObjects;
    std::unordered_map<const SceneNode*, Spawned> spawnedObjects;
    bool startupPoolsCreated = false;
};
