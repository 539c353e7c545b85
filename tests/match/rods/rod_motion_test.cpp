// Motion of a rod: standing places, the pattern motion and its speed factor, raising and
// lowering, the lean, stopping, and sliding to a position.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "match/table/man.h"
#include "platform/graphics/animator.h"
#include "rod_world.h"
#include "support/log_capture.h"

namespace {

// Places and moves rods in each way they support, and checks the shift of the men, the angle and
// the lean after a known number of frames. Frames last 1/60 s, so the expected values are worked
// out from durations and frame counts. The shadows sit in a container of their own and are
// compared with the men wherever both must move together. Several tests interrupt one animation
// with another call to show which ones it cancels and which it leaves running.
class RodMotionTest : public RodWorld {
protected:
    RodProbe* ThreeMen(bool isPlayer = true, RodBehaviourConfiguration behaviour = {}) {
        return MakeRod(isPlayer, 0.5f, 3, std::move(behaviour));  // travel 0.42
    }
    static float Lean(const Man* man) { return man->animator->GetFloat("Lean"); }
};

// The shift is 0.42 * (0.5 - startPosition), so start 0 lies at +0.21 and start 0.25 at +0.105.
// This runs opposite to a pattern, where a larger curve value means a larger x.
TEST_F(RodMotionTest, StandingRodTakesItsPlaceAndPostureAtOnce) {
    struct Case {
        bool isPlayer;
        float startPosition;
        bool isUp;
        float shift, angle;
    };
    const Case cases[] = {
        {true, 0, false, 0.21f, 0},
        {true, 0.5f, false, 0, 0},
        {true, 1, false, -0.21f, 0},
        {true, 0.5f, true, 0, 90},
        {false, 0.5f, true, 0, 270},  // -90 reads back as 270
        {false, 0.25f, false, 0.105f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.isPlayer ? "player" : "opponent") << " start "
                                        << c.startPosition << " up " << c.isUp);
        RodProbe* rod = ThreeMen(c.isPlayer, Standing(c.startPosition, c.isUp));
        EXPECT_NEAR(rod->X(), c.shift, 1e-6f);
        EXPECT_NEAR(rod->shadowsContainer->LocalPosition().x, c.shift, 1e-6f);
        EXPECT_NEAR(rod->Angle(), c.angle, 1e-4f);
        EXPECT_EQ(rod->isUp(), c.isUp);
        EXPECT_EQ(rod->movementAnimationId, platform::kNoTween);
        scene.Destroy(&rod->Node());
    }
}

// Travel 0.42 and 2 s per unit give 0.84 s at factor 1; the factors make whole frame counts.
TEST_F(RodMotionTest, PatternWaitsAtItsStartThenCyclesAtTheSpeedFactorOfItsSide) {
    // The cycle is 0.84 s divided by the factor of the rod's own side: 0.84 / 1.68 = 0.5 s or 30
    // frames for the opponent, and 0.84 / 0.84 = 1 s or 60 frames for the player. As the two
    // factors differ, using the wrong one would show up as a wrong cycle.
    struct Case {
        bool isPlayer;
        float playerFactor, opponentFactor;
        int cycleFrames;
    };
    const Case cases[] = {{false, 0.84f, 1.68f, 30}, {true, 0.84f, 1.68f, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isPlayer ? "player" : "opponent");
        // The factors are set and their records emptied first, because the rod asks for its factor
        // while it is being made. The value it passes is lastUnlockedLevel.
        playerFactor->value = c.playerFactor;
        opponentFactor->value = c.opponentFactor;
        playerFactor->asked.clear();
        opponentFactor->asked.clear();
        progress->lastUnlockedLevel = 7;
        // Lopsided and closed; the pattern overrides the standing place and posture.
        const platform::Curve curve{{0, 0.25f, 0, 0}, {0.3f, 1, 0, 0}, {1, 0.25f, 0, 0}};
        RodProbe* rod = ThreeMen(c.isPlayer, Moving(Pattern(curve, 2)));

        EXPECT_EQ((c.isPlayer ? playerFactor : opponentFactor)->asked, std::vector<float>{7});
        EXPECT_TRUE((c.isPlayer ? opponentFactor : playerFactor)->asked.empty());
        // A curve value maps to -travel / 2 + travel * value, here -0.21 + 0.105 = -0.105.
        EXPECT_NEAR(rod->X(), -0.21f + 0.42f * 0.25f, 1e-6f);
        const float start = rod->X();
        EXPECT_FALSE(rod->isUp());
        EXPECT_EQ(rod->Angle(), 0);

        // The random start delay is at most 0.2 s: until it ends the rod stays at its start.
        int frames = 0;
        // The delay of 0.2 s is 12 frames, and the limit of 14 allows two more for the first
        // visible movement. The cap of 20 ends the loop if the rod does not start at all.
        while (rod->X() == start && frames < 20) {
            Tick();
            ++frames;
        }
        EXPECT_LE(frames, 14);

        std::vector<float> xs;
        for (int i = 0; i < 3 * c.cycleFrames; ++i) {
            Tick();
            xs.push_back(rod->X());
            EXPECT_NEAR(rod->shadowsContainer->LocalPosition().x, rod->X(), 1e-6f);
        }
        // Matching positions one cycle apart would also come from a rod that stands still or
        // repeats twice as fast. A clear gap at half a cycle rules out both.
        float halfCycleGap = 0;
        for (int i = 0; i + c.cycleFrames < static_cast<int>(xs.size()); ++i) {
            EXPECT_NEAR(xs[static_cast<size_t>(i + c.cycleFrames)], xs[static_cast<size_t>(i)], 1e-4f)
                << "frame " << i;
            halfCycleGap = std::max(
                halfCycleGap,
                std::fabs(xs[static_cast<size_t>(i + c.cycleFrames / 2)] - xs[static_cast<size_t>(i)]));
        }
        EXPECT_GT(halfCycleGap, 0.05f);
        scene.Destroy(&rod->Node());
    }
}

