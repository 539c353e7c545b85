// The two pooling utilities on their main paths.
#include <gtest/gtest.h>

#include "foundation/pooling/generic_pooling.h"
#include "foundation/pooling/object_pool.h"
#include "platform/core/scene.h"
#include "support/log_capture.h"

namespace {

// Exercises two pools through their static calls, each test in a scene of its own. ObjectPool
// keeps switched-off copies of a template, hands them out on Spawn and takes them back on Recycle.
// AutoPooler instead remembers the elements it has handed out and, at a set interval, takes back
// those that report themselves available. Its static calls go through a cached instance, so Cache
// has to run once the pooler exists. The crate template adds no component, which makes it a plain
// copy for ObjectPool and an unusable one for AutoPool.
const platform::Template kCrate{"crate", [](platform::SceneNode&) {}};

TEST(ObjectPoolTest, ACopyFromNoPoolIsDestroyedOnRecycle) {
    platform::Scene scene;
    platform::SceneNode* copy = ObjectPool::Spawn(&kCrate, platform::Vec3(1, 2, 3));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->LocalPosition(), platform::Vec3(1, 2, 3));
    EXPECT_FALSE(ObjectPool::IsSpawned(copy));
    // Taken before the recycle, because the raw pointer may not be used once the node is
    // destroyed; the Ref turns false instead.
    const platform::Ref<platform::SceneNode> ref(copy);
    ObjectPool::Recycle(copy);
    EXPECT_FALSE(ref);
    // The test adds no ObjectPool itself, so the static calls above must have created one on a
    // node of its own.
    ASSERT_NE(scene.First<ObjectPool>(), nullptr);
    EXPECT_EQ(scene.First<ObjectPool>()->Node().Name(), "ObjectPool");
}

TEST(ObjectPoolTest, PooledCopiesGoOutAndComeBack) {
    platform::Scene scene;
    platform::SceneNode& parent = scene.CreateNode("parent");
    ObjectPool::CreatePool(&kCrate, 2);
    ObjectPool::CreatePool(&kCrate, 5);  // the first pool and its size stay
    EXPECT_EQ(ObjectPool::CountPooled(&kCrate), 2);

    platform::SceneNode* copy = ObjectPool::Spawn(&kCrate, &parent, platform::Vec3(0, 1, 0));
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->Parent(), &parent);
    EXPECT_TRUE(ObjectPool::IsSpawned(copy));
    // Two waiting copies less the one handed out leaves 1.
    EXPECT_EQ(ObjectPool::CountPooled(&kCrate), 1);
    EXPECT_EQ(ObjectPool::CountSpawned(&kCrate), 1);

    ObjectPool::Recycle(copy);
    // A pooled copy is only switched off, not destroyed, so the pointer can still be read here.
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(ObjectPool::CountPooled(&kCrate), 2);
    EXPECT_EQ(ObjectPool::CountAllPooled(), 2);

    // Spawning more than the pool holds makes new copies, all recorded.
    for (int i = 0; i < 3; ++i) ObjectPool::Spawn(&kCrate);
    // Two of the three come from the pool and the third is made on the spot. RecycleAll then
    // brings back all three, so the pool grows from 2 to 3.
    EXPECT_EQ(ObjectPool::CountSpawned(&kCrate), 3);
    ObjectPool::RecycleAll(&kCrate);
    EXPECT_EQ(ObjectPool::CountPooled(&kCrate), 3);
    std::vector<platform::SceneNode*> waiting;
    EXPECT_EQ(ObjectPool::GetPooled(&kCrate, waiting, false).size(), 3u);
    ObjectPool::DestroyAll(&kCrate);
    EXPECT_EQ(ObjectPool::CountPooled(&kCrate), 0);
}

TEST(ObjectPoolTest, ACopyDestroyedWhileWaitingIsSkipped) {
    platform::Scene scene;
    ObjectPool::CreatePool(&kCrate, 2);
    std::vector<platform::SceneNode*> waiting;
    ObjectPool::GetPooled(&kCrate, waiting, false);
    // Leaves a dead entry at the front of the pool. Spawn has to step past it and give the second
    // copy rather than a destroyed node.
    scene.Destroy(waiting[0]);
    EXPECT_EQ(ObjectPool::Spawn(&kCrate), waiting[1]);
}

TEST(ObjectPoolTest, ManualStartupPoolsAreBuiltOnceOnRequest) {
    platform::Scene scene;
    platform::SceneNode& node = scene.CreateNode("pool");
    // Switched off before the component is added, so that its creation callbacks run only after
    // the mode and the list are set.
    node.SetActive(false);
    auto* pool = node.AddComponent<ObjectPool>();
    pool->startupPoolMode = StartupPoolMode::CallManually;
    pool->startupPools = {StartupPool{3, &kCrate}};
    node.SetActive(true);
    scene.Tick();
    EXPECT_EQ(ObjectPool::CountPooled(&kCrate), 0);
    ObjectPool::CreateStartupPools();
    EXPECT_EQ(ObjectPool::CountPooled(&kCrate), 3);
    // Empties the pool so that a second build would show up as a count of 3. The 0 below proves
    // that the repeated request does nothing.
    ObjectPool::DestroyPooled(&kCrate);
    ObjectPool::CreateStartupPools();
    EXPECT_EQ(ObjectPool::CountPooled(&kCrate), 0);
}

