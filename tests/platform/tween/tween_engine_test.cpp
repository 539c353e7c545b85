// The tween engine: ids, step order, callbacks, lifetimes, delay, repeat, time and allocation.
#include "platform/tween/tween_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/scene.h"
#include "support/alloc_counter.h"

namespace {

/// Collects what a tween reports.
struct Recorder {
    // One entry for each OnUpdate call, so the tests can check how often it was called as well as
    // with what.
    std::vector<float> updates;
    std::vector<platform::Vec3> vecUpdates;
    int completes = 0;

    // The returned function keeps a pointer to this recorder, which must stay in place for as long
    // as the tween can still be stepped.
    std::function<void(float)> Update() {
        return [this](float v) { updates.push_back(v); };
    }
    std::function<void(platform::Vec3)> UpdateVec() {
        return [this](platform::Vec3 v) { vecUpdates.push_back(v); };
    }
    std::function<void()> Complete() {
        return [this] { ++completes; };
    }
};

/// A component whose update and late update run test code.
class Hook : public platform::Component {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLate;

protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLate) onLate();
    }
};

/// An engine of its own, stepped by hand with exact binary fractions of a second.
class TweenTest : public ::testing::Test {
protected:
    platform::Scene scene;
    // Separate from the engine the scene owns, so time passes only through Step and no component
    // update gets in between.
    platform::TweenEngine tweens;
    platform::SceneNode& node = scene.CreateNode("node");
    Recorder rec;

    // The engine takes two time steps; both get the same value, so time scaling plays no part in
    // these tests.
    void Step(float dt) { tweens.Step(dt, dt); }
    float X() const { return node.LocalPosition().x; }
};

// ---- ids and cancelling -----------------------------------------------------------------

TEST_F(TweenTest, IdsStartAtOneAndAreNeverReused) {
    { auto dropped = tweens.Value(0, 1, 1); }  // dropped without Start: no tween, no id
    EXPECT_EQ(tweens.RunningCount(), 0);
    EXPECT_EQ(tweens.Value(0, 1, 0.25f).Start(), 1);
    EXPECT_EQ(tweens.Value(0, 1, 0.25f).Start(), 2);
    Step(0.25f);  // both end; their slots are free again
    const platform::TweenId third = tweens.Value(0, 1, 1).Start();
    // Ids count tweens and not slots: two slots are free again, yet the next id is 3. The dropped
    // builder used up none.
    EXPECT_EQ(third, 3);
    tweens.Cancel(third);
    Step(0.25f);
    // A tween of another kind draws from the same count, and the cancelled id 3 is not given out
    // again.
    EXPECT_EQ(tweens.LocalX(&node, 1, 1).Start(), 4);
}

TEST_F(TweenTest, CancelOfNoTweenOrAnEndedOneTouchesNoOtherTween) {
    const platform::TweenId ended = tweens.Value(0, 1, 0.25f).Start();
    Step(0.25f);
    ASSERT_FALSE(tweens.IsRunning(ended));
    // This one reuses the ended tween's slot.
    const platform::TweenId live = tweens.LocalX(&node, 1, 1).OnUpdate(rec.Update()).Start();

    EXPECT_FALSE(tweens.Cancel(platform::kNoTween));
    EXPECT_FALSE(tweens.Cancel(0));
    EXPECT_FALSE(tweens.Cancel(ended));
    // An id that has not been handed out yet must be refused like an ended one.
    EXPECT_FALSE(tweens.Cancel(live + 1));

    EXPECT_TRUE(tweens.IsRunning(live));
    Step(0.25f);
    // A single update at a quarter of the way shows that the refused cancels neither stopped nor
    // disturbed the tween sharing the slot.
    EXPECT_EQ(rec.updates, std::vector<float>{0.25f});
    EXPECT_TRUE(tweens.Cancel(live));
    EXPECT_FALSE(tweens.Cancel(live));
}

