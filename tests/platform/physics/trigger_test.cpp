// Trigger enters: once per overlap, whichever side moved, turned or was created, with exact
// shapes; both nodes hear of it, in a fixed order; switched-off and destroyed parts stay silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "physics_test_context.h"

namespace {

using Names = std::vector<std::string>;
constexpr float kR = PhysicsTestContext::kRadius;

// Each test has a fresh scene with a floor already in it. Tests bring a ball and a trigger
// together in some way and compare the names in both nodes' logs, so a repeated enter fails as
// surely as a missing one.
class TriggerTest : public ::testing::Test {
protected:
    PhysicsTestContext ctx;
    // Balls need something to rest on. The floor is solid, so it shows up in collision logs but
    // not among the triggers.
    void SetUp() override { ctx.Floor(); }
};

TEST_F(TriggerTest, BallRollingThroughAThinTriggerEntersOnceAtEverySpeedUpToTheCap) {
    for (const float speed : {0.1f, 0.5f, 1.0f, 2.0f, 4.0f, 6.0f, 8.0f, 12.0f}) {
        SCOPED_TRACE(speed);
        // At the cap of 8 m/s a step covers 0.033 m, more than the gate's thickness of 0.02. The
        // ball still overlaps it over 0.02 plus its own 0.04 of travel, so at least one step lands
        // inside.
        platform::SceneNode& gate = ctx.Trigger("gate", {0.5f, 0.05f, 0}, {0.02f, 0.1f, 0.2f});
        platform::SceneNode& ball = ctx.Ball({0, kR, 0}, {speed, 0, 0});
        platform::Rigidbody& body = ctx.BodyOf(ball);
        body.friction = 0.5f;
        body.angularDrag = 0;
        // This spin makes the point touching the floor stand still, so friction does not slow the
        // ball. It is negative because rolling towards +x turns clockwise about z.
        body.SetAngularVelocity({0, 0, -speed / kR});  // rolling, not sliding
        while (ball.Position().x < 0.6f) ctx.Frames(1);
        // The last case starts at 12 m/s and has to arrive at the default cap of 8.
        EXPECT_NEAR(glm::length(body.Velocity()), std::min(speed, 8.0f), 0.05f * speed);
        EXPECT_EQ(ctx.LogOf(gate).triggers, Names{"ball"});
        EXPECT_EQ(ctx.LogOf(ball).triggers, Names{"gate"});
        // Both nodes are replaced for each speed, so the logs start empty every time.
        ctx.scene.Destroy(&ball);
        ctx.scene.Destroy(&gate);
    }
}

TEST_F(TriggerTest, TriggerTurningOntoARestingBallEntersAndAgainAfterTurningAwayAndBack) {
    platform::SceneNode& ball = ctx.Ball({0, kR, 0});
    // A man hanging from a rod 0.1 above the floor; turned 90 degrees he is clear of the ball.
    platform::SceneNode& rod = ctx.scene.CreateNode("rod");
    rod.SetLocalPosition({0, 0.1f, 0});
    // At 90 degrees the man's offset (0, -0.05) turns into (0.05, 0). He lies at rod height, from
    // y = 0.085 to 0.115, well above the ball's top at 0.04.
    rod.SetLocalEulerAngles({0, 0, 90});
    platform::SceneNode& man = ctx.Trigger("man", {0, -0.05f, 0}, {0.03f, 0.08f, 0.03f}, &rod);
    // The ball must be asleep, so that the enter can only come from the trigger's movement.
    ctx.Seconds(3);
    ASSERT_TRUE(ctx.BodyOf(ball).IsSleeping());

    // Turns in ten parts with a frame after each, so that the world steps at every angle on the
    // way, as it would in play.
    auto turn = [&](float from, float to) {
        for (int i = 1; i <= 10; ++i) {
            rod.SetLocalEulerAngles({0, 0, from + (to - from) * static_cast<float>(i) / 10});
            ctx.Frames(1);
        }
    };
    // At 0 degrees the man hangs from y = 0.09 down to 0.01 and so reaches into the ball.
    turn(90, 0);
    EXPECT_EQ(ctx.LogOf(man).triggers, Names{"ball"});
    EXPECT_EQ(ctx.LogOf(ball).triggers, Names{"man"});
    ctx.Seconds(1);  // staying inside repeats nothing
    EXPECT_EQ(ctx.LogOf(man).triggers.size(), 1u);
    turn(0, 90);
    turn(90, 0);
    EXPECT_EQ(ctx.LogOf(man).triggers, (Names{"ball", "ball"}));
    EXPECT_EQ(ctx.LogOf(ball).triggers, (Names{"man", "man"}));
}

TEST_F(TriggerTest, TriggerSlidingOntoARestingBallEnters) {
    platform::SceneNode& ball = ctx.Ball({0, kR, 0});
    platform::SceneNode& man = ctx.Trigger("man", {0.3f, 0.04f, 0}, {0.03f, 0.08f, 0.03f});
    ctx.Seconds(3);
    // The man goes from x = 0.3 to -0.3, right over the ball and out the other side. He overlaps
    // it for about seven frames, which must count as one enter.
    for (int i = 0; i < 60; ++i) {
        man.SetLocalPosition(man.LocalPosition() - platform::Vec3(0.01f, 0, 0));
        ctx.Frames(1);
    }
    EXPECT_EQ(ctx.LogOf(ball).triggers, Names{"man"});
}

TEST_F(TriggerTest, BallCreatedInsideATriggerEntersOnTheFirstStep) {
    platform::SceneNode& goal = ctx.Trigger("goal", {0, 0.05f, 0}, {0.2f, 0.1f, 0.2f});
    // Gets the trigger into the world first, so that the ball is the newcomer.
    ctx.Frames(1);
    const int64_t before = ctx.Steps();
    platform::SceneNode& ball = ctx.Ball({0, kR, 0});
    ctx.scene.Physics().Advance(platform::PhysicsWorld::kFixedStep);
    // Makes sure exactly one step ran; otherwise the checks below would not show that the enter
    // came on the first.
    ASSERT_EQ(ctx.Steps(), before + 1);
    EXPECT_EQ(ctx.LogOf(goal).triggers, Names{"ball"});
    EXPECT_EQ(ctx.LogOf(ball).triggers, Names{"goal"});
    ctx.Seconds(1);
    EXPECT_EQ(ctx.LogOf(goal).triggers.size(), 1u);
}

TEST_F(TriggerTest, TriggerCreatedAroundABallEntersOnTheFirstStep) {
    platform::SceneNode& ball = ctx.Ball({0, kR, 0});
    ctx.Frames(1);
    ctx.Trigger("coin", {0, kR, 0}, {0.05f, 0.05f, 0.05f});
    // The reverse of the test above: here the ball is already in the world and the trigger is new.
    ctx.scene.Physics().Advance(platform::PhysicsWorld::kFixedStep);
    EXPECT_EQ(ctx.LogOf(ball).triggers, Names{"coin"});
}

TEST_F(TriggerTest, OverlapIsTestedOnTheExactShapesNotTheirBounds) {
    // A box turned 45 degrees about y: the ball sits in a corner of its bounds, outside the box.
    platform::SceneNode& diamond = ctx.Trigger("diamond", {0, 0.05f, 0}, {0.2f, 0.1f, 0.2f});
    // The bounds now reach 0.141 along x and z. Ball a is 0.17 from the centre on the diagonal,
    // where the face is only 0.1 away, so 0.07 separates its centre from the box and its radius is
    // 0.02.
    diamond.SetLocalEulerAngles({0, 45, 0});
    platform::SceneNode& sphere = ctx.scene.CreateNode("sphere");
    sphere.SetLocalPosition({0.4f, kR, 0});
    auto* round = sphere.AddComponent<platform::SphereCollider>(0.1f);
    round->isTrigger = true;
    sphere.AddComponent<ContactLog>();

    platform::SceneNode& a = ctx.Ball({0.12f, kR, 0.12f}, {}, "a");  // outside the diamond, inside its bounds
    // The distance from the sphere's centre is 0.127, just over the 0.12 of both radii together.
    platform::SceneNode& b = ctx.Ball({0.4f + 0.09f, kR, 0.09f}, {}, "b");  // inside the sphere's bounds only
    // 0.08 from the centre is well under 0.12.
    platform::SceneNode& c = ctx.Ball({0.4f + 0.08f, kR, 0.0f}, {}, "c");   // touching the sphere
    ctx.Frames(2);
    EXPECT_TRUE(ctx.LogOf(a).triggers.empty());
    EXPECT_TRUE(ctx.LogOf(b).triggers.empty());
    EXPECT_EQ(ctx.LogOf(c).triggers, Names{"sphere"});
    EXPECT_EQ(ctx.LogOf(sphere).triggers, Names{"c"});
    EXPECT_TRUE(ctx.LogOf(diamond).triggers.empty());
}

TEST_F(TriggerTest, SwitchedOffTriggerFiresNothingAndEntersWhenSwitchedBackOnAroundTheBall) {
    // Plain function pointers are enough, since the lambdas below capture nothing and convert to
    // them.
    struct Case {
        const char* how;
        void (*off)(platform::SceneNode&);
        void (*on)(platform::SceneNode&);
    };
    const Case cases[] = {
        {"disabled collider",
         [](platform::SceneNode& n) { n.GetComponent<platform::Collider>()->SetEnabled(false); },
         [](platform::SceneNode& n) { n.GetComponent<platform::Collider>()->SetEnabled(true); }},
        {"inactive node",
         [](platform::SceneNode& n) { n.SetActive(false); },
         [](platform::SceneNode& n) { n.SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        platform::SceneNode& gate = ctx.Trigger("gate", {0.3f, 0.05f, 0}, {0.02f, 0.1f, 0.2f});
        // Off before the ball exists, so no earlier overlap can be recorded.
        c.off(gate);
        platform::SceneNode& ball = ctx.Ball({0, kR, 0}, {1, 0, 0});
        // At 1 m/s the ball covers 0.5 m and passes right through the gate's place at x = 0.3.
        ctx.Seconds(0.5f);
        EXPECT_TRUE(ctx.LogOf(ball).triggers.empty());

        // Back on around the stopped ball.
        ctx.BodyOf(ball).SetVelocity({0, 0, 0});
        // The gate is moved while still off, and a frame runs that way, so that switching it on is
        // the only change before the enter.
        gate.SetLocalPosition(ball.Position());
        ctx.Frames(1);
        c.on(gate);
        ctx.Frames(1);
        EXPECT_EQ(ctx.LogOf(ball).triggers, Names{"gate"});
        ctx.scene.Destroy(&ball);
        ctx.scene.Destroy(&gate);
    }
}

TEST_F(TriggerTest, BodySwitchedOffAndOnBetweenTwoStepsEntersAgain) {
    platform::SceneNode& goal = ctx.Trigger("goal", {0, 0.05f, 0}, {0.2f, 0.1f, 0.2f});
    platform::SceneNode& ball = ctx.Ball({0, kR, 0});
    ctx.Frames(1);
    // No step runs between the two calls. Switching off must forget the overlap right away, or the
    // world would see an unchanged pair and stay silent.
    ctx.BodyOf(ball).SetEnabled(false);
    ctx.BodyOf(ball).SetEnabled(true);
    ctx.Frames(1);
    EXPECT_EQ(ctx.LogOf(goal).triggers, (Names{"ball", "ball"}));
}

TEST_F(TriggerTest, TriggersSeeNeitherOtherTriggersNorFixedGeometry) {
    platform::SceneNode& t1 = ctx.Trigger("t1", {0, 0.05f, 0}, {0.2f, 0.2f, 0.2f});
    platform::SceneNode& t2 = ctx.Trigger("t2", {0.05f, 0.05f, 0}, {0.2f, 0.2f, 0.2f});
    platform::SceneNode& wall = ctx.Box("wall", {0, 0.05f, 0.05f}, {0.2f, 0.2f, 0.2f});
    ctx.Seconds(0.5f);
    // The two triggers, the wall and the floor all overlap one another, but none has a body, and
    // an enter needs one.
    for (platform::SceneNode* n : {&t1, &t2, &wall}) EXPECT_TRUE(ctx.LogOf(*n).triggers.empty()) << n->Name();
}

TEST_F(TriggerTest, EntersOfAStepComeInTheOrderTheTriggersWereCreated) {
    // The second order is neither alphabetical nor sorted by position, so only the order of
    // creation can explain a match.
    for (const Names& order : {Names{"a", "b", "c"}, Names{"c", "a", "b"}}) {
        std::vector<platform::SceneNode*> made;
        for (const std::string& name : order) {
            // The letter sets the place: a at 0, b at 0.01, c at 0.02, whatever order they are
            // made in.
            const float x = static_cast<float>(name[0] - 'a') * 0.01f;  // positions unrelated to order
            made.push_back(&ctx.Trigger(name, {x, 0.05f, 0}, {0.1f, 0.1f, 0.1f}));
        }
        // The new ball is inside all three at once, so their enters fall on the same step.
        platform::SceneNode& ball = ctx.Ball({0.01f, kR, 0});
        ctx.Frames(1);
        EXPECT_EQ(ctx.LogOf(ball).triggers, order);
        ctx.scene.Destroy(&ball);
        for (platform::SceneNode* n : made) ctx.scene.Destroy(n);
    }
}

TEST_F(TriggerTest, ComponentDestroyedByAnEarlierCallbackGetsNone) {
    // Two triggers around a new ball; the first one's callback destroys something.
    struct Case {
        const char* victim;
        Names firstHears, secondHears, ballHears;
    };
    // The trigger's node hears before the ball's. That is why the ball's log stays empty in the
    // second row, where the first callback destroys the ball. In the third row only the log is
    // gone, so the second trigger still meets the ball and hears of it.
    const Case cases[] = {
        {"second", {"ball"}, {}, {"first"}},
        {"ball", {"ball"}, {}, {}},
        {"ball's log", {"ball"}, {"ball"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.victim);
        platform::SceneNode& first = ctx.Trigger("first", {0, 0.05f, 0}, {0.1f, 0.1f, 0.1f});
        platform::SceneNode& second = ctx.Trigger("second", {0, 0.05f, 0}, {0.1f, 0.1f, 0.1f});
        platform::SceneNode& ball = ctx.Ball({0, kR, 0});
        // Bound before the step, so that the checks can still read a log destroyed during it.
        ContactLog& firstLog = ctx.LogOf(first);
        ContactLog& secondLog = ctx.LogOf(second);
        ContactLog& ballLog = ctx.LogOf(ball);
        // As a std::string the comparisons in the callback look at the text and not at pointers.
        const std::string victim = c.victim;
        firstLog.onTrigger = [&](platform::Collider&) {
            if (victim == "second") ctx.scene.Destroy(&second);
            if (victim == "ball") ctx.scene.Destroy(&ball);
            if (victim == "ball's log") ctx.scene.DestroyComponent(&ballLog);
        };
        // A bare step, not a frame: destroyed objects keep their memory until the frame ends.
        ctx.scene.Physics().Advance(platform::PhysicsWorld::kFixedStep);
        EXPECT_EQ(firstLog.triggers, c.firstHears);
        EXPECT_EQ(secondLog.triggers, c.secondHears);
        EXPECT_EQ(ballLog.triggers, c.ballHears);
        for (platform::SceneNode* n : {&first, &second, &ball}) ctx.scene.Destroy(n);
        // Ends the frame, which lets go of the destroyed objects before the next case builds its
        // own.
        ctx.Frames(1);
    }
}

TEST_F(TriggerTest, TriggerFollowsItsNodeWhenReparented) {
    platform::SceneNode& farAway = ctx.scene.CreateNode("farAway");
    farAway.SetLocalPosition({5, 0, 0});
    // The position is local, so under this parent the gate stands at x = 5, far from the ball.
    platform::SceneNode& gate = ctx.Trigger("gate", {0, 0.05f, 0}, {0.1f, 0.1f, 0.1f}, &farAway);
    platform::SceneNode& ball = ctx.Ball({0, kR, 0});
    ctx.Frames(2);
    EXPECT_TRUE(ctx.LogOf(ball).triggers.empty());
    gate.SetParent(nullptr);  // keeps its local pose, so it now sits on the ball
    ctx.Frames(1);
    EXPECT_EQ(ctx.LogOf(ball).triggers, Names{"gate"});
    // Scaled with its node: shrunk, it lets go; grown back, it enters again.
    gate.SetLocalScale({0.1f, 0.1f, 0.1f});
    // At a tenth of its size the gate spans y = 0.045 to 0.055, just above the ball's top at 0.04.
    // Without this frame between the two scalings no step would see them apart, and there would be
    // no second enter.
    ctx.Frames(1);
    gate.SetLocalScale({1, 1, 1});
    ctx.Frames(1);
    EXPECT_EQ(ctx.LogOf(ball).triggers, (Names{"gate", "gate"}));
}

TEST_F(TriggerTest, CentreIsInTheNodesTurnedAndScaledFrame) {
    // Turned a quarter about y, local +z is world +x; scaled 2, the centre 0.15 lies 0.3 away.
    platform::SceneNode& post = ctx.Trigger("post", {0, 0.05f, 0}, {0.02f, 0.05f, 0.02f});
    post.SetLocalEulerAngles({0, 90, 0});
    post.SetLocalScale({2, 2, 2});
    ctx.ColliderOf(post).center = {0, 0, 0.15f};
    ctx.Ball({0.3f, kR, 0}, {}, "onIt");
    // This ball stands where the centre would be if the turn were ignored, and the next one where
    // it would be if the scale were.
    ctx.Ball({0, kR, 0.3f}, {}, "unturned");
    ctx.Ball({0.15f, kR, 0}, {}, "unscaled");
    ctx.Frames(1);
    EXPECT_EQ(ctx.LogOf(post).triggers, Names{"onIt"});
}

TEST_F(TriggerTest, WallTurnedIntoATriggerLetsTheBallThroughAndReportsIt) {
    platform::SceneNode& wall = ctx.Box("wall", {0.3f, 0.05f, 0}, {0.2f, 0.3f, 1});
    platform::SceneNode& ball = ctx.Ball({0, kR, 0}, {1, 0, 0});
    ctx.Seconds(0.5f);
    EXPECT_LT(ball.Position().x, 0.2f);  // stopped by the wall
    // Setting the flag is all it takes for a collider already in the world; the next step treats
    // it as a trigger.
    ctx.ColliderOf(wall).isTrigger = true;
    // The wall took the ball's speed, so it needs a new push. It then goes from about x = 0.18 to
    // 0.68, past the far face at 0.4.
    ctx.BodyOf(ball).SetVelocity({1, 0, 0});
    ctx.Seconds(0.5f);
    EXPECT_GT(ball.Position().x, 0.4f);
    EXPECT_EQ(ctx.LogOf(ball).triggers, Names{"wall"});
    // The second meeting with the wall is told as a trigger alone, so no further collision is
    // added.
    EXPECT_EQ(ctx.LogOf(ball).collisions, (Names{"floor", "wall"}));
}

TEST_F(TriggerTest, ACallbacksChangeToATriggerCountsFromTheNextStepOfTheSameFrame) {
    // A frame takes four steps; the steps after a callback must see what it changed. The ball
    // starts at four offsets so the first enter falls on each step of a frame.
    using Change = std::function<void(platform::SceneNode&)>;
    const std::vector<std::pair<const char*, Change>> changes = {
        {"moved",
         [](platform::SceneNode& n) { n.SetLocalPosition(n.LocalPosition() - platform::Vec3(0, 0, 0.1f)); }},
        {"recentred",
         [](platform::SceneNode& n) {
             // Shifts the box by 0.1 towards the ball's path while its node stays put.
             PhysicsTestContext::ColliderOf(n).center = {0, 0, -0.1f};
         }},
        {"widened",
         [](platform::SceneNode& n) {
             // The cast holds because Trigger always builds a BoxCollider. Around z = 0.1 the new
             // size reaches from -0.1 to 0.3, across the path.
             static_cast<platform::BoxCollider&>(PhysicsTestContext::ColliderOf(n)).size.z = 0.4f;
         }},
    };
    for (const auto& [what, change] : changes)
        for (int offset = 0; offset < 4; ++offset) {
            SCOPED_TRACE(std::string(what) + " at offset " + std::to_string(offset));
            // Beside the ball's path until changed, then across it.
            platform::SceneNode& late = ctx.Trigger("late", {0.4f, 0.05f, 0.1f}, {0.8f, 0.1f, 0.02f});
            platform::SceneNode& gate = ctx.Trigger("gate", {0.2f, 0.05f, 0}, {0.02f, 0.1f, 0.2f});
            int64_t gateStep = -1, lateStep = -1;
            // The name change is a structured binding, which a plain & cannot capture before
            // C++20, so it is bound again by hand.
            ctx.LogOf(gate).onTrigger = [&, &change = change](platform::Collider&) {
                gateStep = ctx.Steps();
                change(late);
            };
            ctx.LogOf(late).onTrigger = [&](platform::Collider&) { lateStep = ctx.Steps(); };
            platform::SceneNode& ball =
                ctx.Ball({0.1f + 0.0042f * static_cast<float>(offset), kR, 0}, {1, 0, 0});
            // 80 steps carry the ball 0.33 m. It meets the gate after 0.07 m or less and is still
            // within the long trigger at the end.
            ctx.Frames(20);
            ASSERT_GT(gateStep, 0);
            // Both numbers come from the same step count. A change first seen at the next frame
            // would give a larger gap for the offsets where the gate is met early in a frame.
            EXPECT_EQ(lateStep, gateStep + 1);
            ctx.scene.Destroy(&ball);
            ctx.scene.Destroy(&gate);
            ctx.scene.Destroy(&late);
        }
}

}  // namespace

// Between a frame's steps no game code runs, yet a body's write-back carries whatever hangs
// from it: such a trigger must be where its node is at every step, not only the frame's first,
// also after resting long enough for its bounds to be let go (a second and more).
TEST_F(TriggerTest, TriggerABodyCarriesEntersAtTheStepItReachesTheOther) {
    constexpr float kSpeed = 1, kHalf = 0.01f, kLead = 0.1f;
    constexpr float kStep = platform::PhysicsWorld::kFixedStep;
    // Reached between the second and the third step of the first frame that moves it.
    constexpr float kReach = kLead + 1.5f * kSpeed * kStep;
    constexpr float kStandX = kReach + kHalf + kR;
    for (const bool reparented : {false, true}) {
        SCOPED_TRACE(reparented ? "hung on the body in play" : "built on the body");
        platform::SceneNode& runner = ctx.Ball({0, kR, 0}, {0, 0, 0}, "runner");
        platform::SceneNode& stand = ctx.Ball({kStandX, kR, 0}, {0, 0, 0}, "stand");
        platform::SceneNode& carried = ctx.Trigger(
            "carried", {kLead, 0, 0}, {2 * kHalf, 2 * kHalf, 2 * kHalf}, reparented ? nullptr : &runner);
        if (reparented) {
            carried.SetLocalPosition({-5, 0, 0});  // out of the way until the runner takes it
            ctx.Frames(6);
            carried.SetParent(&runner);
            carried.SetLocalPosition({kLead, 0, 0});
        }
        ctx.Seconds(2);
        ctx.BodyOf(runner).SetVelocity({kSpeed, 0, 0});
        // The step's contacts are found at the poses it started from: one step behind the node.
        float foundAt = -1;
        ctx.LogOf(carried).onTrigger = [&](platform::Collider&) {
            foundAt = carried.Position().x - kSpeed * kStep;
        };
        ctx.Frames(2);
        EXPECT_EQ(ctx.LogOf(carried).triggers, Names{"stand"});
        // It overlapped when found, and had not a step before.
        const float travelled = foundAt - kLead;
        EXPECT_GT(travelled, kReach - kLead);
        EXPECT_LE(travelled - kSpeed * kStep, kReach - kLead);
        ctx.scene.Destroy(&runner);
        ctx.scene.Destroy(&stand);
        ctx.Frames(1);
    }
}
