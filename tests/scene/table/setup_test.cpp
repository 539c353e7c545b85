// Building a level: where the rods stand and in which order, where the ball starts, and what a
// rebuild leaves behind.
#include <gtest/gtest.h>

#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/man.h"
#include "match/table/table.h"
#include "support/match_fixture.h"
#include "support/test_levels.h"

namespace {

// Local z is measured against the rod's parent, which the first test checks to be the table node,
// so a tilted table does not change the expected numbers.
float Z(const Rod* rod) {
    return rod->Node().LocalPosition().z;
}

TEST(SetupTest, TheEightRodsStandAlongTheTableInTableOrder) {
    MatchFixture fx;
    fx.StartLevel(0);
    const Table& t = fx.table();
    ASSERT_EQ(t.PlayerRods().size(), 4u);
    ASSERT_EQ(t.OpponentRods().size(), 4u);
    // The opponent's rods mirror these through the table's middle: player rod 0 stands at -0.7 and
    // opponent rod 0 at +0.7, so each side counts its rods from its own end.
    const float player[] = {-0.7f, -0.5f, -0.1f, 0.3f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(Z(fx.PlayerRod(i)), player[i], 1e-6f) << "player rod " << i;
        EXPECT_NEAR(Z(fx.OpponentRod(i)), -player[i], 1e-6f) << "opponent rod " << i;
    }
    // Sorting both sides by z gives this pattern. Slot 2 is at -0.7 + 0.2 * 2 = -0.3, which is
    // opponent rod 3 (-0.3 mirrors 0.3), and slot 5 is at 0.3, which is player rod 3.
    const bool isPlayer[] = {true, true, false, true, false, true, false, false};
    ASSERT_EQ(t.AllRods().size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        const Rod* rod = t.AllRods()[i];
        EXPECT_NEAR(Z(rod), -0.7f + 0.2f * static_cast<float>(i), 1e-6f) << i;
        EXPECT_EQ(rod->IsPlayer(), isPlayer[i]) << i;
        EXPECT_EQ(rod->Node().LocalPosition().x, 0);
        EXPECT_NEAR(rod->Node().LocalPosition().y, 0.3f, 1e-6f);
        EXPECT_EQ(rod->Node().Parent(), &t.Node());
    }
    EXPECT_EQ(t.AllRods()[0], fx.PlayerRod(0)) << "index 0 is the player's goalkeeper rod";
    EXPECT_EQ(t.AllRods()[7], fx.OpponentRod(0));
}

TEST(SetupTest, TheBallStartsAtTheStartMan005BelowTheAxis) {
    MatchFixture fx;
    // One fixture serves all four pairs, so every start after the first also has to move the ball
    // away from the previous level's place.
    for (auto [rod, man] : {std::pair{2, 1}, {3, 1}, {0, 2}, {1, 0}}) {
        fx.StartLevel(fx.AddLevel(test_levels::Open(rod, man)), 0);
        // Looked up after the start, because a start replaces the rods and their men; a pointer
        // from the previous round would be stale.
        const Man* start = fx.PlayerRod(rod)->men[static_cast<size_t>(man)];
        const platform::Vec3 at = fx.ball()->Node().Position();
        EXPECT_NEAR(at.x, start->Node().Position().x, 1e-5f) << rod << "/" << man;
        EXPECT_NEAR(at.z, start->Node().Position().z, 1e-5f);
        EXPECT_NEAR(at.y, 0.3f - 0.05f, 1e-6f);
        EXPECT_NEAR(fx.ball()->Width(), 0.04f, 1e-6f) << "a 0.02-radius ball";
        EXPECT_EQ(fx.ball()->Node().Parent(), &fx.table().Node());
        EXPECT_LT(glm::length(fx.ball()->Node().LocalEulerAngles()), 1e-3f) << "turned like the table";
        EXPECT_TRUE(fx.ball()->InitContact());
    }
}

TEST(SetupTest, ASecondLevelStartReplacesTheRodsBallAndCoins) {
    MatchFixture fx;
    fx.StartLevel(1);  // a level with coins
    // A Ref tests false once its object is destroyed, so these two can be asked after the rebuild,
    // where raw pointers would dangle.
    const platform::Ref<Ball> firstBall = fx.ball();
    const platform::Ref<Rod> firstRod = fx.PlayerRod(0);
    // Kept as a raw pointer across the second start: the container node itself has to survive a
    // rebuild, and only its children are replaced.
    platform::SceneNode* container = fx.table().additionalObjects;
    ASSERT_EQ(container->ChildCount(), 1);
    EXPECT_GT(container->GetChild(0)->ChildCount(), 0) << "the coin layout";
    fx.Tick(5);

    fx.StartLevel(0);  // no coins
    EXPECT_FALSE(firstBall) << "destroyed at once, not at the end of the frame";
    EXPECT_FALSE(firstRod);
    EXPECT_EQ(fx.table().Balls().size(), 1u);
    EXPECT_EQ(container->ChildCount(), 0);
    EXPECT_EQ(fx.table().AllRods().size(), 8u);
    int rodsUnderTable = 0;
    // Counts the nodes rather than the table's list, since an old rod dropped from AllRods but
    // still hanging under the table would pass the size check above.
    for (int i = 0; i < fx.table().Node().ChildCount(); ++i)
        rodsUnderTable += fx.table().Node().GetChild(i)->GetComponent<Rod>() != nullptr;
    EXPECT_EQ(rodsUnderTable, 8);
}

TEST(SetupTest, TheResetCommandRebuildsWithOneBallAtTheFirstMan) {
    MatchFixture fx;
    fx.StartLevel(0);  // starts at player rod 3
    fx.Tick(30);
    // Both requests are set before a single tick, which has to consume them together: the rebuild
    // and the added ball must end in one ball, not two.
    fx.table().init = true;
    fx.table().addBall = true;
    fx.Tick();
    EXPECT_FALSE(fx.table().init);
    EXPECT_FALSE(fx.table().addBall);
    ASSERT_EQ(fx.table().Balls().size(), 1u);
    // Man 0 of rod 0, although the level's own start is on rod 3; this is what tells the added
    // ball's place from an ordinary start. It is read after the tick, when the rebuilt rods exist.
    const platform::Vec3 keeperMan = fx.PlayerRod(0)->men[0]->Node().Position();
    EXPECT_NEAR(fx.ball()->Node().Position().x, keeperMan.x, 1e-5f);
    EXPECT_NEAR(fx.ball()->Node().Position().z, keeperMan.z, 1e-5f);
    EXPECT_FALSE(fx.table().GameFinished());
}

TEST(SetupTest, AnAddBallRequestWithoutMenOnTheFirstRodUsesTheStartMan) {
    MatchFixture fx;
    LevelConfig& level = fx.AddLevel(test_levels::Open(2, 3));
    // Changed before the start, because the men are made while the level is built. AddLevel
    // returns a reference to the fixture's copy, so the edit reaches the level that is started.
    level.playerRods[0].invisible = true;  // built without men
    fx.StartLevel(level, 0);
    // A reset on its own leaves the table without rods, which gives the add-ball request below no
    // man to place a ball at.
    fx.table().reset = true;
    fx.Tick();
    EXPECT_TRUE(fx.table().PlayerRods().empty());
    fx.table().addBall = true;
    fx.Tick();
    EXPECT_FALSE(fx.table().addBall) << "no player rods: the request is only cleared";
    EXPECT_TRUE(fx.table().Balls().empty());

    // With init the rods come back, but rod 0 still has no men, so the ball falls back to the
    // level's start, man 3 on rod 2 as passed to Open.
    fx.table().init = true;
    fx.table().addBall = true;
    fx.Tick();
    ASSERT_EQ(fx.table().Balls().size(), 1u);
    const platform::Vec3 startMan = fx.PlayerRod(2)->men[3]->Node().Position();
    EXPECT_NEAR(fx.ball()->Node().Position().x, startMan.x, 1e-5f);
    EXPECT_NEAR(fx.ball()->Node().Position().z, startMan.z, 1e-5f);
}

}  // namespace