TEST_F(TweenTest, IsRunningFromStartUntilEndOrCancel) {
    const platform::TweenId delayed = tweens.Value(0, 1, 0.25f).Delay(0.5f).Start();
    const platform::TweenId cancelled = tweens.Value(0, 1, 1).Start();
    EXPECT_TRUE(tweens.IsRunning(delayed));
    Step(0.25f);
    EXPECT_TRUE(tweens.IsRunning(delayed));  // still in its delay
    tweens.Cancel(cancelled);
    EXPECT_FALSE(tweens.IsRunning(cancelled));
    // The delay of 0.5 is used up here with the tween at time 0, so it takes one more step of 0.25
    // to reach the end.
    Step(0.25f);
    Step(0.25f);
    EXPECT_FALSE(tweens.IsRunning(delayed));
    EXPECT_FALSE(tweens.IsRunning(platform::kNoTween));
    EXPECT_EQ(tweens.RunningCount(), 0);
}

TEST_F(TweenTest, CancelledBeforeItsFirstStepIsNeverTouched) {
    node.SetLocalPosition({5, 0, 0});
    tweens.Cancel(tweens.LocalX(&node, 1, 1).OnUpdate(rec.Update()).OnComplete(rec.Complete()).Start());
    // Longer than the duration of 1, so a tween still alive would move the node, report and
    // complete in this single step.
    Step(2);
    EXPECT_EQ(X(), 5);
    EXPECT_TRUE(rec.updates.empty());
    EXPECT_EQ(rec.completes, 0);
}

// ---- one step ---------------------------------------------------------------------------

TEST_F(TweenTest, StepSetsTheValueThenCallsOnUpdateWithIt) {
    std::vector<float> seenOnNode;
    tweens.LocalX(&node, 1, 1)
        .From(0)
        .OnUpdate([&](float x) {
            rec.updates.push_back(x);
            // Reads the node from inside the callback, which proves that the value was set before
            // the call and not after it.
            seenOnNode.push_back(X());
        })
        .Start();
    Step(0.25f);
    EXPECT_EQ(rec.updates, std::vector<float>{0.25f});
    EXPECT_EQ(seenOnNode, std::vector<float>{0.25f});
}

TEST_F(TweenTest, EulerOnUpdateGetsTheTweenedAnglesNotTheReadBack) {
    // Halfway from 0 to −50 is −25. Handing out the angle read back from the node would give the
    // callback 335 instead, a jump of a full turn.
    tweens.LocalEulerAngles(&node, {-50, 0, 0}, 1).From({0, 0, 0}).OnUpdate(rec.UpdateVec()).Start();
    Step(0.5f);
    ASSERT_EQ(rec.vecUpdates.size(), 1u);
    EXPECT_FLOAT_EQ(rec.vecUpdates[0].x, -25);
    EXPECT_FLOAT_EQ(node.LocalEulerAngles().x, 335);  // what the node reports, in 0…360
}

TEST_F(TweenTest, LastStepSetsTheExactEndThenOnUpdateThenOnComplete) {
    std::vector<std::string> order;
    // 0.7 + (0.1 − 0.7) × 1 is not 0.1 in float: the end must be set, not computed.
    tweens.LocalX(&node, 0.1f, 0.1f)
        .From(0.7f)
        .OnUpdate([&](float x) { order.push_back(x == 0.1f ? "end" : "step"); })
        .OnComplete([&] {
            order.push_back("complete");
            EXPECT_EQ(X(), 0.1f);
        })
        .Start();
    // A duration of 0.1 takes about six frames of 1/60; ten leave room for rounding and also show
    // that nothing is reported after the end.
    for (int i = 0; i < 10; ++i) tweens.Step(1 / 60.0f, 1 / 60.0f);
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[order.size() - 2], "end");
    EXPECT_EQ(order.back(), "complete");
    // All entries except the last two are plain steps, so the end value and the completion were
    // each reported once.
    EXPECT_EQ(std::count(order.begin(), order.end(), "step"), static_cast<long>(order.size()) - 2);
    EXPECT_EQ(X(), 0.1f);
}

