// Construction of a rod: node tree, geometry of men, separators, plugs, bar and handle.
#include <gtest/gtest.h>

#include <string>

#include "match/table/man.h"
#include "rod_world.h"

namespace {

// Builds rods with different sides, row widths and numbers of men, and checks the resulting nodes
// straight after construction. The expected positions are local ones, relative to the parent node.
// Men, shadows and separators are compared as lists of x values, so both their count and their
// order matter. Only the invisible rod is also run for a few frames.
class RodBuildTest : public RodWorld {};

std::vector<float> MenX(const Rod& rod) {
    std::vector<float> xs;
    for (const Man* m : rod.men) xs.push_back(m->X());
    return xs;
}

// Reads direct children in child order, so a container's layout can be compared with the men's
// even though its nodes carry no Man.
std::vector<float> ChildrenX(const platform::SceneNode& node) {
    std::vector<float> xs;
    for (int i = 0; i < node.ChildCount(); ++i) xs.push_back(node.GetChild(i)->LocalPosition().x);
    return xs;
}

// The size check is fatal and guards the indexing below. A fatal assertion leaves only this
// helper, so the calling test carries on with its remaining checks.
void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "at " << i;
}

TEST_F(RodBuildTest, BuildsTheNodeTreeInOrderWithTheSeparatorsHidden) {
    RodProbe* rod = MakeRod(true, 0.5f, 3);
    const platform::SceneNode& node = rod->Node();
    std::vector<std::string> names;
    for (int i = 0; i < node.ChildCount(); ++i) names.push_back(node.GetChild(i)->Name());
    // The order is part of the expectation, because the checks below pick objectToFollow and the
    // plugs by child index 3, 4 and 5.
    EXPECT_EQ(
        names,
        (std::vector<std::string>{
            "rodManContainer", "shadowsContainer", "separatorsContainer", "objectToFollow", "plug", "plug"}));

    // Men, then the bar, then the handle, all carried by the man container.
    ASSERT_EQ(rod->rodManContainer->ChildCount(), 5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rod->men[static_cast<size_t>(i)], rod->rodManContainer->GetChild(i)->GetComponent<Man>());
        EXPECT_EQ(rod->men[static_cast<size_t>(i)]->rod, rod);
    }
    EXPECT_EQ(rod->rodManContainer->GetChild(3), rod->rod);
    EXPECT_EQ(rod->rodManContainer->GetChild(4), rod->handle);
    EXPECT_EQ(rod->objectToFollow, node.GetChild(3));
    EXPECT_EQ(rod->plugs, (std::vector<platform::SceneNode*>{node.GetChild(4), node.GetChild(5)}));

    // Shadows and separators lie on the floor, an offset of floorHeight - height from the axis.
    EXPECT_NEAR(rod->shadowsContainer->LocalPosition().y, -0.07f, 1e-6f);
    EXPECT_NEAR(rod->shadowsContainer->LocalPosition().z, 0.01f, 1e-6f);
    EXPECT_NEAR(rod->separatorsContainer->LocalPosition().y, -0.07f, 1e-6f);
    EXPECT_EQ(rod->separatorsContainer->LocalPosition().z, 0.0f);
    EXPECT_FALSE(rod->separatorsContainer->ActiveSelf());
    EXPECT_FALSE(rod->isUp());
}

TEST_F(RodBuildTest, MenSpreadOverTheRowAndTheTravelLeavesRoomForAMan) {
    struct Case {
        float tableWidth, width;
        int men;
        std::vector<float> menX, separatorsX;
        float travel;
    };
    const Case cases[] = {
        {1, 0.5f, 3, {-0.25f, 0, 0.25f}, {-0.125f, 0.125f}, 0.42f},
        {1, 0.8f, 5, {-0.4f, -0.2f, 0, 0.2f, 0.4f}, {-0.3f, -0.1f, 0.1f, 0.3f}, 0.12f},
        {1, 0.4f, 2, {-0.2f, 0.2f}, {0}, 0.52f},
        {1.2f, 0.5f, 3, {-0.3f, 0, 0.3f}, {-0.15f, 0.15f}, 0.52f},
        {1, 0.6f, 1, {0}, {}, 0.32f},  // a single man stands at 0 whatever the width
        {1, 0.5f, 0, {}, {}, 0.42f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "W " << c.tableWidth << " w " << c.width << " n " << c.men);
        // Must be set before the rod is made, since the geometry is read right after construction.
        // Each case sets it, so the 1.2 of one case does not leak into the next.
        table.width = c.tableWidth;
        RodProbe* rod = MakeRod(true, c.width, c.men);
        ExpectNear(MenX(*rod), c.menX);
        ExpectNear(ChildrenX(*rod->shadowsContainer), c.menX);
        ExpectNear(ChildrenX(*rod->separatorsContainer), c.separatorsX);
        EXPECT_NEAR(rod->rodMovementWidth, c.travel, 1e-5f);
        // The bar is longer than the table by the full travel, so it still spans the table at
        // either end of its motion: 0.42 + 1 = 1.42, which gives a scale of 1.42 / 1.88, about
        // 0.755.
        EXPECT_NEAR(rod->rodWidth, c.travel + c.tableWidth, 1e-5f);
        EXPECT_NEAR(rod->rod->LocalScale().x, (c.travel + c.tableWidth) / 1.88f, 1e-5f);
        scene.Destroy(&rod->Node());
    }
}

