// Three moments of the play flow that no scenario reaches by chance: an aim given up after the
// ball's first kick, a reception with the numbers worked out, and an opponent touch while the
// kick still swings followed by the kicking rod taking the ball again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "match/presentation/touch_controller.h"
#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/man.h"
#include "match/table/table.h"
#include "support/match_fixture.h"
#include "support/test_levels.h"

namespace {

/// The reception's turn takes 0.2 s: a frame more and its shift is complete.
constexpr int kReceptionFrames = 13;

TEST(PlayFlowEdgesTest, GivenUpAimsReceptionsAndTouchesDuringTheSwing) {
    enum class Moment { GiveUpRollingMinusX, GiveUpAtRest, GiveUpRollingPlusX, Reception, TouchDuringSwing };
    const struct {
        Moment moment;
        const char* what;
    } cases[] = {
        {Moment::GiveUpRollingMinusX, "an aim begun while the ball rolled toward -x, given up"},
        {Moment::GiveUpAtRest, "an aim begun with the ball at rest, given up"},
        {Moment::GiveUpRollingPlusX, "an aim begun while the ball rolled toward +x, given up"},
        {Moment::Reception, "ball at 0.1, man at 0.3 (0.1 on a rod shifted by 0.2), ball 0.04 wide"},
        {Moment::TouchDuringSwing, "an opponent touch during the swing, then the kicking rod's man"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MatchFixture fx;
        fx.StartLevel(fx.AddLevel(test_levels::Open(1, 1)), 0);
        fx.Tick(30);
        Rod* rod = fx.PlayerRod(1);
        Ball* ball = fx.ball();
        ASSERT_EQ(fx.table().ActiveRod(), rod);
        ASSERT_TRUE(fx.table().Possession());

        switch (c.moment) {
            case Moment::GiveUpRollingMinusX:
            case Moment::GiveUpAtRest:
            case Moment::GiveUpRollingPlusX: {
                // The ball's first kick, along the rod, so that a given-up aim sends it on.
                const int rolling = c.moment == Moment::GiveUpRollingMinusX  ? -1
                                    : c.moment == Moment::GiveUpRollingPlusX ? 1
                                                                             : 0;
                ball->OnKick(rolling < 0 ? -90.0f : 90.0f, -1);
                fx.Tick();
                if (rolling == 0) ball->Stop();
                ASSERT_TRUE(ball->Kicked());
                ASSERT_EQ(ball->Direction(), rolling);
                TouchController::EvMouseDown.Fire();
                ASSERT_TRUE(fx.table().Aiming());
                fx.Tick(3);
                const float before = rod->X();
                TouchController::EvMouseRelease.Fire();
                EXPECT_FALSE(fx.table().Aiming());
                // The reception's turn sends the ball on: the first frame it moves says where to.
                float sent = 0;
                for (int i = 0; i < kReceptionFrames; ++i) {
                    fx.Tick();
                    if (sent == 0 && std::fabs(fx.BallVelocity().x) > 0.5f) sent = fx.BallVelocity().x;
                }
                // Half a ball plus the margin, away from where the ball rolled (+x from rest).
                const float shift = (rolling > 0 ? -1.0f : 1.0f) * (0.02f + ball->Width() * 0.5f);
                EXPECT_NEAR(rod->X() - before, shift, 1e-4f);
                EXPECT_NE(sent, 0) << "the ball is sent on along the rod";
                EXPECT_EQ(sent > 0, rolling >= 0) << sent;
                EXPECT_TRUE(fx.table().Possession());
                break;
            }
            case Moment::Reception: {
                // Loose again, the ball and the rod laid out as the numbers say; rod 2 passes
                // whenever it takes a ball that was kicked before.
                TouchController::EvMouseDown.Fire();
                fx.Tick(2);
                TouchController::EvKick.Fire(0);
                ASSERT_TRUE(fx.TickUntil([&] { return !fx.table().Possession(); }, 30)) << "the swing ends";
                Rod* next = fx.PlayerRod(2);
                ball->Stop();
                next->MoveRod(0.2f);
                Man* man = next->men[1];
                const platform::Vec3 m = man->Node().LocalPosition();
                man->Node().SetLocalPosition(platform::Vec3(0.1f, m.y, m.z));
                const platform::Vec3 b = ball->Node().LocalPosition();
                ball->Node().SetLocalPosition(platform::Vec3(0.1f, b.y, b.z));
                const platform::Vec3 s = ball->Node().LocalScale();
                ball->Node().SetLocalScale(platform::Vec3(0.04f, s.y, s.z));
                Man::EvBallTouch.Fire(man);
                ASSERT_EQ(fx.table().ActiveRod(), next);
                float sent = 0;
                for (int i = 0; i < kReceptionFrames; ++i) {
                    fx.Tick();
                    if (sent == 0 && std::fabs(fx.BallVelocity().x) > 0.5f) sent = fx.BallVelocity().x;
                }
                EXPECT_NEAR(next->X(), 0.2f + 0.24f, 1e-4f) << "shifted by 0.24 toward +x";
                EXPECT_LT(sent, 0) << "the pass goes along -x";
                break;
            }
            case Moment::TouchDuringSwing: {
                TouchController::EvMouseDown.Fire();
                fx.Tick(2);
                TouchController::EvKick.Fire(0);
                fx.Tick(2);
                ASSERT_TRUE(fx.table().Possession()) << "the swing still runs";
                Man::EvBallTouch.Fire(fx.OpponentRod(1)->men[1]);
                EXPECT_EQ(fx.Count("EvFailed"), 0) << "no loss while the rod holds the ball";
                EXPECT_EQ(fx.table().ActiveRod(), rod);
                ASSERT_TRUE(fx.TickUntil([&] { return !fx.table().Possession(); }, 30)) << "the swing ends";
                const int receptions = fx.Count("EvRodActive");
                Man::EvBallTouch.Fire(rod->men[0]);
                EXPECT_EQ(fx.Count("EvRodActive"), receptions + 1) << "a new reception by the kicking rod";
                EXPECT_EQ(fx.table().ActiveRod(), rod);
                EXPECT_TRUE(fx.table().Possession());
                fx.Tick(kReceptionFrames);
                EXPECT_EQ(fx.Count("EvFailed"), 0);
                break;
            }
        }
    }
}

}  // namespace
