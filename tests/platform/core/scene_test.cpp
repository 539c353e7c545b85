// Lifecycle and frame order of the scene.
#include "platform/core/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives scenes through creation, ticks, switching off and destruction, and checks which callbacks
// components get and in what order, along with references, lookups, templates and transforms.
// Probes append "tag.event" to this shared journal, and tests compare it whole, so a missing,
// extra or swapped callback fails alike. Several tests clear it after their set-up to compare only
// the phase they are about. The SceneNodeTest cases at the end use neither the journal nor the
// fixture.
std::vector<std::string> journal;

/// Records every callback it receives under its own tag.
class Probe : public platform::Component {
public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    std::function<void()> onUpdate;

protected:
    void Awake() override { journal.push_back(tag_ + ".awake"); }
    void OnEnable() override { journal.push_back(tag_ + ".enable"); }
    void OnDisable() override { journal.push_back(tag_ + ".disable"); }
    void Start() override { journal.push_back(tag_ + ".start"); }
    void Update() override {
        journal.push_back(tag_ + ".update");
        // Runs after the entry is written, so callbacks the hook sets off land behind it. Calling
        // an empty std::function would throw, hence the check.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { journal.push_back(tag_ + ".late"); }
    void OnDestroy() override { journal.push_back(tag_ + ".destroy"); }

private:
    std::string tag_;
};

class SceneTest : public ::testing::Test {
protected:
    // The journal outlives each fixture. Clearing here, once the previous fixture and its scene
    // are gone, also drops anything written while that scene was torn down.
    void SetUp() override { journal.clear(); }
    platform::Scene scene;
};

TEST_F(SceneTest, FirstFrameComesTheFrameAfterCreationThenUpdatesAndLateUpdates) {
    scene.CreateNode("a").AddComponent<Probe>("a");
    // Awake and enable run inside AddComponent, before any tick; start waits for the first Tick
    // and must not repeat in the second.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.enable"}));
    scene.Tick();
    scene.Tick();
    EXPECT_EQ(journal,
              (std::vector<std::string>{
                  "a.awake", "a.enable", "a.start", "a.update", "a.late", "a.update", "a.late"}));
}

TEST_F(SceneTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    auto* a = scene.CreateNode("a").AddComponent<Probe>("a");
    scene.Tick();
    journal.clear();
    a->onUpdate = [&] {
        a->onUpdate = nullptr;
        scene.CreateNode("b").AddComponent<Probe>("b");
    };
    // b wakes inside a's update but gets no start, update or late call in this frame. In the next
    // one its start comes ahead of a's update.
    scene.Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "b.awake", "b.enable", "a.late"}));
    journal.clear();
    scene.Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"b.start", "a.update", "b.update", "a.late", "b.late"}));
}

TEST_F(SceneTest, DestroyedComponentGetsNoFurtherCallbacksAndReadsAbsent) {
    auto* killer = scene.CreateNode("killer").AddComponent<Probe>("k");
    platform::SceneNode& victim = scene.CreateNode("victim");
    victim.AddComponent<Probe>("v");
    platform::Ref<platform::SceneNode> ref(&victim);
    scene.Tick();
    journal.clear();
    // The killer updates first and destroys the victim before its turn.
    killer->onUpdate = [&] { scene.Destroy(&victim); };
    // Disable and destroy run within the Destroy call, between k's update and late update, and v
    // gets neither of its own.
    scene.Tick();
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, (std::vector<std::string>{"k.update", "v.disable", "v.destroy", "k.late"}));
    EXPECT_EQ(scene.RootCount(), 1);
}

TEST_F(SceneTest, EndOfFrameDestroyKeepsTheObjectUntilTheFrameEnds) {
    platform::SceneNode& node = scene.CreateNode("n");
    node.AddComponent<Probe>("n");
    platform::Ref<platform::SceneNode> ref(&node);
    scene.Tick();
    journal.clear();
    // Called between frames, so the node still gets the whole next frame; disable and destroy
    // follow its late update, before Tick returns.
    scene.DestroyAtEndOfFrame(&node);
    EXPECT_TRUE(ref);
    scene.Tick();
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, (std::vector<std::string>{"n.update", "n.late", "n.disable", "n.destroy"}));
}

TEST_F(SceneTest, InstantiateRunsCreationAfterTheWholeTemplateIsBuilt) {
    struct Reader : platform::Component {
        // Tells an Awake that never ran (-1) from one that ran too early and copied the 0 in
        // value.
        int seen = -1;
        int value = 0;
        void Awake() override { seen = value; }
    };
    platform::Template t{"thing", [](platform::SceneNode& root) {
                             auto* r = root.AddComponent<Reader>();
                             r->value = 7;  // set after AddComponent, as templates do
                             root.GetScene().CreateNode("child", &root);
                         }};
    // Awake must wait for the builder here, unlike after a plain AddComponent, where it runs at
    // once and would see 0.
    platform::SceneNode& made = scene.Instantiate(t, nullptr, platform::Vec3(1, 2, 3));
    EXPECT_EQ(made.GetComponent<Reader>()->seen, 7);
    EXPECT_EQ(made.Name(), "thing");
    EXPECT_EQ(made.ChildCount(), 1);
    EXPECT_EQ(made.Position(), platform::Vec3(1, 2, 3));
}

