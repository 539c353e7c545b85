// Ball handling of a rod: reception, kick, holding the ball, the camera target, the test
// switches, and tear-down in the middle of a swing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/table/ball.h"
#include "match/table/man.h"
#include "rod_world.h"

namespace {

// Drives a rod through reception, kick, holding and camera tracking, and compares its angle, shift
// and flags along the way. Apart from the zone check, the tests start an action and advance time
// with Tick, because the animations progress frame by frame. State that the call itself must set,
// such as isUp, is checked before the first Tick. Curves and durations come from the shared anim
// settings, which a test changes before it makes its rod. Where a test makes a rod per case, that
// rod is destroyed before the next case begins.
class RodBallTest : public RodWorld {
protected:
    RodProbe* ThreeMen() { return MakeRod(true, 0.5f, 3); }
    std::vector<std::string> journal;
};

// The zone is not the nearest man: at -0.1 the answer is man 0, although man 1 at 0 is closer. A
// ball exactly on a man, as at -0.25 or 0.25, already belongs to him. Left of the whole row the
// result is -1, so a caller must check it before using it as an index into men.
TEST_F(RodBallTest, ZoneIsTheLastManAtOrBelowTheBall) {
    RodProbe* rod = ThreeMen();  // men at -0.25, 0, 0.25
    Ball* ball = MakeBall(0);
    rod->ball = ball;
    const std::pair<float, int> cases[] = {
        {-0.3f, -1}, {-0.25f, 0}, {-0.1f, 0}, {0.1f, 1}, {0.25f, 2}, {0.3f, 2}};
    for (auto [x, zone] : cases) {
        PlaceBall(ball, x);
        EXPECT_EQ(rod->GetCurrentManId(), zone) << "ball at " << x;
    }
}

TEST_F(RodBallTest, ReceptionCallsBackOnceWhenTheTurnFirstPassesFiveDegrees) {
    struct Case {
        const char* name;
        platform::Curve angleCurve;
        bool right;
        // Expected callback arguments in order: -90 for a reception to the right, 90 for one to
        // the left, and empty where the callback must not run.
        std::vector<float> calls;
    };
    const Case cases[] = {
        {"rises, dips, rises again",
         platform::Curve{{0, 0, 0, 0}, {0.3f, 0.2f, 0, 0}, {0.5f, 0.02f, 0, 0}, {1, 1, 0, 0}},
         true,
         {-90}},
        {"to the left", platform::Curve::EaseOut(), false, {90}},
        {"never above 1/18", platform::Curve::Linear(0, 0, 1, 0.05f), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anim.receptionAngleCurve = c.angleCurve;
        RodProbe* rod = ThreeMen();
        // Starting off centre tells an added shift from an absolute target: 0.05 + 0.1 must end at
        // 0.15, whereas an absolute target would end at 0.1.
        rod->MoveRod(0.05f);
        std::vector<float> calls;
        float previous = 0;
        rod->ReceiveBall(
            0.1f,
            [&](float angle) {
                calls.push_back(angle);
                EXPECT_GT(rod->Angle(), 5);
                EXPECT_LE(previous, 5);
            },
            c.right);
        EXPECT_TRUE(rod->isUp());  // at once
        for (int i = 0; i < 15; ++i) {
            // Taken before the Tick, so inside the callback it still holds the previous frame's
            // angle. Together the two checks there pin the call to the very frame that crosses 5
            // degrees.
            previous = rod->Angle();
            Tick();
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_NEAR(rod->X(), 0.15f, 1e-5f);  // x0 + deltaX, eased by the shift curve
        EXPECT_NEAR(rod->shadowsContainer->LocalPosition().x, 0.15f, 1e-5f);
        scene.Destroy(&rod->Node());
    }
}

// A linear turn over 0.5 s covers 90 / 30 = 3 degrees per frame, so one Tick stays under the
// threshold and a second would reach 6. The 15 frames after the stop would therefore trigger the
// callback if the turn were still running.
TEST_F(RodBallTest, ReceptionStoppedBeforeFiveDegreesNeverCallsBack) {
    anim.receptionAngleCurve = platform::Curve::Linear();
    anim.receptionDuration = 0.5f;
    RodProbe* rod = ThreeMen();
    int calls = 0;
    rod->ReceiveBall(0.1f, [&](float) { ++calls; });
    Tick();  // 3 degrees
    rod->StopAniamtion();
    Tick(15);
    EXPECT_EQ(calls, 0);
}

// The men swing from 90 degrees down by 90 times the curve. A curve ending at 1 passes 15 degrees
// on its way to 0; one ending at 0.8 stops at 18, so onKick has to be issued when the swing
// finishes. Either way it runs exactly once and ahead of onComplete.
TEST_F(RodBallTest, KickCallsOnKickBelowFifteenDegreesOrAtTheEndThenOnComplete) {
    struct Case {
        const char* name;
        platform::Curve curve;
        bool kickAtTheEnd;
    };
    const Case cases[] = {
        {"swings down", platform::Curve::Linear(), false},
        {"never below 18 degrees", platform::Curve::Linear(0, 0, 1, 0.8f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anim.kickCurve = c.curve;
        RodProbe* rod = ThreeMen();
        Ball* ball = MakeBall(0);
        rod->SetRodActive(ball);
        // The journal belongs to the fixture and outlives a case, so it must be emptied or the
        // second case would count the first one's entries.
        journal.clear();
        float previous = 90;
        // Each entry carries its frame number, so the journal shows both the order of the
        // callbacks and whether they shared a frame.
        rod->KickBall([&] { journal.push_back("kick " + std::to_string(scene.GetTime().frameCount())); },
                      [&] { journal.push_back("complete " + std::to_string(scene.GetTime().frameCount())); });
        EXPECT_FALSE(rod->isUp());
        EXPECT_TRUE(rod->isKicking);
        int kickFrame = -1;
        for (int i = 0; i < 15; ++i) {
            previous = rod->Angle();
            Tick();
            if (kickFrame < 0 && !journal.empty()) {
                kickFrame = static_cast<int>(scene.GetTime().frameCount());
                // Only a swing that really passes 15 degrees can be bracketed like this: the angle
                // was at least 15 a frame earlier and is below it now.
                if (!c.kickAtTheEnd) {
                    EXPECT_GE(previous, 15);
                    EXPECT_LT(rod->Angle(), 15);
                }
            }
        }
        ASSERT_EQ(journal.size(), 2u);
        EXPECT_EQ(journal[0].rfind("kick ", 0), 0u);
        EXPECT_EQ(journal[1].rfind("complete ", 0), 0u);
        // A kick at the end comes in the same step as the completion; a swing's kick before it.
        const bool sameFrame = journal[0].substr(5) == journal[1].substr(9);
        EXPECT_EQ(sameFrame, c.kickAtTheEnd);
        EXPECT_EQ(static_cast<bool>(rod->ball), c.kickAtTheEnd);  // only a swing's kick lets the ball go
        EXPECT_TRUE(rod->isKicking);                              // until the rod holds a ball again
        scene.Destroy(&rod->Node());
    }
}

TEST_F(RodBallTest, PostureIsLockedWhileKicking) {
    RodProbe* rod = ThreeMen();
    rod->KickBall();
    Tick(15);
    // The unary plus turns each lambda into a plain function pointer. Without it the four lambdas
    // would have four different types and the braced list could not be deduced.
    for (auto op : {+[](Rod& r) { r.Up(false); },
                    +[](Rod& r) { r.Up(true); },
                    +[](Rod& r) { r.Down(false); },
                    +[](Rod& r) { r.Down(true); }}) {
        op(*rod);
        EXPECT_FALSE(rod->isUp());
        Tick(10);
        EXPECT_NEAR(rod->Angle(), 0, 1e-4f);
    }
    // Cleared by hand to show that this flag alone holds the lock; the finished kick has left it
    // set.
    rod->isKicking = false;
    rod->Up(false);
    EXPECT_TRUE(rod->isUp());
}

// Tears the rod down at three moments. The last is the tightest: the curve ends at 45 degrees, so
// onKick and onComplete fall due in the same step, and the completion must still be dropped once
// onKick has destroyed the rod.
TEST_F(RodBallTest, DestroyingTheRodEndsItsKickWithoutCallbacks) {
    enum class When { BeforeTheStrike, InsideOnKickOfASwing, InsideOnKickAtTheEnd };
    for (When when : {When::BeforeTheStrike, When::InsideOnKickOfASwing, When::InsideOnKickAtTheEnd}) {
        SCOPED_TRACE(static_cast<int>(when));
        anim.kickCurve = when == When::InsideOnKickAtTheEnd ? platform::Curve::Linear(0, 0, 1, 0.5f)
                                                            : platform::Curve::Linear();
        RodProbe* rod = ThreeMen();
        // After the destruction the raw pointer must not be used, so the end of the rod is
        // observed through this reference, which then tests false.
        platform::Ref<Rod> alive(rod);
        int kicks = 0, completions = 0;
        rod->KickBall(
            [&] {
                ++kicks;
                if (when != When::BeforeTheStrike) scene.Destroy(&rod->Node());  // a rebuild inside the kick
            },
            [&] { ++completions; });
        Tick();
        if (when == When::BeforeTheStrike) scene.Destroy(&rod->Node());
        Tick(15);
        EXPECT_FALSE(alive);
        EXPECT_EQ(kicks, when == When::BeforeTheStrike ? 0 : 1);
        EXPECT_EQ(completions, 0);
    }
}

TEST_F(RodBallTest, HoldingTheBallFadesTheSeparatorsInAndLettingGoFadesThemOut) {
    RodProbe* rod = ThreeMen();
    Ball* ball = MakeBall(0.1f);
    rod->SetRodActive(ball);
    EXPECT_TRUE(rod->isActive);
    EXPECT_TRUE(rod->separatorsContainer->ActiveSelf());
    // Three frames bring alpha to one half, so the fade takes six; the following four go one frame
    // past its end, where alpha must be exactly 1. The color check shows that only alpha is
    // animated.
    Tick(3);
    EXPECT_NEAR(table.separatorMaterial->color.a, 0.5f, 1e-4f);
    EXPECT_EQ(platform::Vec3(table.separatorMaterial->color), platform::Vec3(0.2f, 0.4f, 0.6f));
    Tick(4);
    EXPECT_EQ(table.separatorMaterial->color.a, 1.0f);

    rod->_isAiming = true;
    rod->SetRodInactive();
    EXPECT_FALSE(rod->isActive);
    EXPECT_FALSE(rod->_isAiming);
    EXPECT_TRUE(rod->ball);  // the kick lets the ball go, not this
    Tick(3);
    EXPECT_NEAR(table.separatorMaterial->color.a, 0.5f, 1e-4f);
    // The container has to stay active while alpha falls, or the separators would vanish at once
    // instead of fading; it is switched off only when the fade ends.
    EXPECT_TRUE(rod->separatorsContainer->ActiveSelf());
    Tick(4);
    EXPECT_EQ(table.separatorMaterial->color.a, 0.0f);
    EXPECT_FALSE(rod->separatorsContainer->ActiveSelf());
}

// The expected target is the ball's x times 0.16 / width: 0.2 * 0.32 = 0.064 for width 0.5, and
// -0.4 * 0.2 = -0.08 for width 0.8.
TEST_F(RodBallTest, CameraTargetFollowsTheHeldBallScaledByTheRowWidth) {
    struct Case {
        float width;
        int men;
        float ballX, targetX;
    };
    // A row of width 0 (one man) keeps its target centred instead of dividing by 0.
    const Case cases[] = {{0.5f, 3, 0.2f, 0.064f}, {0.8f, 5, -0.4f, -0.08f}, {0, 1, 0.3f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width);
        RodProbe* rod = MakeRod(true, c.width, c.men);
        Ball* ball = MakeBall(c.ballX);
        Tick();
        EXPECT_EQ(rod->objectToFollow->LocalPosition().x, 0);  // no ball held yet
        rod->SetRodActive(ball);
        Tick();
        EXPECT_NEAR(rod->objectToFollow->LocalPosition().x, c.targetX, 1e-6f);
        rod->ball.Reset();  // as after the kick: the target stays
        // Moving the ball to 0 makes the check meaningful: a target that still followed it would
        // return to the centre.
        PlaceBall(ball, 0);
        Tick();
        EXPECT_NEAR(rod->objectToFollow->LocalPosition().x, c.targetX, 1e-6f);
        scene.Destroy(&rod->Node());
        scene.Destroy(&ball->Node());
    }
}

// The three switches run on one rod and build on each other: the reception leaves it raised and
// shifted by receptionXDelta, the pass moves on from there, and the kick starts while the pass is
// still under way.
TEST_F(RodBallTest, TestSwitchesActOnTheNextFrameAndClear) {
    anim.receptionAngleCurve = platform::Curve::Linear();
    RodProbe* rod = ThreeMen();
    rod->receive = true;
    Tick(15);
    EXPECT_FALSE(rod->receive);
    EXPECT_TRUE(rod->isUp());
    EXPECT_NEAR(rod->X(), anim.receptionXDelta, 1e-6f);
    EXPECT_NEAR(rod->Angle(), 90, 1e-3f);

    rod->pass = true;
    Tick(3);  // halfway through the there-and-back stroke, toward +x
    EXPECT_FALSE(rod->pass);
    EXPECT_GT(rod->X(), anim.receptionXDelta * 1.5f);

    rod->kick = true;
    Tick(15);
    EXPECT_FALSE(rod->kick);
    EXPECT_TRUE(rod->isKicking);
    EXPECT_NEAR(rod->Angle(), 0, 1e-3f);
}

}  // namespace
