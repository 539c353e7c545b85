// Two holds that used to go wrong: a finger already down when the next rod takes the ball, and
// a rebuild while the player holds the ball.
#include <gtest/gtest.h>

#include "match/presentation/direction_visualiser.h"
#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/table.h"
#include "support/match_fixture.h"
#include "support/test_levels.h"

namespace {

TEST(MendsTest, AFingerAlreadyDownStartsTheAimInsideTheReception) {
    MatchFixture fx;
    fx.StartLevel(fx.AddLevel(test_levels::Open(2, 2)), 0);
    fx.Tick(30);
    const long press = fx.Frame() + 1;
    // Kick, then press again at once and keep the finger down while the ball flies.
    fx.Press(press).Release(press + 13).Press(press + 15);
    const Rod* attack = fx.PlayerRod(3);
    ASSERT_TRUE(fx.TickUntil([&] { return fx.table().ActiveRod() == attack; }, 120));
    const int active = fx.IndexOf("EvRodActive", "5");
    ASSERT_GE(active, 0);
    // One comes from the press that kicked and one from the reception. The press made in flight
    // adds none by itself; the finger is picked up when the rod takes the ball.
    ASSERT_EQ(fx.Count("EvMouseDown"), 2);
    // The touch controller hears EvRodActive before the recorder does.
    EXPECT_EQ(fx.events[static_cast<size_t>(active) - 1].name, "EvMouseDown")
        << "the aim starts inside the EvRodActive delivery";
    EXPECT_TRUE(fx.table().Aiming());
    EXPECT_LT(glm::length(fx.match.directionVisualiser->Node().Position() - fx.ball()->Node().Position()),
              1e-4f)
        << "the visualiser still gets its target";

    // Longer than the reception's turn would take, so a callback or pass that had survived would
    // show up in the checks below.
    fx.Tick(30);
    EXPECT_EQ(fx.CountLog("receive ball callback aiming True"), 0)
        << "the tracking start cancelled the reception";
    EXPECT_EQ(fx.CountLog("receive ball callback aiming False"), 1) << "only the level start's";
    EXPECT_LT(glm::length(fx.BallVelocity()), 0.01f) << "no pass";
    EXPECT_FALSE(attack->Node().FindChild("separatorsContainer")->ActiveSelf()) << "no SetRodActive";

    fx.Release(fx.Frame() + 1);
    fx.Tick();
    EXPECT_EQ(fx.Count("EvKick"), 2) << "held long enough: the aim kicks";
}

TEST(MendsTest, ARebuildWhileTheBallIsHeldLeavesTheNewBallToBeReceivedAndPlayed) {
    enum class Rebuild { ResetDuringSwing, LevelStartDuringSwing, ResetDuringAim };
    for (Rebuild rebuild :
         {Rebuild::ResetDuringSwing, Rebuild::LevelStartDuringSwing, Rebuild::ResetDuringAim}) {
        SCOPED_TRACE(static_cast<int>(rebuild));
        MatchFixture fx;
        fx.StartLevel(0);
        fx.Tick(30);
        const long press = fx.Frame() + 1;
        fx.Press(press);
        if (rebuild != Rebuild::ResetDuringAim) {
            fx.Release(press + 13);
            // The frame counter ends at press + 13, the frame of the release, so the kick has just
            // fired and its swing still runs.
            fx.Tick(14);
            ASSERT_EQ(fx.Count("EvKick"), 1);
        } else {
            fx.Tick(14);
            ASSERT_TRUE(fx.table().Aiming());
        }
        ASSERT_TRUE(fx.table().Possession()) << "the rod holds the ball when the rebuild comes";

        if (rebuild == Rebuild::LevelStartDuringSwing) {
            fx.StartLevel(0);
        } else {  // the UI's reset
            // The two flags only request the rebuild; the Tick below carries it out, and the new
            // ball is received in that same frame.
            fx.table().init = true;
            fx.table().addBall = true;
        }
        fx.Tick();
        EXPECT_EQ(fx.CountLog("on ball touch table     possession False"), 2) << "the new ball is received";
        ASSERT_EQ(fx.Count("EvRodActive"), 2);
        // A level start returns to its own start rod, 3 here, while a reset gives the ball to
        // player rod 0.
        const Rod* holder = rebuild == Rebuild::LevelStartDuringSwing ? fx.PlayerRod(3) : fx.PlayerRod(0);
        EXPECT_EQ(fx.table().ActiveRod(), holder);

        fx.Tick(30);
        long again = fx.Frame() + 1;
        if (rebuild == Rebuild::ResetDuringAim) {
            // The finger never left: the new rod's reception restarted the aim from it.
            EXPECT_EQ(fx.Count("EvMouseDown"), 2);
            EXPECT_TRUE(fx.table().Aiming());
        } else {
            fx.Press(again);
        }
        // In the aiming case no new press is queued, so this release ends the hold that began
        // before the reset; in the others it comes 13 frames after the fresh press.
        fx.Release(again + 13);
        fx.Tick(30);
        // The swing cases kicked once before the rebuild and once after it. The aiming case was
        // reset before its release, so it has a single kick.
        EXPECT_EQ(fx.CountLog("on kick table     possession True"),
                  rebuild == Rebuild::ResetDuringAim ? 1 : 2);
        // Looked up again through the fixture because the rebuild made a new ball; a pointer kept
        // from before would mean the old one.
        EXPECT_TRUE(fx.ball()->Kicked());
        EXPECT_GT(glm::length(fx.BallVelocity()), 1) << "the kick reached the new rod and struck the ball";
        EXPECT_EQ(fx.Count("EvFailed"), 0);
    }
}

}  // namespace