TEST_F(SceneTest, InactiveNodesDeferCreationAndSkipUpdates) {
    platform::SceneNode& parent = scene.CreateNode("p");
    parent.SetActive(false);
    scene.CreateNode("c", &parent).AddComponent<Probe>("c");
    scene.Tick();
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    scene.Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"c.awake", "c.enable", "c.start", "c.update", "c.late"}));
    journal.clear();
    // Switching off an ancestor disables c at once, without a tick, and does not destroy it.
    parent.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.disable"}));
}

TEST_F(SceneTest, FirstSkipsInactiveAndDisabled) {
    auto* a = scene.CreateNode("a").AddComponent<Probe>("a");
    auto* b = scene.CreateNode("b").AddComponent<Probe>("b");
    EXPECT_EQ(scene.First<Probe>(), a);
    // A component drops out of the search by its own switch or, as b does next, by its node's.
    a->SetEnabled(false);
    EXPECT_EQ(scene.First<Probe>(), b);
    b->Node().SetActive(false);
    EXPECT_EQ(scene.First<Probe>(), nullptr);
}

TEST_F(SceneTest, EveryFrameStreamEndsWithItsComponent) {
    auto* a = scene.CreateNode("a").AddComponent<Probe>("a");
    int frames = 0;
    // Bind ties the subscription to a's life, so the tick after the destroy must not count.
    a->Bind(scene.EveryFrame().Subscribe([&](const platform::Unit&) { ++frames; }));
    scene.Tick();
    scene.Destroy(&a->Node());
    scene.Tick();
    EXPECT_EQ(frames, 1);
}

TEST(SceneNodeTest, TransformsComposeThroughParents) {
    platform::Scene scene;
    platform::SceneNode& table = scene.CreateNode("table");
    table.SetLocalEulerAngles(platform::Vec3(0, 90, 0));  // a quarter turn: local +z is world +x
    platform::SceneNode& rod = scene.CreateNode("rod", &table);
    rod.SetLocalPosition(platform::Vec3(0.2f, 0.3f, 0.5f));
    // The turn sends local z to x and local x to minus z: (0.2, 0.3, 0.5) becomes (0.5, 0.3,
    // -0.2).
    const platform::Vec3 world = rod.Position();
    EXPECT_NEAR(world.x, 0.5f, 1e-5f);
    EXPECT_NEAR(world.y, 0.3f, 1e-5f);
    EXPECT_NEAR(world.z, -0.2f, 1e-5f);
    const platform::Vec3 back = table.InverseTransformPoint(world);
    EXPECT_NEAR(back.x, 0.2f, 1e-5f);
    EXPECT_NEAR(back.z, 0.5f, 1e-5f);
    EXPECT_NEAR(table.Forward().x, 1.0f, 1e-5f);

    rod.SetParent(nullptr, true);  // keeps its world pose
    EXPECT_NEAR(rod.Position().x, 0.5f, 1e-5f);
    EXPECT_EQ(rod.Parent(), nullptr);
}

TEST(SceneNodeTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        platform::Vec3 set;
        platform::Vec3 read;
    };
    // Angles wrap per axis: -15 reads 345 and 720 reads 0. An x of 120 must read back as set,
    // though (60, 180, 180) is the same rotation, so the rotation alone cannot give the answer.
    const Case cases[] = {{{-15, 0, 0}, {345, 0, 0}},
                          {{120, 0, 0}, {120, 0, 0}},
                          {{0, -90, 0}, {0, 270, 0}},
                          {{360, 0, 720}, {0, 0, 0}}};
    platform::Scene scene;
    platform::SceneNode& n = scene.CreateNode("n");
    for (const Case& c : cases) {
        n.SetLocalEulerAngles(c.set);
        // Compares plain numbers, not angles: 359.9999 would fail against 0.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(n.LocalEulerAngles()[i], c.read[i], 1e-4f) << c.set.x;
    }
    // Derived from a rotation: the z, x, y decomposition.
    n.SetLocalRotation(platform::math::EulerToQuat(platform::Vec3(30, 45, 60)));
    // These angles must come from the new rotation, not from those set in the loop. An x of 30
    // lies within 90 of zero, where the decomposition returns the same triple.
    const platform::Vec3 e = n.LocalEulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3f);
    EXPECT_NEAR(e.y, 45, 1e-3f);
    EXPECT_NEAR(e.z, 60, 1e-3f);
    // (0, a, 0) turns forward into (sin a, 0, cos a).
    const platform::Vec3 f = platform::math::EulerToQuat(platform::Vec3(0, 30, 0)) * platform::Vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 0.5f, 1e-5f);
    EXPECT_NEAR(f.z, 0.8660254f, 1e-5f);
}

}  // namespace
