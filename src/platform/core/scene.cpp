/*
 * Carries components through their lifecycle, frame by frame. Register puts a new component in the
 * update lists and awakens it, or leaves that to the outermost Instantiate; RunAwake queues it for
 * Start, and a tick starts it before updating it. Destruction runs the callbacks at once but
 * leaves nullptr in the lists and moves the owned object to a graveyard, so loops in progress keep
 * valid indices and pointers. EndFrame closes the holes, then frees the graveyards.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/check.h"
#include "platform/storage/storage.h"

namespace platform {

namespace {
Scene* currentScene = nullptr;
}

Scene* Scene::Current() {
    return currentScene;
}

Scene::Scene()
    : root_(new SceneNode(*this, registry_, "<root>")),
      tweens_(std::make_unique<TweenEngine>()),
      physics_(std::make_unique<PhysicsWorld>(*this)) {
    registry_.SetRoot(*root_);
    components_.reserve(256);
    updaters_.reserve(256);
    lateUpdaters_.reserve(256);
    pendingStart_.reserve(64);
    startBatch_.reserve(64);
    endOfFrameDestroys_.reserve(16);
    currentScene = this;
}

Scene::~Scene() {
    // Nothing starts any more; cleared first, each destroyed component need not be looked up in them.
    pendingStart_.clear();
    startBatch_.clear();
    // Run every destroy callback while the facilities still exist.
    while (root_->ChildCount() > 0) Destroy(root_->GetChild(root_->ChildCount() - 1));
    registry_.Compact();
    graveyard_.clear();
    componentGraveyard_.clear();
    tweens_.reset();
    physics_.reset();
    // A scene created later may have taken the pointer; it stays current when this one goes.
    if (currentScene == this) currentScene = nullptr;
}

void Scene::Tick() {
    if (paused) {
        TickPaused();
        return;
    }
    time_.BeginFrame();
    input_.Latch();

    // Swapping fixes this frame's batch: a component awoken by a Start goes to pendingStart_ and
    // starts next frame. One destroyed by an earlier Start has become nullptr in startBatch_.
    std::swap(pendingStart_, startBatch_);
    for (size_t i = 0; i < startBatch_.size(); ++i) {
        Component* c = startBatch_[i];
        if (!c) continue;
        if (c->IsActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        } else {
            pendingStart_.push_back(c);  // waits until it is enabled
        }
    }
    startBatch_.clear();

    // The count is taken up front, so components added by an Update wait for the next frame;
    // indexing stays valid when they make the vector reallocate.
    for (size_t i = 0, n = updaters_.size(); i < n; ++i) {
        Component* c = updaters_[i];
        if (!c || !c->started_ || !c->IsActiveAndEnabled()) continue;
        c->Update();
        // A set noUpdate_ retires the component from this list. The slot is compared because an
        // Update that destroyed its own component has already emptied it.
        if (c->noUpdate_ && updaters_[i] == c) {
            updaters_[i] = nullptr;
            hasHoles_ = true;
        }
    }
    everyFrame_.Fire(Unit{});

    tweens_->Step(time_.deltaTime(), time_.unscaledDeltaTime);
    physics_->Advance(time_.deltaTime());

    for (size_t i = 0, n = lateUpdaters_.size(); i < n; ++i) {
        Component* c = lateUpdaters_[i];
        if (!c || !c->started_ || !c->IsActiveAndEnabled()) continue;
        c->LateUpdate();
        if (c->noLateUpdate_ && lateUpdaters_[i] == c) {
            lateUpdaters_[i] = nullptr;
            hasHoles_ = true;
        }
    }
    EndFrame();
}

void Scene::TickPaused() {
    time_.BeginPausedFrame();
    input_.Latch();
    std::swap(pendingStart_, startBatch_);
    for (size_t i = 0; i < startBatch_.size(); ++i) {
        Component* c = startBatch_[i];
        if (!c) continue;
        if (c->runsWhilePaused && c->IsActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        } else {
            pendingStart_.push_back(c);  // starts with the game
        }
    }
    startBatch_.clear();
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->runsWhilePaused && c->started_ && c->IsActiveAndEnabled()) c->Update();
    }
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->runsWhilePaused && c->started_ && c->IsActiveAndEnabled()) c->LateUpdate();
    }
    EndFrame();
}

void Scene::EndFrame() {
    // The size is read on each pass, so a node queued by a destroy callback goes in this same
    // frame. One queued twice, or already gone with its parent, reads as nullptr.
    for (size_t i = 0; i < endOfFrameDestroys_.size(); ++i)
        if (SceneNode* node = endOfFrameDestroys_[i].Get()) Destroy(node);
    endOfFrameDestroys_.clear();
    Compact();  // before the graveyards go: the registry's lists still hold the destroyed
    graveyard_.clear();
    componentGraveyard_.clear();
}

SceneNode& Scene::CreateNode(std::string name, SceneNode* parent) {
    TABLEFOOT_ASSERT(!parent || (parent->scene_ == this && parent->IsAlive()),
                     "a new node's parent is a live node of this scene");
    SceneNode* target = parent ? parent : root_.get();
    auto node = std::unique_ptr<SceneNode>(new SceneNode(*this, registry_, std::move(name)));
    node->parent_ = target;
    node->activeInHierarchy_ = target->activeInHierarchy_;
    // Starting at the current epoch, which is never 0, makes a new node read as changed to a
    // reader that starts from 0.
    node->poseVersion_ = poseEpoch_;
    SceneNode& ref = *node;
    target->children_.push_back(std::move(node));
    return ref;
}

SceneNode& Scene::Instantiate(const Template& t,
                              SceneNode* parent,
                              std::optional<Vec3> position,
                              std::optional<Quat> rotation) {
    ++instantiateDepth_;
    SceneNode& root = CreateNode(t.name, parent);
    if (t.build) t.build(root);
    if (position) root.SetPosition(*position);
    if (rotation) root.SetRotation(*rotation);
    // Only the outermost call awakens components. A build that instantiates another template takes
    // the depth through 1, 2, 1, 0, so these Awake calls find the tree built and posed.
    if (--instantiateDepth_ == 0) {
        std::vector<Component*> batch;
        batch.swap(pendingAwake_);
        // An entry destroyed during the build is nullptr. One destroyed by an earlier Awake of
        // this local batch is not, so IsAlive is asked too.
        for (Component* c : batch)
            if (c && c->IsAlive()) RunAwake(c);
        if (pendingAwake_.empty()) {
            batch.clear();
            pendingAwake_.swap(batch);  // keep the capacity
        }
    }
    return root;
}

void Scene::Destroy(SceneNode* node) {
    TABLEFOOT_ASSERT(!node || node->scene_ == this, "a node is destroyed by its own scene");
    if (!node || !node->IsAlive() || node == root_.get()) return;
    DestroyTree(*node);
    // Looked up after the callbacks, since they may have added or removed siblings.
    auto& siblings = node->parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [node](const auto& c) { return c.get() == node; });
    if (it != siblings.end()) {
        graveyard_.push_back(std::move(*it));
        siblings.erase(it);
    }
}

void Scene::DestroyAtEndOfFrame(SceneNode* node) {
    TABLEFOOT_ASSERT(!node || node->scene_ == this, "a node is destroyed by its own scene");
    if (node && node->IsAlive()) endOfFrameDestroys_.emplace_back(node);
}

void Scene::DestroyComponent(Component* component) {
    TABLEFOOT_ASSERT(!component || component->node_->scene_ == this,
                     "a component is destroyed by its own scene");
    if (!component || !component->IsAlive()) return;
    DestroyComponentNow(*component);
    auto& list = component->node_->components_;
    auto it =
        std::find_if(list.begin(), list.end(), [component](const auto& c) { return c.get() == component; });
    if (it != list.end()) {
        componentGraveyard_.push_back(std::move(*it));
        list.erase(it);
    }
}

std::filesystem::path Scene::DataFolder() const {
    return dataFolder_.empty() ? Storage::DefaultDataFolder() : dataFolder_;
}

int Scene::RootCount() const {
    return root_->ChildCount();
}

SceneNode* Scene::GetRoot(int index) const {
    return root_->GetChild(index);
}

void Scene::Register(Component* c, size_t classKey) {
    registry_.Add(*c, classKey);
    // The saved slots let destruction empty the lists without searching them.
    c->sceneIndex_ = components_.size();
    components_.push_back(c);
    c->updateIndex_ = updaters_.size();
    updaters_.push_back(c);
    c->lateIndex_ = lateUpdaters_.size();
    lateUpdaters_.push_back(c);
    if (instantiateDepth_ > 0)
        pendingAwake_.push_back(c);
    else
        RunAwake(c);
}

void Scene::RunAwake(Component* c) {
    if (c->awoken_ || !c->node_->ActiveInHierarchy()) return;  // inactive: waits for activation
    c->awoken_ = true;
    // Queued before Awake, so components added inside Awake start after this one, and an Awake
    // that destroys its own component finds the entry to clear.
    pendingStart_.push_back(c);
    c->Awake();
    // Awake may have destroyed, disabled or deactivated the component.
    if (c->IsAlive() && c->enabled_ && c->node_->ActiveInHierarchy()) RunEnable(c);
}

void Scene::RunEnable(Component* c) {
    // Keeps OnEnable and OnDisable alternating. If Awake switches its node off and on,
    // ActivationChanged has already enabled the component, and the call ending RunAwake does
    // nothing.
    if (c->enableCalled_) return;
    c->enableCalled_ = true;
    c->OnEnable();
}

void Scene::RunDisable(Component* c) {
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    c->OnDisable();
}

// Needs the subtree's cached activity to be current, as RunAwake reads it. Children with
// activeSelf_ off are passed over with all below them, since their activity did not change.
void Scene::ActivationChanged(SceneNode& node, bool nowActive) {
    for (size_t i = 0; i < node.components_.size(); ++i) {
        Component* c = node.components_[i].get();
        if (!c->IsAlive()) continue;
        if (nowActive) {
            if (!c->awoken_)
                RunAwake(c);
            else if (c->enabled_)
                RunEnable(c);
        } else {
            RunDisable(c);
        }
    }
    for (size_t i = 0; i < node.children_.size(); ++i) {
        SceneNode& child = *node.children_[i];
        if (child.activeSelf_) ActivationChanged(child, nowActive);
    }
}

// A node's components go before those of its children, and the node itself reads as destroyed only
// after its whole subtree.
void Scene::DestroyTree(SceneNode& node) {
    for (size_t i = 0; i < node.components_.size(); ++i) DestroyComponentNow(*node.components_[i]);
    for (size_t i = 0; i < node.children_.size(); ++i) DestroyTree(*node.children_[i]);
    node.MarkDestroyed();
    node.activeInHierarchy_ = false;
}

void Scene::DestroyComponentNow(Component& c) {
    if (!c.IsAlive()) return;
    RunDisable(&c);
    if (c.awoken_) c.OnDestroy();
    for (Subscription& s : c.bound_) s.Dispose();
    c.bound_.clear();
    c.MarkDestroyed();
    registry_.Remove(c);
    components_[c.sceneIndex_] = nullptr;
    // The saved index may be out of date, as a retired component is not renumbered. With A, B, C
    // in the list and B retired, Compact leaves A, C while B still holds index 1, now C's slot;
    // the comparison keeps C in the list.
    if (c.updateIndex_ < updaters_.size() && updaters_[c.updateIndex_] == &c)
        updaters_[c.updateIndex_] = nullptr;
    if (c.lateIndex_ < lateUpdaters_.size() && lateUpdaters_[c.lateIndex_] == &c)
        lateUpdaters_[c.lateIndex_] = nullptr;
    hasHoles_ = true;
    if (!c.started_) {
        std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
        std::replace(startBatch_.begin(), startBatch_.end(), &c, static_cast<Component*>(nullptr));
    }
    std::replace(pendingAwake_.begin(), pendingAwake_.end(), &c, static_cast<Component*>(nullptr));
}

void Scene::Compact() {
    registry_.Compact();
    if (!hasHoles_) return;
    // std::erase keeps the creation order of the rest. The saved indices must be rewritten with
    // it, or a later destruction would empty the wrong slot.
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
    std::erase(updaters_, nullptr);
    for (size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->updateIndex_ = i;
    std::erase(lateUpdaters_, nullptr);
    for (size_t i = 0; i < lateUpdaters_.size(); ++i) lateUpdaters_[i]->lateIndex_ = i;
    std::erase(pendingStart_, nullptr);
    hasHoles_ = false;
}

}  // namespace platform
