/*
 * Checks the scene helpers: a component's printable name, the alive and active tests, get-or-add
 * of a component, and resetting a local transform. The fixture gives each test its own scene with
 * one node. Destruction has two stages here: an object counts as gone at once, while its memory
 * stays until the scene ticks.
 */
#include "foundation/utils/scene_ext.h"

#include <gtest/gtest.h>

#include "foundation/utils/transform_ext.h"
#include "glm_print.h"
#include "platform/core/scene.h"

namespace {

class SaveManager : public platform::Component {};
class Other : public platform::Component {};

class SceneExtTest : public testing::Test {
protected:
    // Must stay above node, because members are initialised in declaration order and node is
    // created from this scene.
    platform::Scene scene;
    platform::SceneNode& node = scene.CreateNode("Save Manager");
};

}  // namespace

// The class name comes out bare, without the unnamed namespace that SaveManager is declared in.
TEST_F(SceneExtTest, ComponentNameIsClassThenNodeName) {
    const SaveManager* c = node.AddComponent<SaveManager>();
    EXPECT_EQ(SceneExt::ComponentName(*c), "SaveManager:: (Save Manager)");
}

TEST_F(SceneExtTest, ComponentIsActiveWhileAliveAndEnabled) {
    SaveManager* c = node.AddComponent<SaveManager>();
    EXPECT_TRUE(SceneExt::IsActive(c));
    EXPECT_TRUE(SceneExt::IsAlive(c));

    c->SetEnabled(false);
    EXPECT_FALSE(SceneExt::IsActive(c));
    EXPECT_TRUE(SceneExt::IsAlive(c));
    c->SetEnabled(true);

    node.SetActive(false);
    EXPECT_TRUE(SceneExt::IsActive(c)) << "its own enabled flag only, not the node's activity";
    node.SetActive(true);

    // The casts pick the overload, as a bare nullptr could mean a component or a node.
    EXPECT_FALSE(SceneExt::IsActive(static_cast<const platform::Component*>(nullptr)));
    EXPECT_FALSE(SceneExt::IsAlive(static_cast<const platform::Component*>(nullptr)));
}

TEST_F(SceneExtTest, ADestroyedComponentIsNotActiveThoughStillReferenced) {
    SaveManager* c = node.AddComponent<SaveManager>();
    const platform::Ref<SaveManager> ref(c);
    // Up to the Tick below, the raw pointer may still be read and must already report the
    // component as gone. After it only the Ref may be asked, as c then dangles.
    scene.DestroyComponent(c);
    EXPECT_FALSE(SceneExt::IsActive(c)) << "raw pointer, within the frame of the destroy";
    EXPECT_FALSE(SceneExt::IsAlive(c));
    scene.Tick();  // the memory is freed now
    EXPECT_FALSE(SceneExt::IsActive(ref));
    EXPECT_FALSE(SceneExt::IsAlive(ref));
}

TEST_F(SceneExtTest, NodeIsActiveByItsOwnFlagWhileAlive) {
    platform::SceneNode& child = scene.CreateNode("child", &node);
    EXPECT_TRUE(SceneExt::IsActive(&child));
    node.SetActive(false);
    // Only the node's own flag is read. Code that needs to know whether a node is active in the
    // hierarchy can't rely on this helper.
    EXPECT_TRUE(SceneExt::IsActive(&child)) << "the parent's flag does not count";
    EXPECT_FALSE(SceneExt::IsActive(&node));
    node.SetActive(true);

    const platform::Ref<platform::SceneNode> ref(&child);
    scene.Destroy(&child);
    EXPECT_FALSE(SceneExt::IsActive(ref));
    EXPECT_FALSE(SceneExt::IsActive(static_cast<const platform::SceneNode*>(nullptr)));
}

TEST_F(SceneExtTest, GetAddComponentAddsOnlyWhenMissing) {
    node.AddComponent<Other>();
    SaveManager* added = SceneExt::GetAddComponent<SaveManager>(node);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(SceneExt::GetAddComponent<SaveManager>(node), added);
    // One Other and one SaveManager: the second GetAddComponent call found the component made by
    // the first.
    EXPECT_EQ(node.ComponentCount(), 2);
}

TEST_F(SceneExtTest, ResetTransformationReturnsToTheParentsOrigin) {
    // The parent is moved and turned so that a reset in local space differs from one in world
    // space. The child must end at (5, 0, -1), not at the world origin.
    node.SetLocalPosition({5, 0, -1});
    node.SetLocalEulerAngles({0, 90, 0});
    platform::SceneNode& child = scene.CreateNode("child", &node);
    child.SetLocalPosition({1, 2, 3});
    child.SetLocalEulerAngles({10, 20, 30});
    child.SetLocalScale({2, 2, 2});

    ExtensionMethods::ResetTransformation(child);

    EXPECT_EQ(child.LocalPosition(), platform::Vec3(0, 0, 0));
    // The w component comes first, so this is the identity rotation.
    EXPECT_EQ(child.LocalRotation(), platform::Quat(1, 0, 0, 0));
    EXPECT_EQ(child.LocalEulerAngles(), platform::Vec3(0, 0, 0));
    EXPECT_EQ(child.LocalScale(), platform::Vec3(1, 1, 1));
    EXPECT_EQ(child.Position(), node.Position());
}
