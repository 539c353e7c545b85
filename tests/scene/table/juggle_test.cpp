// A kick received by the next player rod, which passes the ball along itself and juggles it:
// five end bounces choose nobody, the sixth chooses a man, who strikes the ball back.
#include <gtest/gtest.h>

#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/table.h"
#include "support/match_fixture.h"
#include "support/test_levels.h"

namespace {

TEST(JuggleTest, TheNextRodReceivesTheKickPassesItAndJugglesItBack) {
    MatchFixture fx;
    // Midfield's middle man kicks straight up the table to the attack's middle man.
    fx.StartLevel(fx.AddLevel(test_levels::Open(2, 2)), 0);
    fx.Tick(30);
    const long press = fx.Frame() + 1;
    fx.Press(press).Release(press + 13);
    const Rod* attack = fx.PlayerRod(3);
    ASSERT_TRUE(fx.TickUntil([&] { return fx.table().ActiveRod() == attack; }, 120));
    EXPECT_EQ(fx.events[static_cast<size_t>(fx.IndexOf("EvRodActive", "5"))].frame, fx.Frame());
    EXPECT_EQ(fx.Count("EvFailed") + fx.Count("EvComplete"), 0);

    // The reception passes the ball sideways; then the rod juggles it between the walls.
    ASSERT_TRUE(fx.TickUntil([&] { return fx.ball()->Direction() != 0; }, 30));
    int bounces = 0;
    int direction = fx.ball()->Direction();
    const long juggleStart = fx.Frame();
    while (fx.CountLog("down") == 0 && fx.Frame() < juggleStart + 1200) {
        fx.Tick();
        const int d = fx.ball()->Direction();
        if (d != 0 && d != direction) {
            ++bounces;
            direction = d;
            EXPECT_GT(std::fabs(fx.ball()->X()), 0.3f) << "the ball turns only beyond the outer men";
        }
    }
    ASSERT_EQ(fx.CountLog("down"), 1);
    EXPECT_EQ(bounces, 6) << "five end bounces choose nobody, the sixth chooses a man";
    EXPECT_FALSE(attack->isUp()) << "the men lower for the chosen man";

    // The chosen man's pre-collider steps the rod in, and the man strikes the ball back.
    const int downAt = static_cast<int>(fx.events.size());
    const int before = fx.ball()->Direction();
    ASSERT_TRUE(fx.TickUntil([&] { return fx.ball()->Direction() == -before; }, 120));
    int pre = -1, touch = -1;
    for (int i = downAt; i < static_cast<int>(fx.events.size()); ++i) {
        const auto& e = fx.events[static_cast<size_t>(i)];
        if (e.name == "PreCollide" && e.detail.rfind("5/", 0) == 0 && pre < 0) pre = i;
        if (e.name == "ManTouch" && e.detail.rfind("5/", 0) == 0 && touch < 0) touch = i;
    }
    ASSERT_GE(pre, 0);
    ASSERT_GE(touch, 0);
    EXPECT_LT(pre, touch);
    EXPECT_EQ(fx.events[static_cast<size_t>(pre)].detail, fx.events[static_cast<size_t>(touch)].detail)
        << "the chosen man meets the ball";
    EXPECT_TRUE(fx.table().Possession());
    EXPECT_EQ(fx.Count("EvFailed") + fx.Count("EvComplete"), 0);
}

}  // namespace