// Mirroring is done with negative scales: the opponent's men flip along z, while the handle flips
// along x and moves to the -x end. The handle sits 0.05 beyond half the bar, 1.42 / 2 + 0.05 =
// 0.76.
TEST_F(RodBuildTest, OpponentRodIsMirrored) {
    struct Case {
        bool isPlayer;
        float manZScale, handleX, handleXScale;
    };
    for (const Case& c : {Case{true, 1.5f, 0.76f, 1}, Case{false, -1.5f, -0.76f, -1}}) {
        SCOPED_TRACE(c.isPlayer ? "player" : "opponent");
        RodProbe* rod = MakeRod(c.isPlayer, 0.5f, 3);
        for (const Man* m : rod->men)
            EXPECT_EQ(m->Node().LocalScale(), platform::Vec3(1.5f, 1.5f, c.manZScale));
        EXPECT_NEAR(rod->handle->LocalPosition().x, c.handleX, 1e-5f);
        EXPECT_EQ(rod->handle->LocalScale().x, c.handleXScale);
        // Plugs never depend on the side: the -x one is mirrored.
        EXPECT_NEAR(rod->plugs[0]->LocalPosition().x, -0.50085f, 1e-6f);
        EXPECT_EQ(rod->plugs[0]->LocalScale().x, -1.0f);
        EXPECT_NEAR(rod->plugs[1]->LocalPosition().x, 0.50085f, 1e-6f);
        EXPECT_EQ(rod->plugs[1]->LocalScale().x, 1.0f);
        scene.Destroy(&rod->Node());
    }
}

// The configuration includes a pattern on purpose: invisibility must win over it, so no tween
// starts and the speed factor is not even asked for. Code that uses objectToFollow or men has to
// cope with null and an empty list here.
TEST_F(RodBuildTest, InvisibleRodIsBareAndStill) {
    RodBehaviourConfiguration invisible = Moving(Pattern(platform::Curve::ThereAndBack(), 2));
    invisible.invisible = true;
    RodProbe* rod = MakeRod(false, 0.5f, 3, invisible);
    EXPECT_EQ(rod->Node().ChildCount(), 0);
    EXPECT_TRUE(rod->men.empty());
    EXPECT_EQ(rod->objectToFollow, nullptr);
    EXPECT_EQ(rod->movementAnimationId, platform::kNoTween);
    EXPECT_TRUE(opponentFactor->asked.empty());
    EXPECT_EQ(rod->X(), 0.0f);
    Tick(3);  // its frames and its destruction do nothing harmful
    scene.Destroy(&rod->Node());
}

// The new scale replaces the one from construction instead of multiplying it, so 1.5 becomes 2 and
// not 3. The sign of z has to be applied again, or an opponent's men would turn round when
// resized.
TEST_F(RodBuildTest, MenScaleFollowsTheSide) {
    RodProbe* opponent = MakeRod(false, 0.5f, 3);
    RodProbe* playerRod = MakeRod(true, 0.5f, 2);
    opponent->SetMenScale(2);
    playerRod->SetMenScale(2);
    for (const Man* m : opponent->men) EXPECT_EQ(m->Node().LocalScale(), platform::Vec3(2, 2, -2));
    for (const Man* m : playerRod->men) EXPECT_EQ(m->Node().LocalScale(), platform::Vec3(2, 2, 2));
}

}  // namespace