TEST_F(TweenTest, ZeroDurationEndsOnItsFirstStep) {
    // With a duration of 0 there is no elapsed fraction to compute, so the end is set directly.
    // The start value is not reported first.
    tweens.LocalX(&node, 3, 0).OnUpdate(rec.Update()).OnComplete(rec.Complete()).Start();
    Step(0.25f);
    EXPECT_EQ(X(), 3);
    EXPECT_EQ(rec.updates, std::vector<float>{3});
    EXPECT_EQ(rec.completes, 1);
}

// ---- easing -----------------------------------------------------------------------------

TEST_F(TweenTest, CurveEasingIsEvaluatedAtNormalisedTime) {
    // Duration 2, elapsed 0.5: the curve is read at 0.25, not at 0.5 seconds.
    tweens.LocalX(&node, 3, 2).From(1).Ease(platform::Curve::EaseIn()).Start();
    Step(0.5f);
    // The curve gives 0.25² = 0.0625 on a range of 2, so x is 1.125. Reading it at 0.5 would give
    // 1.5.
    EXPECT_FLOAT_EQ(X(), 1 + 2 * 0.0625f);
}

TEST_F(TweenTest, StandardEasingShapesTheValue) {
    tweens.Value(0, 10, 1).Ease(platform::Easing::OutCirc).OnUpdate(rec.Update()).Start();
    Step(0.5f);
    ASSERT_EQ(rec.updates.size(), 1u);
    EXPECT_NEAR(rec.updates[0], 8.660254f, 1e-5f);
}

TEST_F(TweenTest, CurveThatReturnsEndsWhereTheCurveEnds) {
    // A stroke out and back: the end value is start + (end − start) × curve(1), here the start.
    tweens.LocalX(&node, 3, 1)
        .From(2)
        .Ease(platform::Curve::ThereAndBack())
        .OnComplete(rec.Complete())
        .Start();
    Step(0.5f);
    EXPECT_FLOAT_EQ(X(), 3);
    // The curve is back at 0 here, so x ends on the start value 2 and not on the target 3. Setting
    // the exact end must therefore go through the easing, too.
    Step(0.5f);
    EXPECT_FLOAT_EQ(X(), 2);
    EXPECT_EQ(rec.completes, 1);
}

// ---- kinds ------------------------------------------------------------------------------

TEST_F(TweenTest, LocalXLeavesYAndZAlone) {
    node.SetLocalPosition({4, 2, 3});
    // Without From the tween starts at the node's current x: a quarter of the way from 4 to 8 is
    // 5.
    tweens.LocalX(&node, 8, 1).Start();
    Step(0.25f);
    EXPECT_EQ(node.LocalPosition(), platform::Vec3(5, 2, 3));
}

TEST_F(TweenTest, RotateAroundTurnsRelativeToTheRotationWhenItBegan) {
    const platform::Quat base = platform::math::EulerToQuat({0, 30, 0});
    node.SetLocalRotation(base);
    // A repeating turn: the base stays the one of the first step, it does not compound.
    tweens.RotateAround(&node, {2, 0, 0}, 350, 1).From(-10).Repeat().OnUpdate(rec.Update()).Start();
    auto expectTurn = [&](float degrees) {
        // The turn is multiplied on the right of the base, so the axis is taken in the node's
        // already rotated frame. The other order would turn around the parent's axis.
        const platform::Quat want =
            base * glm::angleAxis(degrees * platform::math::kDegToRad, platform::Vec3(1, 0, 0));
        // Compares a rotated vector and not the quaternions, because q and −q are the same
        // rotation with different components.
        const platform::Vec3 probe(0.3f, 0.5f, 0.8f);
        const platform::Vec3 got = node.LocalRotation() * probe;
        const platform::Vec3 expected = want * probe;
        EXPECT_NEAR(got.x, expected.x, 1e-5f);
        EXPECT_NEAR(got.y, expected.y, 1e-5f);
        EXPECT_NEAR(got.z, expected.z, 1e-5f);
    };
    Step(0.5f);
    expectTurn(170);
    Step(0.25f);
    expectTurn(260);
    Step(0.5f);  // next cycle, 0.25 in
    expectTurn(80);
    EXPECT_EQ(rec.updates, (std::vector<float>{170, 260, 80}));
}

