// The node's cached facts: activity in the hierarchy and pose versions, kept current by
// every change that can alter them.
#include <gtest/gtest.h>

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <initializer_list>

#include "platform/core/scene.h"

namespace {

// Checks that what a scene node answers about itself (activity, pose version, world position and
// rotation, component lookup) stays right after changes to the node, its ancestors, its parent
// link or its components. Each test builds its own scene, reads a value, makes a change, often
// higher up the chain, and reads again, so an answer kept from the earlier read fails. The order
// of reads and changes is therefore part of each test: moving a read can hide the very case the
// next line checks. The empty component types serve the lookup test, where a Special also counts
// as a Part and an Other does not.
struct Part : platform::Component {};
struct Special : Part {};
struct Other : platform::Component {};

TEST(NodeCachesTest, ActiveInHierarchyFollowsParentsReparentingAndDestroy) {
    platform::Scene scene;
    platform::SceneNode& a = scene.CreateNode("a");
    platform::SceneNode& b = scene.CreateNode("b", &a);
    platform::SceneNode& c = scene.CreateNode("c", &b);
    platform::SceneNode& other = scene.CreateNode("other");
    EXPECT_TRUE(c.ActiveInHierarchy());

    a.SetActive(false);
    EXPECT_FALSE(b.ActiveInHierarchy());
    EXPECT_FALSE(c.ActiveInHierarchy());
    platform::SceneNode& late = scene.CreateNode("late", &b);  // created under an inactive parent
    EXPECT_FALSE(late.ActiveInHierarchy());

    // b goes off while a is off, so its own switch changes though its answer does not. Turning a
    // on next must reach a and stop at b.
    b.SetActive(false);
    a.SetActive(true);
    EXPECT_TRUE(a.ActiveInHierarchy());
    EXPECT_FALSE(c.ActiveInHierarchy()) << "b itself is still off";
    // Reparenting alone must refresh activity: c turns active under another root and inactive
    // again under b, with no SetActive call.
    c.SetParent(&other);
    EXPECT_TRUE(c.ActiveInHierarchy());
    c.SetParent(&b);
    EXPECT_FALSE(c.ActiveInHierarchy());
    b.SetActive(true);
    EXPECT_TRUE(c.ActiveInHierarchy());
    EXPECT_TRUE(late.ActiveInHierarchy());

    // b and c are still read through their references after this, so the scene must not free
    // destroyed nodes at once.
    scene.Destroy(&b);
    EXPECT_FALSE(b.ActiveInHierarchy());
    EXPECT_FALSE(c.ActiveInHierarchy());
    EXPECT_TRUE(a.ActiveInHierarchy());
}

TEST(NodeCachesTest, PoseVersionChangesForTheMovedChainOnly) {
    platform::Scene scene;
    platform::SceneNode& rod = scene.CreateNode("rod");
    platform::SceneNode& man = scene.CreateNode("man", &rod);
    platform::SceneNode& foot = scene.CreateNode("foot", &man);
    platform::SceneNode& wall = scene.CreateNode("wall");
    // Starts a new epoch before each read. The array order (rod, man, foot, wall) gives the
    // indices used below.
    auto read = [&] {
        scene.NewPoseEpoch();
        return std::array<uint64_t, 4>{
            rod.PoseVersion(), man.PoseVersion(), foot.PoseVersion(), wall.PoseVersion()};
    };
    const auto v0 = read();
    EXPECT_EQ(read(), v0) << "nothing moved";

    // Turning the middle node must renew man and its child foot, but not the parent rod. Versions
    // are only compared for being equal or not, so they need not grow.
    man.SetLocalEulerAngles({30, 0, 0});
    const auto v1 = read();
    EXPECT_EQ(v1[0], v0[0]);
    EXPECT_NE(v1[1], v0[1]);
    EXPECT_NE(v1[2], v0[2]);
    EXPECT_EQ(v1[3], v0[3]);

    // Two changes between reads, the second reaching a subtree the first already marked.
    foot.SetLocalScale({2, 2, 2});
    // man lies between the two changed nodes and was not touched itself, yet its version must
    // change too.
    rod.SetPosition({0.1f, 0, 0});
    const auto v2 = read();
    for (int i = 0; i < 3; ++i) EXPECT_NE(v2[static_cast<size_t>(i)], v1[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(v2[3], v1[3]);

    foot.SetParent(&wall);
    const auto v3 = read();
    EXPECT_NE(v3[2], v2[2]);
    EXPECT_EQ(v3[1], v2[1]);
    // The quaternion takes w first, so this is a quarter turn about y.
    wall.SetLocalRotation(platform::Quat(0.7071f, 0, 0.7071f, 0));
    const auto v4 = read();
    EXPECT_NE(v4[2], v3[2]) << "the new parent's turn moves the foot";
    EXPECT_NE(v4[3], v3[3]);
}

TEST(NodeCachesTest, CachedWorldMatrixFollowsEveryChangeUpTheChain) {
    platform::Scene scene;
    platform::SceneNode& table = scene.CreateNode("table");
    platform::SceneNode& rod = scene.CreateNode("rod", &table);
    platform::SceneNode& man = scene.CreateNode("man", &rod);
    platform::SceneNode& other = scene.CreateNode("other");
    man.SetLocalPosition({0, 0, 1});
    EXPECT_EQ(man.Position(), platform::Vec3(0, 0, 1));
    // The scale stretches man's offset from its ancestor: 1 along z becomes 2.
    table.SetLocalScale({2, 2, 2});
    EXPECT_EQ(man.Position(), platform::Vec3(0, 0, 2));
    // The parent's offset is scaled as well: (1, 0, 0) becomes (2, 0, 0), and man's (0, 0, 2)
    // comes on top.
    rod.SetLocalPosition({1, 0, 0});
    EXPECT_EQ(man.Position(), platform::Vec3(2, 0, 2));
    EXPECT_EQ(rod.Position(), platform::Vec3(2, 0, 0));  // read the parent first, then change the grandparent
    table.SetLocalPosition({0, 1, 0});
    EXPECT_EQ(man.Position(), platform::Vec3(2, 1, 2));
    other.SetLocalPosition({5, 0, 0});
    // Without the second argument the local position (0, 0, 1) is kept, so man lands at (5, 0, 0)
    // plus that, free of table's scale.
    man.SetParent(&other);
    EXPECT_EQ(man.Position(), platform::Vec3(5, 0, 1));
    // Keeping the world place means a new local one: rod stands at (2, 1, 0) under a scale of 2,
    // so the offset (3, -1, 1) is stored as (1.5, -0.5, 0.5).
    man.SetParent(&rod, true);
    EXPECT_EQ(man.Position(), platform::Vec3(5, 0, 1)) << "kept its world place";
    table.SetLocalPosition({0, 0, 0});
    EXPECT_EQ(man.Position(), platform::Vec3(5, -1, 1));
}

/// The world rotation as the chain's local rotations multiply, from the top down.
platform::Quat ChainRotation(std::initializer_list<const platform::SceneNode*> topDown) {
    platform::Quat q(1, 0, 0, 0);  // the scene's hidden root
    // Each child multiplies on the right. The tests compare exactly, so the grouping matters as
    // well as the order: products grouped another way can differ in their last bits.
    for (const platform::SceneNode* n : topDown) q = q * n->LocalRotation();
    return q;
}

TEST(NodeCachesTest, CachedWorldRotationFollowsEveryChangeUpTheChain) {
    platform::Scene scene;
    platform::SceneNode& table = scene.CreateNode("table");
    platform::SceneNode& rod = scene.CreateNode("rod", &table);
    platform::SceneNode& man = scene.CreateNode("man", &rod);
    platform::SceneNode& other = scene.CreateNode("other");
    auto turn = [](float degrees, platform::Vec3 axis) {
        return glm::angleAxis(degrees * platform::math::kDegToRad, axis);
    };
    man.SetLocalRotation(turn(30, {0, 0, 1}));
    EXPECT_EQ(man.Rotation(), ChainRotation({&table, &rod, &man}));
    table.SetLocalRotation(turn(90, {0, 1, 0}));
    EXPECT_EQ(man.Rotation(), ChainRotation({&table, &rod, &man}));
    // Read the rotation only (the matrix stays stale), then turn the parent again in the same
    // epoch: the rotation must not be left as first read.
    rod.SetLocalEulerAngles({10, 0, 0});
    EXPECT_EQ(man.Rotation(), ChainRotation({&table, &rod, &man}));
    rod.SetLocalEulerAngles({20, 0, 0});
    EXPECT_EQ(man.Rotation(), ChainRotation({&table, &rod, &man}));
    EXPECT_EQ(rod.Rotation(), ChainRotation({&table, &rod}));  // the parent read first this time
    table.SetLocalRotation(turn(45, {1, 0, 0}));
    EXPECT_EQ(man.Rotation(), ChainRotation({&table, &rod, &man}));
    other.SetLocalRotation(turn(60, {0, 1, 0}));
    man.SetParent(&other);
    EXPECT_EQ(man.Rotation(), ChainRotation({&other, &man}));
    scene.NewPoseEpoch();
    other.SetLocalRotation(turn(15, {0, 0, 1}));
    EXPECT_EQ(man.Rotation(), ChainRotation({&other, &man})) << "a new epoch";
}

TEST(NodeCachesTest, ComponentLookupsFollowAddsDestroysAndDeaths) {
    platform::Scene scene;
    platform::SceneNode& node = scene.CreateNode("node");
    EXPECT_EQ(node.GetComponent<Part>(), nullptr);
    auto* other = node.AddComponent<Other>();
    EXPECT_EQ(node.GetComponent<Part>(), nullptr) << "asked again after an add";
    // special goes in before part, so a lookup of Part must return the derived one, being the
    // first match.
    auto* special = node.AddComponent<Special>();
    auto* part = node.AddComponent<Part>();
    EXPECT_EQ(node.GetComponent<Part>(), special) << "the first that is one";
    EXPECT_EQ(node.GetComponent<Special>(), special);
    EXPECT_EQ(node.GetComponent<Other>(), other);
    scene.DestroyComponent(special);
    EXPECT_EQ(node.GetComponent<Part>(), part);
    EXPECT_EQ(node.GetComponent<Special>(), nullptr);
    // Asked again, and of the kinds every component or none is, the answers stay right.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(node.GetComponent<Other>(), other);
        EXPECT_EQ(node.GetComponent<Part>(), part);
        EXPECT_EQ(node.GetComponent<Special>(), nullptr);
        // Every component is a Component, so the first one left answers; a SceneNode is not a
        // component, so nothing does.
        EXPECT_EQ(node.GetComponent<platform::Component>(), other);
        EXPECT_EQ(node.GetComponent<platform::SceneNode>(), nullptr);
    }
    scene.Destroy(&node);
    EXPECT_EQ(node.GetComponent<Part>(), nullptr) << "a dead component is no answer";
}

}  // namespace
