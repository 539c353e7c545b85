// A warm frame of a real level allocates nothing: opponents in their patterns, the ball
// juggled by a player rod, and frames of aiming.
#include <gtest/gtest.h>

#include "support/alloc_counter.h"
#include "support/match_fixture.h"
#include "support/test_levels.h"
#include "table/man.h"
#include "table/table.h"

namespace {

TEST(MatchWarmFrameTest, JugglingAndAimingFramesAllocateNothing) {
    MatchFixture fx;
    // A start with a pass, an opponent rod in a pattern (once the catalogue's eighth level).
    LevelConfig level = test_levels::Open(2, 1, true);
    level.opponentRods[0] = {};
    level.opponentRods[1].isUp = false;
    level.opponentRods[1].pattern = fx.assets->patterns.at("dwell");
    level.opponentRods[2] = {};
    fx.StartLevel(fx.AddLevel(level));
    fx.Tick(300);      // the juggle has chosen, lowered and struck once
    ASSERT_TRUE(fx.table().Possession());
    ASSERT_EQ(fx.Count("EvFailed") + fx.Count("EvComplete"), 0);
    fx.recording = false;
    int strikes = 0;
    Subscription counter = Man::EvBallTouch.Subscribe([&](Man*) { ++strikes; });
    {
        alloc_counter::Scope scope;
        fx.Tick(600);
        EXPECT_EQ(scope.Allocations(), 0u) << "juggling";
    }
    EXPECT_GT(strikes, 0) << "the window holds strikes of chosen men";

    const long press = fx.Frame() + 1;
    fx.Press(press);
    for (int i = 1; i <= 120; ++i) fx.Drag(press + i, {0.004f * static_cast<float>(i % 40), -0.002f * static_cast<float>(i)});
    fx.Tick(30);
    ASSERT_TRUE(fx.table().Aiming());
    {
        alloc_counter::Scope scope;
        fx.Tick(60);
        EXPECT_EQ(scope.Allocations(), 0u) << "aiming";
    }
    ASSERT_TRUE(fx.table().Aiming());
}

}  // namespace