TEST_F(TweenTest, LocalScaleMovesEveryAxisFromTheCurrentScale) {
    node.SetLocalScale({1, 2, 4});
    // Halfway, x goes up from 1 to 2, y stays at 2 and z comes down from 4 to 2, so each axis runs
    // between its own pair of values.
    tweens.LocalScale(&node, {3, 2, 0}, 1).OnUpdate(rec.UpdateVec()).Start();
    Step(0.5f);
    EXPECT_EQ(node.LocalScale(), platform::Vec3(2, 2, 2));
    EXPECT_EQ(rec.vecUpdates, std::vector<platform::Vec3>{platform::Vec3(2, 2, 2)});
}

TEST_F(TweenTest, LocalEulerAnglesStartsFromTheReportedAngles) {
    node.SetLocalEulerAngles({-50, 0, 0});  // reported as 310
    tweens.LocalEulerAngles(&node, {0, 0, 0}, 1).Start();
    // Half of 310 is 155: the tween runs down through the reported range. Starting from the −50
    // that was set would give 335.
    Step(0.5f);
    EXPECT_FLOAT_EQ(node.LocalEulerAngles().x, 155);
}

// ---- lifetimes --------------------------------------------------------------------------

enum class Gone { TargetNode, OwnerComponent, OwnerNode, ValueTarget };

// The parameter decides both how the tween is tied to an object and what gets destroyed. In the
// owner cases the animated node itself survives, so only the owner's end can stop the tween.
class TweenLifetime : public TweenTest, public ::testing::WithParamInterface<Gone> {};

TEST_P(TweenLifetime, DestroyedTargetOrOwnerDropsTheTweenWithoutCallbacks) {
    platform::SceneNode& ownerNode = scene.CreateNode("owner");
    Hook* owner = ownerNode.AddComponent<Hook>();
    platform::TweenId id = platform::kNoTween;
    switch (GetParam()) {
        case Gone::TargetNode:
            id = tweens.LocalX(&node, 1, 1).OnUpdate(rec.Update()).OnComplete(rec.Complete()).Start();
            break;
        case Gone::OwnerComponent:
        case Gone::OwnerNode:
            id = tweens.LocalX(&node, 1, 1)
                     .Owner(owner)
                     .OnUpdate(rec.Update())
                     .OnComplete(rec.Complete())
                     .Start();
            break;
        case Gone::ValueTarget:
            id =
                tweens.Value(0, 1, 1).Target(&node).OnUpdate(rec.Update()).OnComplete(rec.Complete()).Start();
            break;
    }
    Step(0.25f);
    // One update before the destruction proves that the tween was running; otherwise the unchanged
    // count below would prove nothing.
    ASSERT_EQ(rec.updates.size(), 1u);
    switch (GetParam()) {
        case Gone::TargetNode:
        case Gone::ValueTarget:
            scene.Destroy(&node);
            break;
        case Gone::OwnerComponent:
            scene.DestroyComponent(owner);
            break;
        case Gone::OwnerNode:
            // The owner is a component, so destroying the node that holds it must count as the end
            // of the owner.
            scene.Destroy(&ownerNode);
            break;
    }
    Step(0.25f);
    // Goes past the full duration, so a tween that was merely skipped once would complete here and
    // be noticed.
    Step(1);
    EXPECT_EQ(rec.updates.size(), 1u);
    EXPECT_EQ(rec.completes, 0);
    EXPECT_FALSE(tweens.IsRunning(id));
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    TweenLifetime,
    ::testing::Values(Gone::TargetNode, Gone::OwnerComponent, Gone::OwnerNode, Gone::ValueTarget));

TEST_F(TweenTest, TargetDestroyedInItsLastOnUpdateGetsNoOnComplete) {
    tweens.LocalX(&node, 1, 0.25f)
        .OnUpdate([&](float) { scene.Destroy(&node); })
        .OnComplete(rec.Complete())
        .Start();
    Step(0.25f);
    EXPECT_EQ(rec.completes, 0);
}

