// Rigid bodies: the push, the speed cap, drag and gravity, and how a body and its node follow each other.
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_context.h"

namespace {

// Checks the motion of single bodies against values worked out by hand from the fixed step. A test
// sets forces, velocities or limits on a body, advances the world by single steps or whole frames,
// and compares the body's velocity or its node's pose. Single steps go straight to the physics
// world, so exact per-step formulas apply; frames go through the scene and its time scale. Tests
// of one effect switch off the others, such as gravity, drag or the speed cap, so that these do
// not blur the result.
constexpr float kStep = platform::PhysicsWorld::kFixedStep;

class RigidbodyTest : public ::testing::Test {
protected:
    PhysicsTestContext ctx;
    void NoGravity() { ctx.scene.Physics().SetGravity({0, 0, 0}); }
    // Bypasses the scene's frame, so neither the time scale nor the four steps of a frame come
    // into it.
    void OneStep() { ctx.scene.Physics().Advance(kStep); }
};

TEST_F(RigidbodyTest, PushGivesForceTimesStepOverMassInOneStep) {
    NoGravity();
    struct Case {
        platform::Vec3 force;
        float mass;
    };
    for (const Case c :
         {Case{{10, 0, 0}, 1}, Case{{12, 0, -5}, 2}, Case{{0, 0, -300}, 0.5f}, Case{{-4, 1, 0}, 3}}) {
        SCOPED_TRACE(c.mass);
        platform::SceneNode& ball = ctx.Ball({0, 1, 0});
        platform::Rigidbody& body = ctx.BodyOf(ball);
        body.mass = c.mass;
        // Zero means no cap, so the velocity comes from the push alone.
        body.maxSpeed = 0;
        OneStep();
        body.AddForce(c.force);
        OneStep();
        // For the force (12, 0, -5) and mass 2 this is 12 / 240 / 2 = 0.025 m/s along x and about
        // -0.0104 along z.
        const platform::Vec3 expected = c.force * kStep / c.mass;
        EXPECT_NEAR(body.Velocity().x, expected.x, 1e-4f);
        EXPECT_NEAR(body.Velocity().y, expected.y, 1e-4f);
        EXPECT_NEAR(body.Velocity().z, expected.z, 1e-4f);
        OneStep();  // one-off: the next step adds nothing
        EXPECT_NEAR(glm::length(body.Velocity() - expected), 0, 1e-4f);
        // The next case puts its ball at the same place, so this one has to go first.
        ctx.scene.Destroy(&ball);
    }
}

TEST_F(RigidbodyTest, PushOnABodyRestingOnTheFloorIsOffOnlyByFriction) {
    ctx.Floor();
    platform::SceneNode& ball = ctx.Ball({0, PhysicsTestContext::kRadius, 0});
    platform::Rigidbody& body = ctx.BodyOf(ball);
    // Replaces the zero friction that Ball sets, which would leave nothing to measure.
    body.friction = 0.5f;
    // Lets the ball settle, so that the step measured below starts from a steady contact.
    ctx.Seconds(0.5f);
    body.AddForce({20, 0, 0});
    OneStep();
    // Both surfaces 0.5, multiplied; the normal impulse also holds the ball up, a little over m·g·dt.
    const float friction = 0.5f * 0.5f * 9.81f * kStep;
    // The push gives 20 / 240 = 0.0833 m/s and friction takes back about 0.0102. The tolerance is
    // a tenth of the friction, tight enough to notice if it were missing or doubled.
    EXPECT_NEAR(body.Velocity().x, 20 * kStep - friction, 0.1f * friction);
}

TEST_F(RigidbodyTest, PushWaitsThroughFramesWithoutAStepAndPushesOnlyOnce) {
    NoGravity();
    platform::Rigidbody& body = ctx.BodyOf(ctx.Ball({0, 1, 0}));
    ctx.Frames(1);
    // With time standing still the frames below take no steps, so the force has to wait.
    ctx.scene.GetTime().timeScale = 0;
    body.AddForce({3, 0, 0});
    body.AddForce({3, 0, 0});  // pushes before a step add up
    ctx.Frames(3);
    EXPECT_EQ(body.Velocity(), platform::Vec3(0, 0, 0));
    EXPECT_EQ(body.PendingForce(), platform::Vec3(6, 0, 0));
    ctx.scene.GetTime().timeScale = 1;
    ctx.Frames(1);  // four steps: only the first pushes
    // 6 / 240 = 0.025 m/s; had all four steps pushed, it would be 0.1.
    EXPECT_NEAR(body.Velocity().x, 6 * kStep, 1e-5f);
    EXPECT_EQ(body.PendingForce(), platform::Vec3(0, 0, 0));
}

TEST_F(RigidbodyTest, PushWakesASleepingBody) {
    ctx.Floor();
    platform::SceneNode& ball = ctx.Ball({0, PhysicsTestContext::kRadius, 0});
    platform::Rigidbody& body = ctx.BodyOf(ball);
    ctx.Seconds(3);
    ASSERT_TRUE(body.IsSleeping());
    // 2.4 / 240 gives 0.01 m/s, which without friction carries the ball 0.01 m in the second that
    // follows.
    body.AddForce({2.4f, 0, 0});
    ctx.Seconds(1);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_NEAR(ball.Position().x, 0.01f, 0.001f);
}

TEST_F(RigidbodyTest, SpeedIsCappedAfterEveryStep) {
    NoGravity();
    struct Case {
        float cap;
        float expected;
    };
    // The ball starts at 20 m/s, the length of (12, 0, -16). A cap of 30 is above that and a cap
    // of 0 is none, so both leave 20.
    for (const Case c : {Case{8, 8}, Case{3, 3}, Case{30, 20}, Case{0, 20}}) {
        SCOPED_TRACE(c.cap);
        platform::SceneNode& ball = ctx.Ball({0, 1, 0}, {12, 0, -16});
        platform::Rigidbody& body = ctx.BodyOf(ball);
        body.maxSpeed = c.cap;
        OneStep();
        EXPECT_NEAR(glm::length(body.Velocity()), c.expected, 1e-3f);
        // 12 / -16 is -0.75; cutting each axis by itself would change this ratio.
        EXPECT_NEAR(body.Velocity().x / body.Velocity().z, -0.75f, 1e-4f);  // the direction is kept
        ctx.scene.Destroy(&ball);
    }
}

TEST_F(RigidbodyTest, DragDecaysVelocityExponentially) {
    NoGravity();
    platform::Rigidbody& body = ctx.BodyOf(ctx.Ball({0, 1, 0}, {2, 0, 0}));
    body.drag = 1;
    ctx.Seconds(1);
    // About 0.736 m/s. The tolerance leaves room for drag being applied in steps rather than
    // continuously.
    EXPECT_NEAR(body.Velocity().x, 2 * std::exp(-1.0f), 0.01f);
}

TEST_F(RigidbodyTest, GravityIsTheWorldsUnlessTheBodyOptsOut) {
    struct Case {
        platform::Vec3 gravity;
        bool useGravity;
        float expectedVy;
    };
    for (const Case c :
         {Case{{0, -9.81f, 0}, true, -9.81f}, Case{{0, -1, 0}, true, -1}, Case{{0, -9.81f, 0}, false, 0}}) {
        SCOPED_TRACE(c.expectedVy);
        ctx.scene.Physics().SetGravity(c.gravity);
        platform::SceneNode& ball = ctx.Ball({0, 100, 0});
        platform::Rigidbody& body = ctx.BodyOf(ball);
        body.useGravity = c.useGravity;
        // One second of fall reaches 9.81 m/s, which a speed cap could cut short.
        body.maxSpeed = 0;
        ctx.Seconds(1);
        EXPECT_NEAR(body.Velocity().y, c.expectedVy, 0.01f);
        ctx.scene.Destroy(&ball);
    }
}

TEST_F(RigidbodyTest, NodeFollowsTheBodyAndABodyFollowsAMovedNode) {
    platform::SceneNode& ball = ctx.Ball({0, 1, 0});
    platform::Rigidbody& body = ctx.BodyOf(ball);
    ctx.Seconds(0.25f);
    // 60 steps of semi-implicit Euler: the drop is g·dt²·n(n+1)/2; the velocity read back is the body's.
    EXPECT_NEAR(ball.Position().y, 1 - 9.81f * kStep * kStep * 60 * 61 / 2, 1e-4f);
    EXPECT_NEAR(body.Velocity().y, -9.81f * 0.25f, 0.01f);

    // Game code puts the ball back: it is teleported there and keeps its velocity.
    const float vy = body.Velocity().y;
    // A position set from outside must win over the body's own at the next step, or the ball would
    // snap back.
    ball.SetLocalPosition({0.3f, 1, 0});
    OneStep();
    EXPECT_NEAR(ball.Position().x, 0.3f, 1e-5f);
    EXPECT_NEAR(ball.Position().y, 1 + (vy - 9.81f * kStep) * kStep, 1e-4f);
}

TEST_F(RigidbodyTest, BodyUnderATurnedParentMovesInWorldAxes) {
    NoGravity();
    // The table's turn: local +z is world +x.
    platform::SceneNode& table = ctx.scene.CreateNode("table");
    table.SetLocalEulerAngles({0, 90, 0});
    platform::SceneNode& ball = ctx.Ball({0, 1, 0}, {1, 0, 0});
    ball.SetParent(&table);  // keeps the local pose: world (0, 1, 0) still
    ctx.Seconds(1);
    // The velocity (1, 0, 0) is in world axes and stays so under the turned parent; the same metre
    // then shows up as local z.
    EXPECT_NEAR(ball.Position().x, 1, 1e-3f);
    EXPECT_NEAR(ball.LocalPosition().z, 1, 1e-3f);
    EXPECT_NEAR(ball.LocalPosition().x, 0, 1e-3f);

    // Moving the parent carries the ball with it.
    table.SetLocalPosition({0, 0, 5});
    // The body takes over the pose its parent gave it on a step, and the node is written back from
    // there.
    OneStep();
    EXPECT_NEAR(ball.Position().z, 5, 1e-3f);
}

TEST_F(RigidbodyTest, SpinIsWrittenBackAsTheNodesRotation) {
    NoGravity();
    platform::SceneNode& ball = ctx.Ball({0, 1, 0});
    platform::Rigidbody& body = ctx.BodyOf(ball);
    body.angularDrag = 0;
    // Pi radians a second for half a second is pi / 2, the 90 degrees checked below.
    body.SetAngularVelocity({0, 3.14159265f, 0});
    ctx.Seconds(0.5f);  // a quarter turn about y
    EXPECT_NEAR(ball.EulerAngles().y, 90, 0.1f);
    EXPECT_NEAR(body.AngularVelocity().y, 3.14159265f, 1e-4f);
}

TEST_F(RigidbodyTest, BodyWithoutASolidColliderTakesNoPart) {
    platform::SceneNode& n = ctx.scene.CreateNode("shapeless");
    n.SetLocalPosition({0, 1, 0});
    platform::Rigidbody* body = n.AddComponent<platform::Rigidbody>();
    ctx.Seconds(0.5f);
    // Exact equality, because gravity must not have touched the body at all.
    EXPECT_EQ(n.Position(), platform::Vec3(0, 1, 0));
    EXPECT_EQ(body->GetCollider(), nullptr);

    // A collider added later gives it a shape, and it falls.
    auto* shape = n.AddComponent<platform::SphereCollider>(0.02f);
    ctx.Seconds(0.5f);
    EXPECT_EQ(body->GetCollider(), shape);
    // Half a second of free fall covers about 1.23 m, which takes it from y = 1 to below zero.
    EXPECT_LT(n.Position().y, 0);
}

}  // namespace
