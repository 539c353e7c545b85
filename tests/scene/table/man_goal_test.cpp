// Men report the ball only while their rod is lowered, their pre-colliders always; the lean
// follows the rod's speed; goals count only the ball.
#include <gtest/gtest.h>

#include "foundation/params/param_const.h"
#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/goal.h"
#include "match/table/man.h"
#include "match/table/table.h"
#include "platform/graphics/animator.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/match_fixture.h"
#include "support/test_levels.h"

namespace {

TEST(ManTest, TheLeanFollowsTheRodsSpeedUnclamped) {
    platform::Scene scene;
    ParamConst max;
    max.value = 0.7f;
    platform::SceneNode& node = scene.CreateNode("man");
    auto* animator = node.AddComponent<platform::Animator>();
    auto* man = node.AddComponent<Man>();
    man->animator = animator;
    man->maxSpeed = &max;
    struct Case {
        float max, speed, lean;
    };
    const Case cases[] = {
        {0.7f, 0, 0.5f},
        {0.7f, 0.7f, 1},
        {0.7f, -0.7f, 0},
        {0.7f, 1.4f, 1.5f},
        {0, 0.3f, 0.5f},  // no full-lean speed: upright rather than a division by zero
        {-1, 0.3f, 0.5f},
    };
    for (const Case& c : cases) {
        // The man reads the limit through its pointer at each SetSpeed, so changing the value is
        // enough. For a positive limit the expected leans follow 0.5 + 0.5 x speed / max: 1.4 /
        // 0.7 gives 1.5, and -0.7 / 0.7 gives 0.
        max.value = c.max;
        man->SetSpeed(c.speed);
        EXPECT_FLOAT_EQ(animator->GetFloat("Lean"), c.lean) << c.max << " " << c.speed;
    }
    man->animator = nullptr;
    man->SetSpeed(0.7f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Lean"), 0.5f) << "without an animator nothing leans";
}

TEST(ManTest, ARaisedRodsMenLetTheBallThroughWhileTheirPreCollidersStillReport) {
    MatchFixture fx;
    // Midfield's middle man kicks through the opponent's midfield to the attack.
    LevelConfig& level = fx.AddLevel(test_levels::Open(2, 2));
    level.opponentRods[2].isUp = false;  // standing in the lane, men upright
    fx.StartLevel(level, 0);
    fx.OpponentRod(2)->SetIsUp(true);  // counted as raised though still upright
    fx.Tick(30);
    const long press = fx.Frame() + 1;
    fx.Press(press).Release(press + 13);
    // The attack taking the ball shows that it got past the opponent's midfield. In the event
    // details 4/2 is the rod's table index and the man's number, and a negative IndexOf means that
    // no such event was recorded.
    ASSERT_TRUE(fx.TickUntil([&] { return fx.table().ActiveRod() == fx.PlayerRod(3); }, 120));
    EXPECT_GE(fx.IndexOf("PreCollide", "4/2"), 0) << "the pre-collider met the ball";
    EXPECT_LT(fx.IndexOf("ManTouch", "4/2"), 0) << "the raised man did not report it";
    EXPECT_EQ(fx.Count("EvFailed"), 0);
}

TEST(GoalTest, OnlyABodyOnTheBallLayerScores) {
    struct Case {
        bool ballLayer;
        bool intoPlayersGoal;
        const char* fired;
    };
    // The third case leaves the body on its default layer, so it must score nothing although it
    // sits in the goal; the null stands for no ending.
    const Case cases[] = {{true, false, "EvComplete"}, {true, true, "EvFailed"}, {false, false, nullptr}};
    for (const Case& c : cases) {
        MatchFixture fx;
        fx.StartLevel(fx.AddLevel(test_levels::Open(3, 1)), 0);
        // Lets the start rod take the level's own ball first, so that the goal events counted
        // below come from the body placed by hand.
        fx.Tick();
        Goal* goal = c.intoPlayersGoal ? fx.match.world.playerGoal : fx.match.world.opponentGoal;
        platform::SceneNode& body = fx.scene.CreateNode("stone", &fx.table().Node());
        auto* sphere = body.AddComponent<platform::SphereCollider>(0.015f);
        if (c.ballLayer) sphere->layer = platform::Layers::NameToLayer("ball");
        body.AddComponent<platform::Rigidbody>();
        // Put straight inside the goal, so the overlap needs no flight and two frames are enough
        // for it to be reported.
        body.SetPosition(goal->Node().Position());
        fx.Tick(2);
        EXPECT_EQ(fx.Count("EvGoal"), c.fired ? 1 : 0);
        if (c.fired) {
            EXPECT_EQ(fx.First("EvGoal")->detail, c.intoPlayersGoal ? "True" : "False");
            EXPECT_EQ(fx.Count(c.fired), 1);
        }
        // Holds for the ignored body as well: without a goal neither ending may fire, and with one
        // exactly one does.
        EXPECT_EQ(fx.Count("EvComplete") + fx.Count("EvFailed"), c.fired ? 1 : 0);
    }
}

}  // namespace
