// A level's first possession: the start man takes the ball on the first physics step, and a
// start with a pass sends it sideways as the receiving turn passes 5 degrees.
#include <gtest/gtest.h>

#include "match/presentation/touch_controller.h"
#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/table.h"
#include "support/match_fixture.h"
#include "support/test_levels.h"

namespace {

TEST(LevelStartTest, TheStartRodTakesTheBallOnTheFirstPhysicsStep) {
    MatchFixture fx;
    fx.StartLevel(0);  // starts at player rod 3, table index 5
    EXPECT_EQ(fx.Count("EvRodActive"), 0);
    fx.Tick();
    EXPECT_EQ(fx.CountLog("on ball touch table     possession False"), 1);
    ASSERT_EQ(fx.Count("EvRodActive"), 1);
    EXPECT_EQ(fx.First("EvRodActive")->detail, "5");
    EXPECT_TRUE(fx.match.touch->IsRodActive()) << "the touch controller is ready for an aim";
    EXPECT_TRUE(fx.table().Possession());
    EXPECT_EQ(fx.table().ActiveRod(), fx.PlayerRod(3));
    EXPECT_FALSE(fx.ball()->InitContact());
    EXPECT_EQ(fx.First("ManTouch")->detail, "5/1") << "the start man";

    fx.Tick(60);
    EXPECT_EQ(fx.CountLog("receive ball callback aiming False"), 1);
    EXPECT_FALSE(fx.ball()->Kicked()) << "no pass at the start: the ball rests at the start man";
    EXPECT_LT(glm::length(fx.BallVelocity()), 0.01f);
}

TEST(LevelStartTest, AStartWithAPassSendsTheBallSidewaysAsTheTurnPasses5Degrees) {
    struct Case {
        int startRod;
        bool startWithPass;
        bool passes;
    };
    const Case cases[] = {
        {2, true, true},
        {1, true, true},
        {2, false, false},
        {0, true, false},  // the goalkeeper rod never passes by itself
    };
    for (const Case& c : cases) {
        MatchFixture fx;
        fx.StartLevel(fx.AddLevel(test_levels::Open(c.startRod, 0, c.startWithPass)), 0);
        fx.Tick();
        const Rod* rod = fx.PlayerRod(c.startRod);
        float before = fx.Turn(rod);
        bool passed = false;
        for (int frame = 0; frame < 30 && !passed; ++frame) {
            fx.Tick();
            const float turn = fx.Turn(rod);
            passed = fx.ball()->Kicked();
            if (passed) {
                EXPECT_LE(before, 5) << "not before the turn passes 5 degrees";
                EXPECT_GT(turn, 5);
            }
            before = turn;
        }
        EXPECT_EQ(passed, c.passes) << "start rod " << c.startRod;
        if (!passed) continue;
        fx.Tick();
        const platform::Vec3 v = fx.BallVelocity();
        EXPECT_GT(std::fabs(v.x), 1) << "sideways along the rod";
        EXPECT_LT(std::fabs(v.z), 0.05f);
        // Man 0 stands at the ball, not beyond it: the pass goes toward +x.
        EXPECT_EQ(fx.ball()->Direction(), 1);
    }
}

}  // namespace
