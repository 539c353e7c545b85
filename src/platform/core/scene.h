// The scene: owns the nodes, runs the lifecycle callbacks and the frame.
//
// Frame order (Tick): time; input latch; first-frame callbacks of components
// created since the last frame; updates; tween step; physics steps with their
// contact callbacks; late updates; end-of-frame destroys.
//
// A paused scene's frame latches input and runs only the components marked runsWhilePaused
// (first frame, update, late update) and the end-of-frame destroys: no game time passes, no
// tween steps, no physics, so the game stands exactly where it stopped.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_registry.h"
#include "platform/core/ref.h"
#include "platform/core/scene_node.h"
#include "platform/core/subject.h"
#include "platform/core/template.h"
#include "platform/core/time.h"
#include "platform/graphics/screen_capture.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/storage/preference_store.h"
#include "platform/tween/tween_engine.h"

namespace platform {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The loaded scene: the latest one created and not yet destroyed.
    static Scene* Current();

    /// Runs one frame.
    void Tick();

    // Nodes
    SceneNode& CreateNode(std::string name, SceneNode* parent = nullptr);
    /// Copies a template under a parent; the pose, when given, is in world space.
    SceneNode& Instantiate(const Template& t,
                           SceneNode* parent = nullptr,
                           std::optional<Vec3> position = {},
                           std::optional<Quat> rotation = {});
    /// Destroys a node, its children and components now: they read as absent at once.
    void Destroy(SceneNode* node);
    /// Destroys a node at the end of this frame.
    void DestroyAtEndOfFrame(SceneNode* node);
    /// Destroys one component now.
    void DestroyComponent(Component* component);

    int RootCount() const;
    SceneNode* GetRoot(int index) const;

    // Typed registries (see component_registry.h). T may be any class a component may be,
    // an interface beside Component included.
    /// The active and enabled components of type T, in creation order.
    template <class T>
    ComponentRange<T> Each() const {
        return ComponentRange<T>(registry_.Members(registry_.KindOf<T>()));
    }
    /// The same in tree order: the order a depth-first walk of the scene meets them.
    template <class T>
    ComponentRange<T> EachInTreeOrder() const {
        return ComponentRange<T>(registry_.MembersInTreeOrder(registry_.KindOf<T>()));
    }
    /// The first active and enabled component of type T, in creation order.
    template <class T>
    T* First() const {
        for (T& t : Each<T>()) return &t;
        return nullptr;
    }
    /// A component as a T, or nullptr when it is of another type.
    template <class T>
    T* As(Component* c) const {
        return registry_.As<T>(c);
    }

    // Facilities
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    const Clock& GetClock() const { return clock_; }
    Input& GetInput() { return input_; }
    TweenEngine& Tweens() { return *tweens_; }
    PhysicsWorld& Physics() { return *physics_; }
    TemplateRegistry& Templates() { return templates_; }
    /// The folder of this game's files (save, bests, preferences, analytics); when none was
    /// set, Storage::DefaultDataFolder().
    std::filesystem::path DataFolder() const;
    /// Sets it (the --data-dir option); an empty path restores the default.
    void SetDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }
    /// This game's preferences; the session opens their file in the data folder.
    PreferenceStore& Preferences() { return preferences_; }
    const PreferenceStore& Preferences() const { return preferences_; }
    /// Where a screenshot the game asks for goes; the windowed app installs the writer.
    ScreenCapture& Capture() { return capture_; }
    /// Fires once per frame, after the updates; subscriptions are usually bound to a component.
    Subject<Unit>& EveryFrame() { return everyFrame_; }

    /// Starts a new epoch of node pose versions; call just before reading them (see
    /// SceneNode::PoseVersion). 0 is never a version, so a reader may start from it.
    void NewPoseEpoch() { ++poseEpoch_; }
    /// Changes whenever a node moves to another parent (not when one is made or destroyed).
    uint64_t ParentingVersion() const { return parentingVersion_; }

    /// False while the scene is being edited; the game always plays.
    bool isPlaying = true;
    /// Set and cleared by the game (its pause screen); see the frame order above.
    bool paused = false;

    /// Asks the app to end the run after this frame.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    friend class SceneNode;
    friend class Component;

    void Register(Component* c, size_t classKey);
    void RunAwake(Component* c);
    void RunEnable(Component* c);
    void RunDisable(Component* c);
    void ActivationChanged(SceneNode& node, bool nowActive);
    void DestroyTree(SceneNode& node);
    void DestroyComponentNow(Component& c);
    void Compact();
    void TickPaused();
    void EndFrame();

    std::vector<Component*> components_;               // creation order; nullptr where destroyed
    mutable ComponentRegistry registry_{components_};  // filled as the lists are asked for
    std::unique_ptr<SceneNode> root_;
    // Per phase, the components that may have the callback, in creation order; nullptr where
    // destroyed or found to have none.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;
    std::vector<Component*> pendingAwake_;
    int instantiateDepth_ = 0;
    std::vector<Ref<SceneNode>> endOfFrameDestroys_;
    std::vector<std::unique_ptr<SceneNode>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    bool hasHoles_ = false;
    uint64_t poseEpoch_ = 1;
    uint64_t parentingVersion_ = 0;

    Time time_;
    Clock clock_{time_};
    Input input_;
    std::unique_ptr<TweenEngine> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    TemplateRegistry templates_;
    Subject<Unit> everyFrame_;
    ScreenCapture capture_;
    std::filesystem::path dataFolder_;
    PreferenceStore preferences_;
    bool quitRequested_ = false;
};

}  // namespace platform