TEST_F(TweenTest, CancelledByAnotherTweensCallbackGetsNoMoreCallbacks) {
    node.SetLocalPosition({5, 0, 0});
    platform::TweenId victim = platform::kNoTween;
    // Captured by reference, because the victim gets its id only on the next line. This tween
    // starts first and is stepped first, so the cancel strikes in the same step, before the victim
    // has moved the node away from 5.
    tweens.Value(0, 1, 1).OnUpdate([&](float) { tweens.Cancel(victim); }).Start();
    victim = tweens.LocalX(&node, 1, 1).OnUpdate(rec.Update()).OnComplete(rec.Complete()).Start();
    Step(0.25f);
    Step(1);
    EXPECT_EQ(X(), 5);
    EXPECT_TRUE(rec.updates.empty());
    EXPECT_EQ(rec.completes, 0);
}

TEST_F(TweenTest, CancelledInItsOwnLastOnUpdateGetsNoOnComplete) {
    platform::TweenId self = platform::kNoTween;
    // The callback runs only inside Step, by which time Start has returned and `self` holds the
    // id.
    self = tweens.Value(0, 1, 0.25f)
               .OnUpdate([&](float) { tweens.Cancel(self); })
               .OnComplete(rec.Complete())
               .Start();
    Step(0.25f);
    EXPECT_EQ(rec.completes, 0);
    EXPECT_FALSE(tweens.IsRunning(self));
}

TEST_F(TweenTest, TweenStartedInACallbackWaitsForTheNextStep) {
    tweens.Value(0, 1, 0.25f)
        .OnComplete([&] { tweens.LocalX(&node, 1, 1).From(0).OnUpdate(rec.Update()).Start(); })
        .Start();
    // Ends the first tween and starts the second from its callback. The new one gets no time from
    // this step, so the next one reports 0.25 and not 0.5.
    Step(0.25f);
    EXPECT_TRUE(rec.updates.empty());
    Step(0.25f);
    EXPECT_EQ(rec.updates, std::vector<float>{0.25f});
}

// ---- delay and repeat -------------------------------------------------------------------

TEST_F(TweenTest, DelayLeavesTheValueAloneEvenWithAStartValue) {
    node.SetLocalPosition({5, 0, 0});
    // Neither the current value nor the given start value 0 is written while the delay lasts, so
    // the node stays at 5.
    tweens.LocalX(&node, 1, 1).From(0).Delay(0.5f).OnUpdate(rec.Update()).Start();
    Step(0.25f);
    EXPECT_EQ(X(), 5);
    EXPECT_TRUE(rec.updates.empty());
    Step(0.25f);  // the delay runs out exactly: first step, at time 0
    EXPECT_EQ(X(), 0);
    Step(0.25f);
    EXPECT_EQ(rec.updates, (std::vector<float>{0, 0.25f}));
}

