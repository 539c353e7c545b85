// The editor tool strips one collider from every node of a subtree.
#include "match/table/colliders_remover.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"

namespace {

// The index walks over components of every kind, and the typed lookup gives null for one that is
// not a collider, so each collider adds 1 and the rest add 0.
int Colliders(const platform::SceneNode& node) {
    int n = 0;
    for (int i = 0; i < node.ComponentCount(); ++i)
        n += node.GetComponentAt<platform::Collider>(i) != nullptr;
    return n;
}

TEST(CollidersRemoverTest, EachNodeOfTheSubtreeLosesItsFirstCollider) {
    platform::Scene scene;
    platform::SceneNode& top = scene.CreateNode("top");
    top.AddComponent<platform::BoxCollider>();
    platform::SceneNode& a = scene.CreateNode("a", &top);
    a.AddComponent<platform::SphereCollider>();
    // With two colliders here, one must survive the call, and it is the box because the sphere was
    // added first.
    a.AddComponent<platform::BoxCollider>();
    platform::SceneNode& deep = scene.CreateNode("deep", &a);
    deep.AddComponent<platform::BoxCollider>();
    platform::SceneNode& bare = scene.CreateNode("bare", &top);
    // It has no parent, so it lies beyond the remover's subtree and must keep its box.
    platform::SceneNode& outside = scene.CreateNode("outside");
    outside.AddComponent<platform::BoxCollider>();
    // The remover sits on the top node itself, which is stripped along with its descendants.
    auto* remover = top.AddComponent<CollidersRemover>();

    remover->RemoveCollidersFromChildren();
    EXPECT_EQ(Colliders(top), 0);
    EXPECT_EQ(Colliders(a), 1) << "only the first";
    EXPECT_NE(a.GetComponent<platform::BoxCollider>(), nullptr);
    EXPECT_EQ(Colliders(deep), 0);
    EXPECT_EQ(Colliders(bare), 0);
    EXPECT_EQ(Colliders(outside), 1);
}

}  // namespace
