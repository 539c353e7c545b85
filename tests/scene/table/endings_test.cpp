// Every way a level ends fires exactly one of EvComplete and EvFailed, and nothing after it.
#include <gtest/gtest.h>

#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/goal.h"
#include "match/table/man.h"
#include "match/table/table.h"
#include "support/match_fixture.h"
#include "support/test_levels.h"

namespace {

/// Aims from the settled start rod and kicks at the angle a sideways drag of `inches` gives.
void KickAfterDrag(MatchFixture& fx, float inches) {
    fx.Tick(30);
    const long press = fx.Frame() + 1;
    fx.Press(press).Drag(press + 2, {inches, 0}).Release(press + 14, {inches, 0});
}

struct Ending {
    const char* story;
    const char* fired;
    const char* other;
};

TEST(EndingsTest, EachEndingFiresOnceAndNothingFollows) {
    const Ending endings[] = {
        {"the opponent's goal wins", "EvComplete", "EvFailed"},
        {"an opponent man loses", "EvFailed", "EvComplete"},
        {"the opponent's end wall loses", "EvFailed", "EvComplete"},
        {"the player's own goal loses", "EvFailed", "EvComplete"},
    };
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(endings[k].story);
        MatchFixture fx;
        switch (k) {
            case 0:  // straight up the middle, every opponent raised
                fx.StartLevel(0);
                KickAfterDrag(fx, 0);
                break;
            case 1: {  // the opponent's keeper stands lowered in the ball's lane
                LevelConfig& level = fx.AddLevel(test_levels::Open(3, 1));
                level.opponentRods[0].isUp = false;
                fx.StartLevel(level, 3);
                KickAfterDrag(fx, 0);
                break;
            }
            case 2:  // 30 degrees to the left hits the wall beside the mouth
                fx.StartLevel(0);
                KickAfterDrag(fx, -0.25f);
                break;
            case 3:  // the keeper's man knocks the ball back into the player's goal
                fx.StartLevel(fx.AddLevel(test_levels::Open(0, 1)), 0);
                fx.Tick(30);
                fx.ball()->OnKick(180, -1);
                break;
        }
        fx.Tick(180);
        EXPECT_EQ(fx.Count(endings[k].fired), 1);
        EXPECT_EQ(fx.Count(endings[k].other), 0);
        // The recorder hears a man's touch and the wall after the table, so their failure comes first.
        if (k == 1) {
            ASSERT_GE(fx.IndexOf("ManTouch", "7/1"), 0) << "the opponent keeper's middle man";
            EXPECT_EQ(fx.events[static_cast<size_t>(fx.IndexOf("ManTouch", "7/1"))].frame,
                      fx.First("EvFailed")->frame);
        }
        if (k == 2) {
            ASSERT_GE(fx.IndexOf("EvEnemyWall"), 0);
            EXPECT_EQ(fx.First("EvEnemyWall")->frame, fx.First("EvFailed")->frame);
            EXPECT_EQ(fx.CountLog("left    on collision <<< ") + fx.CountLog("right    on collision <<< "),
                      1);
        } else {
            EXPECT_EQ(fx.Count("EvEnemyWall"), 0);
        }
        const int level = fx.table().LevelId();
        EXPECT_EQ(fx.First(endings[k].fired)->detail, std::to_string(level));
        EXPECT_TRUE(fx.table().GameFinished());

        // A decided level ignores goals, wall hits and opponent touches.
        Goal::EvGoal.Fire(false);
        Goal::EvGoal.Fire(true);
        Ball::EvEnemyWall.Fire();
        fx.OpponentRod(1)->SetIsUp(false);
        Man::EvBallTouch.Fire(fx.OpponentRod(1)->men[0]);
        fx.Tick(60);
        EXPECT_EQ(fx.Count("EvComplete") + fx.Count("EvFailed"), 1);
    }
}

TEST(EndingsTest, AGoalCountsWhileTheSwingStillRunsAndTheNextStartOpensTheLevelAgain) {
    MatchFixture fx;
    fx.StartLevel(0);
    KickAfterDrag(fx, 0);
    ASSERT_TRUE(fx.TickUntil([&] { return fx.Count("EvComplete") == 1; }, 120));

    fx.StartLevel(0);
    EXPECT_FALSE(fx.table().GameFinished());
    KickAfterDrag(fx, 0);
    ASSERT_TRUE(fx.TickUntil([&] { return fx.Count("EvComplete") == 2; }, 120));
    EXPECT_EQ(fx.Count("EvFailed"), 0);
}

}  // namespace