TEST_F(TweenTest, TimeBeyondTheDelayCountsAsTweenTime) {
    tweens.LocalX(&node, 1, 1).From(0).Delay(0.375f).Start();
    // The step is 0.125 longer than the delay, and that rest is spent on the tween. Dropping it
    // would make the motion depend on the frame rate.
    Step(0.5f);
    EXPECT_FLOAT_EQ(X(), 0.125f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    node.SetLocalPosition({5, 0, 0});
    tweens.LocalX(&node, 4, 1).Delay(0.25f).Start();
    node.SetLocalPosition({2, 0, 0});  // moved while the tween waits
    Step(0.25f);
    EXPECT_EQ(X(), 2);
    Step(0.5f);
    // Halfway from 2 to 4. Had the start been read at Start, the tween would run from 5 to 4 and
    // be at 4.5.
    EXPECT_FLOAT_EQ(X(), 3);
}

TEST_F(TweenTest, RepeatRestartsAtTimeZeroCarryingTheLeftoverAndNeverCompletes) {
    // The delay is taken once, before the first cycle only.
    const platform::TweenId id =
        tweens.Value(0, 8, 1).Delay(0.25f).Repeat().OnUpdate(rec.Update()).OnComplete(rec.Complete()).Start();
    Step(0.25f);
    for (int i = 0; i < 6; ++i) Step(0.375f);
    // Elapsed 0, 0.375, 0.75, 1.125 → 0.125, 0.5, 0.875, 1.25 → 0.25.
    EXPECT_EQ(rec.updates, (std::vector<float>{0, 3, 6, 1, 4, 7, 2}));
    EXPECT_EQ(rec.completes, 0);
    EXPECT_TRUE(tweens.IsRunning(id));
}

// ---- the scene's frame ------------------------------------------------------------------

class TweenFrame : public ::testing::Test {
protected:
    platform::Scene scene;
    platform::SceneNode& node = scene.CreateNode("node");
    Hook* hook = scene.CreateNode("hook").AddComponent<Hook>();
    // The scene's own engine, stepped by Tick after the components' Update and before their
    // LateUpdate. The tests below pin that order by starting tweens from either hook.
    platform::TweenEngine& tweens = scene.Tweens();

    void SetUp() override { scene.Tick(); }  // the hook's first frame
    float X() const { return node.LocalPosition().x; }
};

TEST_F(TweenFrame, StartedInAnUpdateStepsInTheSameFrame) {
    hook->onUpdate = [&] {
        hook->onUpdate = nullptr;
        tweens.LocalX(&node, 1, 1).From(0).Start();
    };
    scene.Tick();
    // The tween already moved one frame of 1/60 second within the Tick that started it.
    EXPECT_FLOAT_EQ(X(), 1 / 60.0f);
}

TEST_F(TweenFrame, StartedInALateUpdateStepsInTheNextFrame) {
    hook->onLate = [&] {
        hook->onLate = nullptr;
        tweens.LocalX(&node, 1, 1).From(0).Start();
    };
    // A position away from the tween's start value 0 makes a first step visible: x keeps 5 until
    // the tween is stepped.
    node.SetLocalPosition({5, 0, 0});
    scene.Tick();
    EXPECT_EQ(X(), 5);
    scene.Tick();
    EXPECT_FLOAT_EQ(X(), 1 / 60.0f);
}

TEST_F(TweenFrame, StartedInATweenCallbackStepsInTheNextFrame) {
    node.SetLocalPosition({5, 0, 0});
    bool started = false;
    tweens.Value(0, 1, 1)
        .OnUpdate([&](float) {
            // The callback runs every frame, so the flag lets only the first call start a tween.
            // Otherwise a new one would begin from 0 each frame and compete for x.
            if (!std::exchange(started, true)) tweens.LocalX(&node, 1, 1).From(0).Start();
        })
        .Start();
    scene.Tick();
    EXPECT_EQ(X(), 5);
    scene.Tick();
    EXPECT_FLOAT_EQ(X(), 1 / 60.0f);
}

TEST_F(TweenFrame, ScaledTweensStopAtTimeScaleZeroUnscaledKeepGoing) {
    Recorder scaled, unscaled;
    tweens.Value(0, 1, 1).OnUpdate(scaled.Update()).Start();
    tweens.Value(0, 1, 1).Unscaled().OnUpdate(unscaled.Update()).Start();
    scene.GetTime().timeScale = 0;
    scene.Tick();
    scene.Tick();
    // A scaled tween gets no callback at all while time stands still, not even one repeating the
    // old value.
    EXPECT_TRUE(scaled.updates.empty());
    ASSERT_EQ(unscaled.updates.size(), 2u);
    EXPECT_FLOAT_EQ(unscaled.updates[1], 2 / 60.0f);
    // At half speed the scaled tween advances 1/120 in this frame, its first movement. The
    // unscaled one takes its third full frame.
    scene.GetTime().timeScale = 0.5f;
    scene.Tick();
    ASSERT_EQ(scaled.updates.size(), 1u);
    EXPECT_FLOAT_EQ(scaled.updates[0], 1 / 120.0f);
    EXPECT_FLOAT_EQ(unscaled.updates[2], 3 / 60.0f);
}

// ---- allocation -------------------------------------------------------------------------

TEST_F(TweenFrame, WarmStepAllocatesNothingWithAHundredTweens) {
    std::vector<platform::SceneNode*> nodes;
    for (int i = 0; i < 20; ++i) nodes.push_back(&scene.CreateNode("n"));
    const platform::Curve bob = platform::Curve::ThereAndBack();
    // Gives the callbacks something to do; the check at the end confirms that they really ran
    // during the test.
    float sink = 0;
    std::vector<platform::TweenId> ids;
    for (int i = 0; i < 20; ++i) {
        platform::SceneNode* n = nodes[static_cast<size_t>(i)];
        // Durations run from 0.5 to 1.45 seconds, so the non-repeating tweens end in different
        // frames, all within the 2 seconds measured.
        const float d = 0.5f + 0.05f * static_cast<float>(i);
        ids.push_back(
            tweens.LocalX(n, 1, d).Ease(bob).Repeat().OnUpdate([&sink](float x) { sink += x; }).Start());
        ids.push_back(tweens.LocalEulerAngles(n, {90, 0, 0}, d)
                          .Repeat()
                          .OnUpdate([&sink](platform::Vec3 v) { sink += v.x; })
                          .Start());
        ids.push_back(tweens.RotateAround(n, {1, 0, 0}, 360, d).Repeat().Owner(hook).Start());
        ids.push_back(tweens.LocalScale(n, {2, 2, 2}, d)
                          .Ease(platform::Easing::OutBounce)
                          .Delay(0.1f)
                          .Repeat()
                          .Start());
        // These end inside the measured frames.
        ids.push_back(tweens.Value(0, 1, d)
                          .Target(n)
                          .Ease(platform::Easing::OutCirc)
                          .OnUpdate([&sink](float v) { sink += v; })
                          .OnComplete([&sink] { sink += 1; })
                          .Start());
    }
    // Twenty nodes with five tweens each.
    ASSERT_EQ(tweens.RunningCount(), 100);
    // Two frames outside the measurement let the engine do whatever it allocates on first use.
    scene.Tick();
    scene.Tick();

    alloc_counter::Scope scope;
    for (int frame = 0; frame < 120; ++frame) {
        // Cancelling inside the measured frames includes the removal of a tween in the count. The
        // first id is a repeating tween, so it would not have ended by itself.
        if (frame == 30) tweens.Cancel(ids[0]);
        // Steps the engine directly instead of ticking the scene, so only the engine's own
        // allocations are counted.
        tweens.Step(1 / 60.0f, 1 / 60.0f);
    }
    EXPECT_EQ(scope.Allocations(), 0u);
    // Of the 100 tweens, the 20 plain Value tweens have ended and one was cancelled; the other 79
    // repeat.
    EXPECT_EQ(tweens.RunningCount(), 79);
    EXPECT_NE(sink, 0);
}

TEST_F(TweenFrame, StartingAnEasedTweenInAReusedSlotAllocatesNothingWhateverTheCurve) {
    platform::SceneNode& n = scene.CreateNode("n");
    const platform::Curve two = platform::Curve::Linear();
    // Built before the counting scope opens, so memory for the test's own curve is not charged to
    // the engine.
    const platform::Curve three({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    tweens.Cancel(tweens.LocalX(&n, 1, 0.1f).Ease(two).Start());
    // Lets the engine take back the cancelled tween's slot before the measured start.
    tweens.Step(1 / 60.0f, 1 / 60.0f);
    // Callbacks are empty, so only the curve's keys could need memory here.
    alloc_counter::Scope scope;
    // This curve has three keys where the slot last held two. Key storage sized to the earlier
    // curve would have to grow here and show up in the count.
    const platform::TweenId id = tweens.LocalX(&n, 1, 0.1f).Ease(three).Start();
    tweens.Step(1 / 60.0f, 1 / 60.0f);
    EXPECT_EQ(scope.Allocations(), 0u);
    // One frame of 1/60 is well short of the duration of 0.1, so the tween was stepped but has not
    // ended.
    EXPECT_TRUE(tweens.IsRunning(id));
}

}  // namespace
