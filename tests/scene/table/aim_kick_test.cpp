// Aiming and kicking from an input script: the press, the drag, the release and what the
// swing does to the ball; short presses and a rising finger give the aim up.
#include <gtest/gtest.h>

#include <cmath>

#include "match/presentation/camera_controller.h"
#include "match/presentation/direction_visualiser.h"
#include "match/presentation/touch_visualizer.h"
#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/table.h"
#include "platform/camera/virtual_camera.h"
#include "support/match_fixture.h"

namespace {

/// Level 0 with the reception settled: the ball rests at player rod 3's middle man.
void Settled(MatchFixture& fx) {
    fx.StartLevel(0);
    fx.Tick(30);
}

TEST(AimKickTest, APressDragAndReleaseKickAtTheClampedAngleWhenTheSwingDropsBelow15Degrees) {
    MatchFixture fx;
    Settled(fx);
    const long press = fx.Frame() + 1;
    // Three eighths of an inch to the right is -30 degrees at the slow default; a further inch
    // would be far past the clamp.
    fx.Press(press)
        .Drag(press + 2, {0.375f, 0})
        .Drag(press + 4, {1.5f, -0.2f})
        .Drag(press + 6, {1.125f, -0.2f});
    fx.Release(press + 12, {1.125f, -0.2f});
    fx.Tick(8);
    EXPECT_EQ(fx.Count("EvMouseDown"), 1);
    EXPECT_TRUE(fx.table().Aiming());
    EXPECT_EQ(fx.match.cameras->manCamera->priority, 1) << "the aim camera";
    EXPECT_FLOAT_EQ(fx.match.directionVisualiser->CurrentAngle(), -65 + 30);
    EXPECT_TRUE(fx.PlayerRod(3)->isUp());

    const Rod* rod = fx.PlayerRod(3);
    float turnBefore = fx.Turn(rod);
    long strike = 0;
    while (fx.Frame() < press + 40 && !strike) {
        fx.Tick();
        if (glm::length(fx.BallVelocity()) > 0.5f) {
            strike = fx.Frame();
            EXPECT_GE(turnBefore, 15);
            EXPECT_LT(fx.Turn(rod), 15) << "the ball leaves as the swing first drops below 15 degrees";
        }
        turnBefore = fx.Turn(rod);
    }
    ASSERT_NE(strike, 0);
    ASSERT_EQ(fx.Count("EvKick"), 1);
    EXPECT_EQ(fx.First("EvKick")->detail, "-35");
    EXPECT_EQ(fx.First("EvKick")->frame, press + 12);
    EXPECT_EQ(fx.CountLog("on kick table     possession True"), 1);
    EXPECT_EQ(fx.match.cameras->ballCamera->priority, 1) << "the free-ball camera";

    const platform::Vec3 v = fx.BallVelocity();
    const float a = -35 * 0.017453292f;
    EXPECT_NEAR(v.x / glm::length(v), std::sin(a), 0.02f);
    EXPECT_NEAR(v.z / glm::length(v), std::cos(a), 0.02f);
    EXPECT_NEAR(v.y, 0, 0.05f);
    EXPECT_NEAR(glm::length(v), 900 * 1.0f * 0.8f / 240, 0.1f)
        << "kick power x speed factor x 0.8, over one step";
    EXPECT_EQ(fx.match.directionVisualiser->CurrentAngle(), 0);

    fx.Tick(15);
    EXPECT_FALSE(fx.table().Possession()) << "the swing has ended";
}

TEST(AimKickTest, AReleaseAfter019SecondsGivesTheAimUpAndTheNextPressStillKicks) {
    MatchFixture::Options options;
    options.frameTime = 0.01f;  // 0.19 s is a whole number of frames
    MatchFixture fx(options);
    fx.StartLevel(0);
    fx.Tick(50);
    const long press = fx.Frame() + 1;
    fx.Press(press).Release(press + 19);
    fx.Tick(25);
    EXPECT_EQ(fx.Count("EvMouseRelease"), 1);
    EXPECT_EQ(fx.Count("EvKick"), 0);
    EXPECT_FALSE(fx.table().Aiming());
    EXPECT_TRUE(fx.table().Possession());
    EXPECT_EQ(fx.match.cameras->rodCamera->priority, 1) << "back on the rod";
    EXPECT_FALSE(fx.ball()->Kicked()) << "before the first kick a given-up aim leaves the ball resting";

    const long again = fx.Frame() + 1;
    fx.Press(again).Release(again + 21);
    fx.Tick(40);
    EXPECT_EQ(fx.Count("EvKick"), 1);
    EXPECT_TRUE(fx.ball()->Kicked());
}

TEST(AimKickTest, AFingerRisenMoreThanHalfAnInchAboveItsLowestPointGivesTheAimUp) {
    MatchFixture fx;  // 160 dpi: an inch is 160 pixels
    Settled(fx);
    ASSERT_EQ(fx.Frame(), 30);
    // Down an inch, then up 0.4 and 0.55 inch from that lowest point, as a recorded script.
    fx.Play(R"({"frame":31,"pointer":"down","x":270,"y":480}
{"frame":34,"pointer":"move","x":270,"y":320}
{"frame":37,"pointer":"move","x":270,"y":384}
{"frame":40,"pointer":"move","x":270,"y":408}
{"frame":61,"pointer":"up","x":270,"y":408})");
    fx.Tick(8);
    EXPECT_TRUE(fx.table().Aiming());
    EXPECT_EQ(fx.Count("EvMouseRelease"), 0) << "0.4 inch above the lowest point";
    fx.Tick(3);
    EXPECT_EQ(fx.Count("EvMouseRelease"), 1) << "0.55 inch above it";
    EXPECT_EQ(fx.First("EvMouseRelease")->frame, 40);
    EXPECT_FALSE(fx.table().Aiming());
    EXPECT_FALSE(fx.match.band->Node().ActiveSelf());
    EXPECT_EQ(fx.match.cameras->rodCamera->priority, 1);
    fx.Tick(30);
    EXPECT_EQ(fx.Count("EvKick"), 0) << "the release of a given-up aim only hides";
    EXPECT_EQ(fx.Count("EvMouseRelease"), 1);
}

}  // namespace