// Dividing by a factor of 0 gives no finite duration, a negative one gives a negative duration,
// and NaN fails every ordered comparison. All three must end the same way: no tween, one warning,
// and the rod left at -0.105.
TEST_F(RodMotionTest, APatternWithoutAFiniteCycleKeepsTheRodAtItsStartAndWarns) {
    const platform::Curve curve{{0, 0.25f, 0, 0}, {0.3f, 1, 0, 0}, {1, 0.25f, 0, 0}};
    for (float factor : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(factor);
        opponentFactor->value = factor;
        // Created anew for each factor and before the rod, so it catches the warning given during
        // construction and the count of one holds per case.
        LogCapture log;
        RodProbe* rod = ThreeMen(false, Moving(Pattern(curve, 2)));
        EXPECT_EQ(rod->movementAnimationId, platform::kNoTween);
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_NE(log.warnings[0].find("stays at the pattern's start"), std::string::npos) << log.warnings[0];
        for (int i = 0; i < 60; ++i) Tick();
        EXPECT_NEAR(rod->X(), -0.21f + 0.42f * 0.25f, 1e-6f);
        scene.Destroy(&rod->Node());
    }
}

TEST_F(RodMotionTest, MenLeanWithThePatternAndStopFreezesAndSettlesThem) {
    RodProbe* rod = ThreeMen(false, Moving(Pattern(platform::Curve::ThereAndBack(), 2)));
    Tick(20);  // past the delay, moving
    const float before = rod->X();
    Tick();
    // Distance over one frame times 60 is the speed per second. It may be negative, so the guard
    // below tests its size.
    const float speed = (rod->X() - before) * 60;
    ASSERT_GT(std::fabs(speed), 0.1f);
    // At rest the lean is 0.5, and the speed's share of the maximum moves it to either side: 0.4
    // gives 0.7 and -0.4 gives 0.3.
    for (const Man* m : rod->men) EXPECT_NEAR(Lean(m), 0.5f + speed * 0.5f, 1e-3f);  // maxSpeed 1

    rod->Stop();
    const float stoppedAt = rod->X();
    Tick(10);
    EXPECT_EQ(rod->X(), stoppedAt);
    EXPECT_EQ(rod->shadowsContainer->LocalPosition().x, stoppedAt);
    for (const Man* m : rod->men) EXPECT_EQ(Lean(m), 0.5f);
    rod->Stop();  // a second stop cancels nothing else
}

// With a time scale of 0 the frame has no duration, so a shift of 0.1 divided by it would give no
// finite speed. The lean must fall back to 0.5 rather than pass that on to the animator.
TEST_F(RodMotionTest, LeanIsNeutralForAFrameWithoutGameTime) {
    RodProbe* rod = ThreeMen();
    scene.GetTime().timeScale = 0;
    Tick();
    rod->MoveRod(0.1f);
    rod->OnBehaviourAnimationUpdate(0);
    for (const Man* m : rod->men) EXPECT_EQ(Lean(m), 0.5f);
}

