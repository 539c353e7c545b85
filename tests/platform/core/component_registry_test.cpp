// The scene's typed registries: what Each, EachInTreeOrder, First and As give after adds,
// activity changes, re-parenting and destroys, and for kinds first asked about late.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"

namespace {

struct Named : platform::Component {
    explicit Named(std::string n) : name(std::move(n)) {}
    std::string name;
};
// A Named with nothing added: a query for Named finds it too, while a query for Marked leaves
// plain Named components out.
struct Marked : Named {
    using Named::Named;
};
/// An interface a component may carry beside Component, at a non-zero offset.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 0;
};
struct TaggedNamed : Named, Tagged {
    using Named::Named;
};

// Callers name T and Range is deduced, so lists in creation order and in tree order go through the
// same code.
template <class T, class Range>
std::vector<std::string> Names(const Range& range) {
    std::vector<std::string> out;
    for (T& c : range) out.push_back(c.name);
    return out;
}

using Order = std::vector<std::string>;

// Components are added in an order that differs from the tree's, so the two walks cannot agree by
// chance. Tree order takes a node's own components, then its children's, then the next root: a1,
// child1, b1, b2.
TEST(ComponentRegistryTest, EachKeepsCreationOrderAndTreeOrderFollowsTheTree) {
    platform::Scene scene;
    platform::SceneNode& a = scene.CreateNode("a");
    platform::SceneNode& b = scene.CreateNode("b");
    b.AddComponent<Named>("b1");
    platform::SceneNode& child = scene.CreateNode("child", &a);
    child.AddComponent<Named>("child1");
    a.AddComponent<Named>("a1");
    b.AddComponent<Marked>("b2");
    EXPECT_EQ(Names<Named>(scene.Each<Named>()), (Order{"b1", "child1", "a1", "b2"}));
    EXPECT_EQ(Names<Named>(scene.EachInTreeOrder<Named>()), (Order{"a1", "child1", "b1", "b2"}));

    // The child now comes after b's own two components in tree order, while creation order ignores
    // the move.
    child.SetParent(&b);
    EXPECT_EQ(Names<Named>(scene.EachInTreeOrder<Named>()), (Order{"a1", "b1", "b2", "child1"}));
    EXPECT_EQ(Names<Named>(scene.Each<Named>()), (Order{"b1", "child1", "a1", "b2"})) << "unmoved";
    EXPECT_EQ(Names<Marked>(scene.Each<Marked>()), (Order{"b2"})) << "a kind holds its subclasses only";
}

TEST(ComponentRegistryTest, InactiveDisabledAndDestroyedAreSkippedAndComeBack) {
    platform::Scene scene;
    platform::SceneNode& parent = scene.CreateNode("parent");
    platform::SceneNode& kid = scene.CreateNode("kid", &parent);
    auto* p = parent.AddComponent<Named>("p");
    auto* k = kid.AddComponent<Named>("k");
    auto* gone = scene.CreateNode("gone").AddComponent<Named>("gone");

    p->SetEnabled(false);
    EXPECT_EQ(scene.First<Named>(), k);
    // Switching the parent off hides the kid's component as well, although the kid itself was not
    // touched, so the first match is the one on the separate node.
    parent.SetActive(false);
    EXPECT_EQ(scene.First<Named>(), gone);
    scene.Destroy(&gone->Node());
    EXPECT_EQ(scene.First<Named>(), nullptr) << "destroyed reads as absent at once";
    scene.Tick();  // the frame's end drops it from the lists
    parent.SetActive(true);
    p->SetEnabled(true);
    EXPECT_EQ(Names<Named>(scene.Each<Named>()), (Order{"p", "k"}));
    // Only the component goes; its node and the kid below it live on. The answer must be the same
    // before and after the Tick that follows.
    scene.DestroyComponent(p);
    EXPECT_EQ(Names<Named>(scene.EachInTreeOrder<Named>()), (Order{"k"}));
    scene.Tick();
    EXPECT_EQ(Names<Named>(scene.EachInTreeOrder<Named>()), (Order{"k"}));
}

TEST(ComponentRegistryTest, AKindFirstAskedLateHoldsTheComponentsAlreadyThere) {
    platform::Scene scene;
    scene.CreateNode("x").AddComponent<Marked>("x");
    platform::SceneNode& y = scene.CreateNode("y");
    y.AddComponent<Named>("y");
    // Destroyed without a Tick, so a list built late must leave it out by itself.
    scene.Destroy(&scene.CreateNode("z").AddComponent<Marked>("z")->Node());
    // Neither kind was asked about while these were added, and "z" died before.
    EXPECT_EQ(Names<Named>(scene.Each<Named>()), (Order{"x", "y"}));
    EXPECT_EQ(Names<Marked>(scene.Each<Marked>()), (Order{"x"}));
    // Both lists exist by now, so this one component has to join the list for Named and the list
    // for Marked.
    y.AddComponent<Marked>("y2");
    EXPECT_EQ(Names<Named>(scene.Each<Named>()), (Order{"x", "y", "y2"}));
    EXPECT_EQ(y.GetComponent<Marked>()->name, "y2");
    // The index counts all of the node's components, not just those of the kind asked for: index 0
    // holds the plain Named "y", so asking for Marked there gives null, and "y2" is at index 1.
    EXPECT_EQ(y.GetComponentAt<Marked>(0), nullptr);
    EXPECT_EQ(y.GetComponentAt<Named>(1)->name, "y2");
}

TEST(ComponentRegistryTest, InterfacesBesideComponentAreFoundAtTheirOwnAddress) {
    platform::Scene scene;
    scene.CreateNode("plain").AddComponent<Named>("plain");
    auto* both = scene.CreateNode("both").AddComponent<TaggedNamed>("both");
    both->tag = 7;
    const Tagged* tagged = scene.First<const Tagged>();
    ASSERT_NE(tagged, nullptr);
    // Tagged is the second base, so its address differs from that of the component. Reusing the
    // component's address unadjusted would fail here and read the wrong memory for tag.
    EXPECT_EQ(tagged, static_cast<const Tagged*>(both));
    EXPECT_EQ(tagged->tag, 7);
    EXPECT_EQ(scene.As<Tagged>(both), static_cast<Tagged*>(both));
    // The first Named is "plain", which does not carry the interface, so As gives null.
    EXPECT_EQ(scene.As<Tagged>(scene.First<Named>()), nullptr);
}

TEST(ComponentRegistryTest, ComponentsAddedWhileIteratingWaitForTheNextPass) {
    platform::Scene scene;
    platform::SceneNode& node = scene.CreateNode("n");
    node.AddComponent<Named>("first");
    int visited = 0;
    // The pass covers just the components present when it began. If it also took in new ones, each
    // visit would add another and the loop would not end.
    for (Named& n : scene.Each<Named>()) {
        ++visited;
        n.Node().AddComponent<Named>("more");  // may move the list's storage
    }
    EXPECT_EQ(visited, 1);
    EXPECT_EQ(Names<Named>(scene.Each<Named>()), (Order{"first", "more"}));
}

}  // namespace
