// Collision enters: when a body starts touching a solid collider, told to both nodes with the
// other's name and layer; the walls of a table hold a fast ball; destroyed geometry is gone at once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "physics_test_context.h"

namespace {

using Names = std::vector<std::string>;
// A ball whose centre is at this height just touches the floor, whose top is y = 0.
constexpr float kR = PhysicsTestContext::kRadius;

// Every test gets its own scene through ctx, so nodes, logs and changed gravity do not carry over.
// The tests place bodies, advance the world, and then read the names that each node's ContactLog
// gathered.
class CollisionTest : public ::testing::Test {
protected:
    PhysicsTestContext ctx;
};

TEST_F(CollisionTest, EnterCarriesTheOtherCollidersNameAndLayerToBothNodes) {
    ctx.Floor();
    // The near face is at x = 0.4, so the ball touches it when its centre reaches 0.38, about 0.19
    // s into the half second at 2 m/s.
    platform::SceneNode& wall = ctx.Box("endWall", {0.5f, 0.05f, 0}, {0.2f, 0.3f, 1});
    ctx.ColliderOf(wall).layer = platform::Layers::NameToLayer("wallOpponent");
    platform::SceneNode& ball = ctx.Ball({0, kR, 0}, {2, 0, 0});
    ctx.Seconds(0.5f);
    // The floor was touched first, at the first step.
    EXPECT_EQ(ctx.LogOf(ball).collisions, (Names{"floor", "endWall"}));
    EXPECT_EQ(ctx.LogOf(ball).collisionLayers, (Names{"Default", "wallOpponent"}));
    EXPECT_EQ(ctx.LogOf(wall).collisions, Names{"ball"});
    EXPECT_EQ(ctx.LogOf(wall).collisionLayers, Names{"ball"});
    EXPECT_TRUE(ctx.LogOf(ball).triggers.empty());
}

TEST_F(CollisionTest, RestingContactEntersOnceAndANewBounceEntersAgain) {
    platform::SceneNode& floor = ctx.Floor();
    // The ball starts 1 cm up so that it really lands. The rest of the two seconds is one long
    // contact, which must add no further entries.
    platform::SceneNode& ball = ctx.Ball({0, kR + 0.01f, 0});
    ctx.Seconds(2);
    EXPECT_EQ(ctx.LogOf(ball).collisions, Names{"floor"});
    // At 1 m/s it rises about 5 cm and is back after roughly 0.2 s, far enough to break the
    // contact.
    ctx.BodyOf(ball).SetVelocity({0, 1, 0});  // thrown up, lands again
    ctx.Seconds(2);
    EXPECT_EQ(ctx.LogOf(ball).collisions, (Names{"floor", "floor"}));
    EXPECT_EQ(ctx.LogOf(floor).collisions, (Names{"ball", "ball"}));
}

TEST_F(CollisionTest, TwoBodiesTouchingBothHear) {
    // There is no floor here; without gravity both balls stay at y = 1. They touch when their
    // centres are 0.04 apart, after 0.16 m of travel.
    ctx.scene.Physics().SetGravity({0, 0, 0});
    platform::SceneNode& a = ctx.Ball({0, 1, 0}, {1, 0, 0}, "a");
    platform::SceneNode& b = ctx.Ball({0.2f, 1, 0}, {}, "b");
    ctx.Seconds(0.5f);
    EXPECT_EQ(ctx.LogOf(a).collisions, Names{"b"});
    EXPECT_EQ(ctx.LogOf(b).collisions, Names{"a"});
}

TEST_F(CollisionTest, DestroyedWallIsGoneAtOnce) {
    ctx.Floor();
    platform::SceneNode& wall = ctx.Box("wall", {0.3f, 0.05f, 0}, {0.2f, 0.3f, 1});
    platform::SceneNode& ball = ctx.Ball({0, kR, 0});
    // The wall has to take part in some steps first, or the test would not show that a wall
    // already in the world is removed.
    ctx.Frames(1);
    ctx.scene.Destroy(&wall);
    ctx.BodyOf(ball).SetVelocity({2, 0, 0});
    ctx.Seconds(0.5f);
    // Free travel is 2 m/s for 0.5 s, or 1 m. A wall still in place would have held the centre
    // near x = 0.18.
    EXPECT_GT(ball.Position().x, 0.9f);
    EXPECT_EQ(ctx.LogOf(ball).collisions, Names{"floor"});
}

TEST_F(CollisionTest, FixedGeometryMovedIntoASleepingBallOrAwayFromUnderItWakesIt) {
    platform::SceneNode& floor = ctx.Floor();
    platform::SceneNode& ball = ctx.Ball({0, kR, 0});
    platform::SceneNode& pusher = ctx.Box("pusher", {-0.2f, 0.05f, 0}, {0.1f, 0.1f, 0.1f});
    ctx.Seconds(3);
    ASSERT_TRUE(ctx.BodyOf(ball).IsSleeping());
    // The gap from pusher to ball is 0.13 and the pusher moves 30 times 0.005, or 0.15, so it
    // reaches the ball in small moves instead of jumping over it.
    for (int i = 0; i < 30; ++i) {
        pusher.SetLocalPosition(pusher.LocalPosition() + platform::Vec3(0.005f, 0, 0));
        ctx.Frames(1);
    }
    EXPECT_GT(ball.Position().x, 0.0f);
    EXPECT_EQ(ctx.LogOf(ball).collisions, (Names{"floor", "pusher"}));

    // The ball has no friction and would slide on for good, so it is stopped by hand to let it
    // fall asleep again.
    ctx.BodyOf(ball).SetVelocity({0, 0, 0});
    ctx.Seconds(3);
    ASSERT_TRUE(ctx.BodyOf(ball).IsSleeping());
    ctx.scene.Destroy(&floor);
    ctx.Seconds(0.5f);
    // If the ball stayed asleep it would hang at y = kR with nothing under it.
    EXPECT_LT(ball.Position().y, 0.0f);
}

/// The table's kind of box: walls 0.2 thick reaching below the floor. Without continuous
/// collision a ball sinks into a wall by at most one step of travel, and comes back out.
TEST_F(CollisionTest, BallBouncingBetweenThickWallsNeverLeavesTheBox) {
    // Wall centres lie 0.1, half a wall's thickness, beyond these values, so the inner faces are
    // exactly at 0.5 and 0.8.
    constexpr float kHalfWidth = 0.5f, kHalfLength = 0.8f;
    ctx.Floor();
    for (const float side : {-1.0f, 1.0f}) {
        platform::SceneNode& sideWall =
            ctx.Box("side", {side * (kHalfWidth + 0.1f), 0.1f, 0}, {0.2f, 0.6f, 2});
        platform::SceneNode& endWall =
            ctx.Box("end", {0, 0.1f, side * (kHalfLength + 0.1f)}, {1.4f, 0.6f, 0.2f});
        for (platform::SceneNode* w : {&sideWall, &endWall}) ctx.ColliderOf(*w).restitution = 1;
    }
    for (const float speed : {0.5f, 1.0f, 2.0f, 4.0f, 6.0f, 8.0f}) {
        for (const float degrees : {0.0f, 17.0f, 45.0f, 80.0f, 90.0f}) {
            SCOPED_TRACE(testing::Message() << speed << " m/s at " << degrees << " degrees");
            // The angle is measured from +z: 0 degrees runs straight at an end wall and 90
            // straight at a side wall.
            const float a = degrees * platform::math::kDegToRad;
            platform::SceneNode& ball =
                ctx.Ball({0.1f, kR, 0.2f}, {speed * std::sin(a), 0, speed * std::cos(a)});
            platform::Rigidbody& body = ctx.BodyOf(ball);
            body.restitution = 1;
            float deepest = 0;  // into any wall
            float lowest = 1;
            for (int step = 0; step < 2400; ++step) {  // 10 s
                // Advancing by one step at a time samples every position; a whole frame takes four
                // steps and would hide the depth reached in between.
                ctx.scene.Physics().Advance(platform::PhysicsWorld::kFixedStep);
                const platform::Vec3 p = ball.Position();
                // Positive once the ball's surface is past an inner face: with the centre at x =
                // 0.49, 0.49 + 0.02 - 0.5 gives 0.01.
                deepest =
                    std::max({deepest, std::fabs(p.x) + kR - kHalfWidth, std::fabs(p.z) + kR - kHalfLength});
                lowest = std::min(lowest, p.y);
            }
            // The bound grows with speed: at 8 m/s a step of 1/240 s covers 0.033 m.
            EXPECT_LT(deepest, speed * platform::PhysicsWorld::kFixedStep);
            EXPECT_GT(lowest, kR * 0.9f);
            EXPECT_GT(glm::length(body.Velocity()), 0.9f * speed);  // still bouncing
            ctx.scene.Destroy(&ball);
        }
    }
}

}  // namespace