// Midway values are the plain averages of start and end: 0 to 50 gives 25, and 90 to 50 gives 70.
// For the opponent, 360 to 310 gives 335 and 270 to 310 gives 290. A turn the long way round would
// miss these by far.
TEST_F(RodMotionTest, UpTurnsToFiftyOverTimeOrNinetyAtOnceAndDownReturnsToZero) {
    struct Case {
        bool isPlayer;
        bool fromUp;  // starts raised at once
        float midway, end;
    };
    // The opponent's 270 (i.e. -90) turns the short way to 310 (-50).
    const Case cases[] = {
        {true, false, 25, 50}, {true, true, 70, 50}, {false, false, 335, 310}, {false, true, 290, 310}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.isPlayer ? "player" : "opponent") << " from up " << c.fromUp);
        RodProbe* rod = ThreeMen(c.isPlayer);
        if (c.fromUp) rod->Up(false);
        rod->Up(true);
        EXPECT_TRUE(rod->isUp());  // at once, while still turning
        Tick(3);                   // half of upDownDuration
        EXPECT_NEAR(rod->Angle(), c.midway, 0.5f);
        Tick(3);
        EXPECT_NEAR(rod->Angle(), c.end, 1e-3f);

        rod->Down(true);
        EXPECT_FALSE(rod->isUp());
        Tick(6);
        // Maps the angle to -180 up to 180 first, so that a tiny undershoot read back as 359.9999
        // counts as nearly 0.
        EXPECT_NEAR(std::fmod(rod->Angle() + 180, 360.0f) - 180, 0, 1e-3f);
        scene.Destroy(&rod->Node());
    }
}

// Down halts the reception's slide after two frames, so x stays where it was while the turn goes
// to 0. Up replaces only the turn, which allows the men to be raised during a pass.
TEST_F(RodMotionTest, DownCancelsEveryAnimationButUpOnlyThePreviousTurn) {
    RodProbe* rod = ThreeMen();
    rod->ReceiveBall(0.1f);
    Tick(2);
    rod->Down(true);
    const float frozen = rod->X();
    Tick(6);
    EXPECT_EQ(rod->X(), frozen);
    EXPECT_NEAR(rod->Angle(), 0, 1e-3f);

    rod->PassBall(true);
    Tick();
    rod->Up(true);
    const float passing = rod->X();
    Tick();
    EXPECT_NE(rod->X(), passing);  // the pass stroke goes on under the raise
}

// Two of the six frames leave the men between 90 and 0 degrees, and the pass freezes them there.
// isUp still reports false, since it tells the posture last ordered, not the angle reached.
TEST_F(RodMotionTest, PassCancelsALoweringThatIsStillTurning) {
    RodProbe* rod = ThreeMen();
    rod->Up(false);
    rod->Down(true);
    Tick(2);
    const float turning = rod->Angle();
    ASSERT_GT(turning, 1);
    ASSERT_LT(turning, 89);
    rod->PassBall(true);
    Tick(3);
    EXPECT_EQ(rod->Angle(), turning);
    EXPECT_FALSE(rod->isUp());
}

// Without the second argument the whole rod node moves and the men keep their offset inside it.
// With it the node stays and the men and shadows slide, taking 12 frames.
TEST_F(RodMotionTest, SetPositionMovesTheNodeOrSlidesTheMenOnUnscaledTime) {
    RodProbe* rod = ThreeMen();
    rod->SetPosition(0.3f);
    EXPECT_EQ(rod->Node().LocalPosition().x, 0.3f);
    EXPECT_EQ(rod->X(), 0);

    scene.GetTime().timeScale = 0;  // slow motion does not hold the slide back
    rod->SetPosition(0.1f, true);
    EXPECT_TRUE(rod->transiting);
    Tick(6);  // half of transitionDuration; ease-out is past halfway
    EXPECT_GT(rod->X(), 0.05f);
    EXPECT_LT(rod->X(), 0.1f);
    Tick(7);
    EXPECT_NEAR(rod->X(), 0.1f, 1e-6f);
    EXPECT_NEAR(rod->shadowsContainer->LocalPosition().x, 0.1f, 1e-6f);
    EXPECT_FALSE(rod->transiting);

    rod->SetPosition(-0.1f, true);
    // A cancelled slide does not reach its end, so the stop itself has to clear transiting, or the
    // rod would seem to be sliding for good.
    rod->StopAniamtion();
    EXPECT_FALSE(rod->transiting);
}

}  // namespace
