// The ball: one push per kick with the player's power and the progress speed factor, its
// sideways direction, and the opponent's end wall.
#include "match/table/ball.h"

#include <gtest/gtest.h>

#include "config/levels_config.h"
#include "flow/player.h"
#include "foundation/params/param_const.h"
#include "match/table/table.h"
#include "platform/physics/rigidbody.h"
#include "support/match_fixture.h"

namespace {

/// One frame is one physics step, and the kick factor of the progress is 1.5.
MatchFixture::Options OneStepFrames() {
    MatchFixture::Options options;
    options.frameTime = 1.0f / 240;
    options.edit = [](AssetStore& a) {
        auto factor = std::make_shared<ParamConst>();
        factor->value = 1.5f;
        a.allConfigs->levelsConfig->ballSpeedFactor = factor;
    };
    return options;
}

/// A lone ball resting on the floor in the middle of an empty table.
Ball* LoneBall(MatchFixture& fx) {
    platform::SceneNode& spot = fx.scene.CreateNode("spot", &fx.table().Node());
    spot.SetLocalPosition(platform::Vec3(0, 0.3f, 0));
    fx.table().CreateBall(&spot);
    fx.Tick(10);
    return fx.ball();
}

// Each case expects a push of 10 x 1.5 x 0.8 = 12, which one step of 1/240 s turns into a speed of
// 12 / 240 = 0.05. The direction is checked twice: on the force before the step and on the
// velocity after it.
TEST(BallTest, AKickIsOnePushOfPowerTimesSpeedFactorTimes08AlongTheAngle) {
    struct Case {
        float angle;
        float force;
        platform::Vec3 along;  // table axes
    };
    const Case cases[] = {
        {0, 10, {0, 0, 1}},   // up the table: world +x
        {90, 10, {1, 0, 0}},  // table +x: world -z
        {-90, 10, {-1, 0, 0}},
        {30, 10, {0.5f, 0, 0.8660254f}},
        {0, -10, {0, 0, -1}},  // a negative power other than -1 pushes backwards
    };
    for (const Case& c : cases) {
        MatchFixture fx(OneStepFrames());
        Ball* ball = LoneBall(fx);
        ball->OnKick(c.angle, c.force);
        // Read before Tick, while the push is still pending on the body. The force is in world
        // axes, so the expected direction is turned from table axes first; the velocity below is
        // compared in table axes directly.
        EXPECT_LT(glm::length(ball->rigidbody->PendingForce() -
                              fx.table().Node().TransformDirection(c.along) * 12.0f),
                  1e-4f)
            << "F = 10 x 1.5 x 0.8 at " << c.angle;
        fx.Tick();
        const platform::Vec3 v = fx.BallVelocity();
        EXPECT_NEAR(glm::dot(v, c.along), 12.0f / 240, 0.002f) << c.angle;
        EXPECT_NEAR(glm::length(v - c.along * glm::dot(v, c.along)), 0, 0.002f);
        EXPECT_TRUE(ball->Kicked());
    }
}

TEST(BallTest, TheDefaultPowerIsThePlayersKickPowerReadAtTheKick) {
    MatchFixture fx(OneStepFrames());
    Ball* ball = LoneBall(fx);
    // Set after the ball exists, so a power cached at creation would fail here. The expected push
    // is 1020 x 1.5 x 0.8 = 1224.
    fx.player->PlayerData->KickPowerLevel = 2;  // 1020 in the assets
    ball->OnKick(0);
    EXPECT_NEAR(glm::length(ball->rigidbody->PendingForce()), 1020 * 1.5f * 0.8f, 0.01f);
    fx.Tick();
    // The tick gave the ball a speed; the second kick clears it at once, and its own push shows up
    // only with the next step, so the velocity reads exactly zero here.
    ball->OnKick(0, -1);
    EXPECT_EQ(glm::length(ball->Velocity()), 0) << "a kick stops the ball before it pushes";
}

TEST(BallTest, DirectionIsTheSidewaysRollAboveASmallSpeed) {
    MatchFixture fx(OneStepFrames());
    Ball* ball = LoneBall(fx);
    struct Case {
        float worldZ;
        int direction;
    };
    // Table +x is world -z, hence the flipped signs: world z -0.06 gives 1. A speed of exactly
    // 0.05 still counts as none, and the 3 along world x, up the table, plays no part.
    for (const Case& c : {Case{0.05f, 0}, Case{-0.05f, 0}, Case{-0.06f, 1}, Case{0.06f, -1}, Case{0, 0}}) {
        ball->rigidbody->SetVelocity(platform::Vec3(3, 0, c.worldZ));
        EXPECT_EQ(ball->Direction(), c.direction) << c.worldZ;
    }
    // 0.05 on both axes is a speed of about 0.071 and counts as still; 0.1 with 0.05 is about
    // 0.112 and counts as moving.
    ball->rigidbody->SetVelocity(platform::Vec3(0.05f, 0, 0.05f));
    EXPECT_FALSE(ball->IsMoving());
    ball->rigidbody->SetVelocity(platform::Vec3(0.1f, 0, 0.05f));
    EXPECT_TRUE(ball->IsMoving());
}

TEST(BallTest, SetZPutsTheBallOnARodsLineAndEndsTheFirstContact) {
    MatchFixture fx(OneStepFrames());
    Ball* ball = LoneBall(fx);
    const platform::Vec3 before = ball->Node().LocalPosition();
    EXPECT_TRUE(ball->InitContact());
    ball->SetZ(before.z);
    EXPECT_FALSE(ball->InitContact()) << "also when the ball is already there";
    ball->SetZ(0.3f);
    EXPECT_EQ(ball->Node().LocalPosition(), platform::Vec3(before.x, before.y, 0.3f));
    ball->Move(platform::Vec3(0.1f, 0, -0.1f));
    EXPECT_NEAR(ball->X(), before.x + 0.1f, 1e-6f);
}

TEST(BallTest, OnlyTheOpponentsEndWallIsReported) {
    struct Case {
        float angle;  // from the table's centre
        int walls;
    };
    // From the centre, 0 runs up the middle, 180 goes to the player's end and 90 to the side, so
    // only 25 degrees meets the wall beside the opponent's goal.
    for (const Case& c : {Case{0, 0}, Case{25, 1}, Case{180, 0}, Case{90, 0}}) {
        MatchFixture fx;
        Ball* ball = LoneBall(fx);
        ball->OnKick(c.angle, 600);
        fx.Tick(60);
        EXPECT_EQ(fx.Count("EvEnemyWall"), c.walls) << c.angle;
        if (c.walls) {
            const auto* line = fx.First("log");
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->detail, "right    on collision <<< ") << "the wall piece's name, then the marker";
            EXPECT_EQ(fx.Count("EvFailed"), 1);
        }
    }
}

}  // namespace