/// A pooled element that frees itself when told to.
class Shell : public platform::Component, public Pooling::IGenericPoolElement {
public:
    int PoolRef() const override { return poolRef; }
    void SetPoolRef(int ref) override { poolRef = ref; }
    bool IsAvailable() override { return done; }
    void Commission() override { ++commissions; }
    void Decommission() override {
        ++decommissions;
        // The element gives itself back here, which is what lets a later AutoPool call hand it out
        // again.
        Pooling::PoolingExt::ReturnToAutoPool(this);
    }

    int poolRef = 0;
    // Read through IsAvailable; a test sets it to say that the element has finished its work.
    bool done = false;
    // Counts reuses rather than hand-outs: it is still 0 on a fresh copy and becomes 1 when a
    // returned element goes out again.
    int commissions = 0;
    int decommissions = 0;
};

TEST(AutoPoolerTest, TakesBackFreedElementsAtItsCheckAndHandsThemOutAgain) {
    platform::Scene scene;
    const platform::Template shell{"shell", [](platform::SceneNode& root) { root.AddComponent<Shell>(); }};
    platform::SceneNode& node = scene.CreateNode("pooler");
    node.SetActive(false);
    auto* pooler = node.AddComponent<Pooling::AutoPooler>();
    pooler->MoveBackToPoolEachX = 0.05f;  // three frames at 60 Hz
    node.SetActive(true);
    Pooling::PoolingExt::Cache();
    ASSERT_EQ(Pooling::PoolingExt::AutoPoolerInstance(), pooler);

    Shell* first = Pooling::PoolingExt::AutoPool<Shell>(&shell, platform::Vec3(1, 0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Node().Position(), platform::Vec3(1, 0, 0));
    EXPECT_EQ(pooler->NonAvailableElements().size(), 1u);

    first->done = true;
    // Five frames at 60 Hz are about 0.083 s, so one check at 0.05 s falls within them and a
    // second, at 0.1 s, does not.
    for (int i = 0; i < 5; ++i) scene.Tick();
    EXPECT_EQ(first->decommissions, 1);
    EXPECT_TRUE(pooler->NonAvailableElements().empty());

    first->done = false;
    Shell* again = Pooling::PoolingExt::AutoPool<Shell>(&shell);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->commissions, 1);
}

TEST(AutoPoolerTest, ACopyWithoutElementIsLoggedAndNotTracked) {
    platform::Scene scene;
    LogCapture log;
    auto* pooler = scene.CreateNode("pooler").AddComponent<Pooling::AutoPooler>();
    Pooling::PoolingExt::Cache();
    const int roots = scene.RootCount();
    EXPECT_EQ(Pooling::PoolingExt::AutoPool<Shell>(&kCrate), nullptr);
    // The copy stays in the scene as one more root although the caller gets null, so the count is
    // taken after the pooler's own node exists.
    EXPECT_EQ(scene.RootCount(), roots + 1);
    EXPECT_TRUE(log.HasLine("Unable to find component on generic pool element crate"));
    EXPECT_TRUE(pooler->NonAvailableElements().empty());
}

TEST(AutoPoolerTest, AnElementDestroyedOutOrWaitingIsNeverTouchedAgain) {
    platform::Scene scene;
    const platform::Template shell{"shell", [](platform::SceneNode& root) { root.AddComponent<Shell>(); }};
    auto* pooler = scene.CreateNode("pooler").AddComponent<Pooling::AutoPooler>();
    pooler->MoveBackToPoolEachX = 0.05f;
    Pooling::PoolingExt::Cache();

    // Destroyed while handed out: the check forgets it (it used to ask a freed object).
    Shell* out = Pooling::PoolingExt::AutoPool<Shell>(&shell);
    ASSERT_NE(out, nullptr);
    scene.Destroy(&out->Node());
    for (int i = 0; i < 5; ++i) scene.Tick();
    EXPECT_TRUE(pooler->NonAvailableElements().empty());

    // Destroyed while waiting: the next request makes a fresh copy instead of handing it out.
    Shell* waiting = Pooling::PoolingExt::AutoPool<Shell>(&shell);
    waiting->done = true;
    for (int i = 0; i < 5; ++i) scene.Tick();
    // Proves that the element really went back to the pool before it is destroyed, otherwise the
    // case would be the same as the one above.
    ASSERT_EQ(waiting->decommissions, 1);
    const platform::Ref<Shell> old(waiting);
    scene.Destroy(&waiting->Node());
    Shell* fresh = Pooling::PoolingExt::AutoPool<Shell>(&shell);
    ASSERT_NE(fresh, nullptr);
    // The Ref is asked instead of comparing pointers, since the fresh copy could be allocated at
    // the old address.
    EXPECT_FALSE(old);
    EXPECT_EQ(fresh->commissions, 0) << "a new copy, not the destroyed one";
}

}  // namespace
