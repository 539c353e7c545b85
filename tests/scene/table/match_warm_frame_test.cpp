// A warm frame of a real level allocates nothing, counted through malloc: opponents in their
// patterns, the ball juggled by a player rod, frames of aiming, and a kick that flies through a
// coin to the next rod, which receives the ball and passes it along itself.
#include <gtest/gtest.h>

#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/coin.h"
#include "match/table/man.h"
#include "match/table/table.h"
#include "scene/match_templates.h"
#include "support/alloc_counter.h"
#include "support/match_fixture.h"
#include "support/test_levels.h"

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
    fx.Tick(300);  // the juggle has chosen, lowered and struck once
    ASSERT_TRUE(fx.table().Possession());
    ASSERT_EQ(fx.Count("EvFailed") + fx.Count("EvComplete"), 0);
    fx.recording = false;
    int strikes = 0;
    platform::Subscription counter = Man::EvBallTouch.Subscribe([&](Man*) { ++strikes; });
    {
        alloc_counter::Scope scope;
        fx.Tick(600);
        EXPECT_EQ(scope.Allocations(), 0u) << "juggling";
    }
    EXPECT_GT(strikes, 0) << "the window holds strikes of chosen men";

    const long press = fx.Frame() + 1;
    fx.Press(press);
    for (int i = 1; i <= 120; ++i)
        fx.Drag(press + i, {0.004f * static_cast<float>(i % 40), -0.002f * static_cast<float>(i)});
    fx.Tick(30);
    ASSERT_TRUE(fx.table().Aiming());
    {
        alloc_counter::Scope scope;
        fx.Tick(60);
        EXPECT_EQ(scope.Allocations(), 0u) << "aiming";
    }
    ASSERT_TRUE(fx.table().Aiming());
}

/// One kick of midfield's middle man straight up the table, through a coin halfway, to the
/// attack's middle man, who receives it and passes it sideways. Allocations counted from the
/// press to the end of the pass.
size_t KickThroughACoin(MatchFixture& fx) {
    fx.StartLevel(fx.AddLevel(test_levels::Open(2, 2)), 0);
    fx.Tick(30);
    const platform::Vec3 at = fx.ball()->Node().LocalPosition();
    const float halfway =
        0.5f * (fx.PlayerRod(2)->Node().LocalPosition().z + fx.PlayerRod(3)->Node().LocalPosition().z);
    platform::SceneNode* container = fx.table().additionalObjects;
    fx.scene.Instantiate(*fx.scene.Templates().Find(scene::names::kCoin),
                         container,
                         container->TransformPoint(platform::Vec3(at.x, 0.25f, halfway)));
    fx.Tick(10);
    const Rod* attack = fx.PlayerRod(3);
    const long press = fx.Frame() + 1;
    fx.Press(press).Release(press + 13);  // queued before counting: the script is the test's
    fx.recording = false;
    alloc_counter::Scope scope;
    fx.Tick(13);
    EXPECT_TRUE(fx.TickUntil([&] { return fx.table().ActiveRod() == attack; }, 120)) << "received";
    EXPECT_TRUE(fx.TickUntil([&] { return fx.ball()->Direction() != 0; }, 30)) << "passed";
    fx.Tick(30);
    const size_t allocations = scope.Allocations();
    fx.recording = true;
    return allocations;
}

TEST(MatchWarmFrameTest, KickFlightCoinReceptionAndPassAllocateNothing) {
    MatchFixture fx;
    int coins = 0;
    platform::Subscription counter = Coin::EvBallTouch.Subscribe([&](Coin*) { ++coins; });
    KickThroughACoin(fx);  // warm: every kind of frame once
    ASSERT_EQ(coins, 1) << "the warm-up kick takes its coin";
    EXPECT_EQ(KickThroughACoin(fx), 0u);
    EXPECT_EQ(coins, 2) << "the counted kick takes its coin";
    EXPECT_EQ(fx.Count("EvFailed") + fx.Count("EvComplete"), 0);
}

}  // namespace
