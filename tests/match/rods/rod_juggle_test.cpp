// The tik-tok juggle of an active rod, the strikes of its chosen man, and following the ball
// while the player aims.
#include <gtest/gtest.h>

#include <set>

#include "match/table/ball.h"
#include "match/table/man.h"
#include "rod_world.h"
#include "support/log_capture.h"

namespace {

class RodJuggleTest : public RodWorld {
protected:
    /// A rod holding a ball just as a reception leaves it: active, men up, no man chosen.
    RodProbe* Holding(int men = 3) {
        RodProbe* rod = MakeRod(true, men == 1 ? 0 : 0.5f, men);
        ball = MakeBall(0);
        rod->Up(false);
        rod->SetRodActive(ball);
        return rod;
    }
    /// One juggling step with the ball at x rolling in `direction` (table axes).
    void Step(RodProbe* rod, float x, int direction) {
        Roll(ball, x, direction);
        rod->CheckTikTok();
    }
    /// Two end bounces: off the -x wall and off the +x wall, rolling the length of the rod between.
    /// Returns the man chosen at each bounce (-1 for none).
    std::pair<int, int> BounceBothEnds(RodProbe* rod) {
        Step(rod, -0.4f, -1);
        Step(rod, -0.4f, +1);
        const int first = rod->nextManId < 100 ? rod->nextManId : -1;
        Step(rod, 0.1f, +1);
        Step(rod, 0.4f, +1);
        Step(rod, 0.4f, -1);
        const int second = rod->nextManId < 100 ? rod->nextManId : -1;
        Step(rod, 0.1f, -1);
        return {first, second};
    }
    Ball* ball = nullptr;
    LogCapture log;
};

TEST_F(RodJuggleTest, FiveEndBouncesChooseNobodyAndTheSixthChoosesAMan) {
    RodProbe* rod = Holding();
    EXPECT_EQ(rod->nextManId, 100);
    std::vector<int> chosen;
    for (int i = 0; i < 3; ++i) {
        auto [a, b] = BounceBothEnds(rod);
        chosen.push_back(a);
        chosen.push_back(b);
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(chosen[static_cast<size_t>(i)], -1) << "bounce " << i + 1;
    EXPECT_GE(chosen[5], 0);
    EXPECT_LT(chosen[5], 3);
}

TEST_F(RodJuggleTest, LaterChoicesCome5To9BouncesApartAndPickEveryManButNoOther) {
    RodProbe* rod = Holding();
    std::set<int> gaps, men;
    int sinceChoice = -1;  // the first gap runs from SetRodActive and is checked elsewhere
    for (int cycle = 0; cycle < 600; ++cycle) {
        auto [a, b] = BounceBothEnds(rod);
        for (int pick : {a, b}) {
            if (sinceChoice >= 0) ++sinceChoice;
            if (pick < 0) continue;
            men.insert(pick);
            if (sinceChoice > 0) gaps.insert(sinceChoice);
            sinceChoice = 0;
        }
    }
    EXPECT_EQ(gaps, (std::set<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(men, (std::set<int>{0, 1, 2}));
}

TEST_F(RodJuggleTest, OneManRodJugglesWithoutEverLowering) {
    RodProbe* rod = Holding(1);
    for (int i = 0; i < 20; ++i) {
        auto [a, b] = BounceBothEnds(rod);
        EXPECT_EQ(a, -1);
        EXPECT_EQ(b, -1);
        EXPECT_TRUE(rod->isUp());
    }
    EXPECT_FALSE(log.HasLine("down"));
}

TEST_F(RodJuggleTest, MenLowerWhenTheBallHeadsForTheChosenMan) {
    struct Case {
        float x;
        int direction, chosen;
        bool lowers;
    };
    // Men at -0.25, 0, 0.25: at 0.1 the ball heads for man 2 rolling right, man 1 rolling left
    // or lying still.
    const Case cases[] = {{0.1f, +1, 2, true},
                          {0.1f, -1, 1, true},
                          {0.1f, +1, 1, false},
                          {0.1f, -1, 2, false},
                          {0.1f, 0, 1, true},
                          {0.1f, 0, 2, false},
                          {-0.3f, +1, 0, true},
                          {0.3f, -1, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " dir " << c.direction << " chosen " << c.chosen);
        log.lines.clear();
        RodProbe* rod = Holding();
        Step(rod, c.x, c.direction);
        rod->nextManId = c.chosen;
        Step(rod, c.x, c.direction);
        EXPECT_EQ(rod->isUp(), !c.lowers);
        EXPECT_EQ(log.HasLine("down"), c.lowers);
        scene.Destroy(&rod->Node());
        scene.Destroy(&ball->Node());
    }
}

TEST_F(RodJuggleTest, ChosenManStepsInAndStrikesTheBallBackThenTheMenRise) {
    RodProbe* rod = Holding();
    Tick();
    Step(rod, 0.1f, -1);
    rod->nextManId = 1;
    Step(rod, 0.1f, -1);
    ASSERT_FALSE(rod->isUp());
    Tick(10);  // lowered

    Man* man = rod->men[1];
    Man::EvPreCollide.Fire(man);  // the ball comes from +x: the rod steps toward it
    Tick(3);
    EXPECT_GT(rod->X(), 0);

    Roll(ball, 0.02f, -1);
    Man::EvBallTouch.Fire(man);
    EXPECT_EQ(rod->nextManId, 1000);
    EXPECT_EQ(ball->Direction(), 0);  // stopped, and pushed back the way it came
    EXPECT_NEAR(TablePush(ball).x, 80, 1e-3f);
    EXPECT_NEAR(TablePush(ball).z, 0, 1e-3f);
    Tick();
    EXPECT_TRUE(rod->isUp());  // nobody is chosen any more
}

TEST_F(RodJuggleTest, BallAtRestIsStruckStraightUpTheTable) {
    RodProbe* rod = Holding();
    rod->Down(false);
    rod->nextManId = 1;
    Roll(ball, 0, 0);
    Man::EvBallTouch.Fire(rod->men[1]);
    EXPECT_NEAR(TablePush(ball).x, 0, 1e-3f);
    EXPECT_NEAR(TablePush(ball).z, 80, 1e-3f);  // 100 x speed factor 1 x 0.8
}

TEST_F(RodJuggleTest, TouchesOutsideTheJuggleChangeNothing) {
    enum class Case { OtherMan, MenUp, Aiming, Kicking, Inactive, OtherRod };
    for (Case c :
         {Case::OtherMan, Case::MenUp, Case::Aiming, Case::Kicking, Case::Inactive, Case::OtherRod}) {
        SCOPED_TRACE(static_cast<int>(c));
        RodProbe* rod = Holding();
        RodProbe* other = MakeRod(true, 0.5f, 3);
        rod->Down(false);
        rod->nextManId = 1;
        Man* toucher = rod->men[1];
        switch (c) {
            case Case::OtherMan:
                toucher = rod->men[2];
                break;
            case Case::MenUp:
                rod->Up(false);
                break;
            case Case::Aiming:
                rod->_isAiming = true;
                break;
            case Case::Kicking:
                rod->isKicking = true;
                break;
            case Case::Inactive:
                rod->isActive = false;
                break;
            case Case::OtherRod:
                toucher = other->men[1];
                break;
        }
        const float shift = rod->X();
        Roll(ball, 0.02f, -1);
        Man::EvPreCollide.Fire(toucher);
        Man::EvBallTouch.Fire(toucher);
        Tick(3);
        EXPECT_EQ(rod->nextManId, 1);
        EXPECT_EQ(rod->X(), shift);
        EXPECT_FALSE(ball->Kicked());
        scene.Destroy(&rod->Node());
        scene.Destroy(&other->Node());
        scene.Destroy(&ball->Node());
    }
}

TEST_F(RodJuggleTest, AimingAndKickingPauseTheJuggle) {
    for (bool aiming : {true, false}) {
        SCOPED_TRACE(aiming ? "aiming" : "kicking");
        RodProbe* rod = Holding();
        if (aiming)
            rod->TrackBall(ball, true);
        else
            rod->KickBall();
        for (int i = 0; i < 5; ++i) BounceBothEnds(rod);
        EXPECT_EQ(rod->nextManId, 100);  // ten end bounces counted nothing
        scene.Destroy(&rod->Node());
        scene.Destroy(&ball->Node());
    }
}

TEST_F(RodJuggleTest, RodThatNeverHeldTheBallRunsItsFramesSafely) {
    RodProbe* rod = MakeRod(true, 0.5f, 3);
    Tick(3);
    EXPECT_FALSE(rod->ball);
    EXPECT_EQ(rod->nextManId, 0);
}

TEST_F(RodJuggleTest, TrackingPutsTheNearestManUnderTheBall) {
    struct Case {
        float ballX, target;
    };
    // Men at -0.25, 0, 0.25; halfway between two men the lower index wins.
    const Case cases[] = {{0.1f, 0.1f}, {0.125f, 0.125f}, {-0.2f, 0.05f}, {0.4f, 0.15f}, {-0.125f, 0.125f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ball at " << c.ballX);
        RodProbe* rod = Holding();
        rod->Down(false);
        Roll(ball, c.ballX, +1);
        rod->TrackBall(ball, true);
        EXPECT_EQ(ball->Direction(), 0);  // the ball freezes for the aim
        EXPECT_EQ(rod->X(), 0);           // the aim's start does not move the rod
        EXPECT_TRUE(rod->isUp());
        scene.GetTime().timeScale = 0;  // slow motion does not slow the slide
        for (int i = 0; i < 6; ++i) {
            Tick();
            rod->TrackBall(ball, false);
        }
        EXPECT_NEAR(rod->X(), c.target * 0.5f, 1e-4f);  // linear over transitionDuration
        for (int i = 0; i < 6; ++i) {
            Tick();
            rod->TrackBall(ball, false);
        }
        EXPECT_NEAR(rod->X(), c.target, 1e-5f);
        scene.GetTime().timeScale = 1;
        scene.Destroy(&rod->Node());
        scene.Destroy(&ball->Node());
    }
}

TEST_F(RodJuggleTest, OnTargetTheRodFollowsSmallJumpsAtOnceAndSlidesAfterLargeOnes) {
    RodProbe* rod = Holding();
    rod->TrackBall(ball, true);
    for (int i = 0; i < 15; ++i) {
        Tick();
        rod->TrackBall(ball, false);
    }
    ASSERT_NEAR(rod->X(), 0, 1e-6f);

    Roll(ball, 0.05f, 0);
    Tick();
    rod->TrackBall(ball, false);
    EXPECT_NEAR(rod->X(), 0.05f, 1e-6f);

    Roll(ball, -0.1f, 0);  // 0.15 off target: more than a tenth of the table width
    Tick();
    rod->TrackBall(ball, false);
    EXPECT_NEAR(rod->X(), 0.05f, 1e-6f);  // a new slide starts where the rod is
    Tick();
    rod->TrackBall(ball, false);
    EXPECT_NEAR(rod->X(), 0.05f - 0.15f / 12, 1e-4f);
}

TEST_F(RodJuggleTest, AimStartRaisesAgainOnlyARaiseThatHasNotGotFar) {
    struct Case {
        float angle;
        bool restarts;
    };
    for (const Case& c : {Case{20, true}, Case{40, false}}) {
        SCOPED_TRACE(c.angle);
        RodProbe* rod = Holding();
        rod->MoveRod(0);
        rod->rodManContainer->SetLocalEulerAngles(platform::Vec3(c.angle, 0, 0));
        rod->TrackBall(ball, true);
        Tick();
        EXPECT_EQ(rod->Angle() != c.angle, c.restarts);
        scene.Destroy(&rod->Node());
        scene.Destroy(&ball->Node());
    }
}

}  // namespace
