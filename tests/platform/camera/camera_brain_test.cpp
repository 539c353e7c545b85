// Virtual cameras and the brain: which set-up drives the view, blends, follow and damping.
#include "platform/camera/camera_brain.h"

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/scene.h"
#include "support/alloc_counter.h"

namespace {

// Compares axis by axis, so a failure names the component that is off.
void ExpectNear(platform::Vec3 actual, platform::Vec3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Holds one scene with a camera and its brain on the same node. Tests add set-ups to that scene,
// change them, tick, and then read the pose that the brain wrote to the camera's node.
class CameraBrainTest : public ::testing::Test {
protected:
    CameraBrainTest() {
        // The brain comes first, so its late update runs before anything created later.
        platform::SceneNode& node = scene.CreateNode("camera");
        camera = node.AddComponent<platform::Camera>();
        brain = node.AddComponent<platform::CameraBrain>();
        // With no blend time a switch is a cut, so one tick is enough to see the new pose. Tests
        // about blending set their own time.
        brain->blendTime = 0;
    }

    // The set-up lives on its own node in the fixture's scene, so the returned reference is good
    // as long as that node and component are not destroyed.
    platform::VirtualCamera& MakeSetUp(const char* name,
                                       int priority,
                                       platform::Vec3 position,
                                       float fov = 60) {
        platform::SceneNode& node = scene.CreateNode(name);
        node.SetPosition(position);
        auto* vc = node.AddComponent<platform::VirtualCamera>();
        vc->priority = priority;
        vc->fieldOfView = fov;
        return *vc;
    }

    // The tests count time in ticks and rely on 60 of them making one second of scene time.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) scene.Tick();
    }

    platform::Vec3 CameraPosition() const { return camera->Node().Position(); }

    platform::Scene scene;
    platform::Camera* camera = nullptr;
    platform::CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, HighestPriorityDrivesTheViewAndARaiseTakesOver) {
    platform::VirtualCamera& low = MakeSetUp("low", 0, {1, 0, 0}, 50);
    platform::VirtualCamera& high = MakeSetUp("high", 1, {2, 0, 0}, 70);
    Ticks(1);
    EXPECT_EQ(brain->LiveCamera(), &high);
    ExpectNear(CameraPosition(), {2, 0, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 70);

    // Assigning the field is all a caller does; the brain picks up the new priority on the next
    // tick.
    low.priority = 2;
    Ticks(1);
    EXPECT_EQ(brain->LiveCamera(), &low);
    ExpectNear(CameraPosition(), {1, 0, 0});

    low.Node().SetActive(false);  // an inactive set-up never drives
    Ticks(1);
    EXPECT_EQ(brain->LiveCamera(), &high);
}

TEST_F(CameraBrainTest, AmongEqualPrioritiesTheLastEnabledOrRaisedWins) {
    platform::VirtualCamera& a = MakeSetUp("a", 0, {1, 0, 0});
    platform::VirtualCamera& b = MakeSetUp("b", 0, {2, 0, 0});
    Ticks(1);
    EXPECT_EQ(brain->LiveCamera(), &b) << "enabled last";

    // No tick runs while the set-up is off, yet the off and on must still count as a fresh enable
    // that puts it ahead of b.
    a.SetEnabled(false);
    a.SetEnabled(true);
    Ticks(1);
    EXPECT_EQ(brain->LiveCamera(), &a) << "re-enabled";

    // The controller's pattern: one at 1, the rest at 0, then all back to 0.
    b.priority = 1;
    // The raised value gets a tick of its own before the drop. After the drop both are at 0 again,
    // and b wins although a was enabled more recently.
    Ticks(1);
    b.priority = 0;
    Ticks(1);
    EXPECT_EQ(brain->LiveCamera(), &b) << "raised last";
}

TEST_F(CameraBrainTest, BlendEasesFromTheOldPoseToTheNewOne) {
    brain->blendTime = 1;
    platform::VirtualCamera& from = MakeSetUp("from", 1, {0, 0, 0}, 40);
    platform::VirtualCamera& to = MakeSetUp("to", 0, {4, 2, 0}, 80);
    from.Node().SetLocalEulerAngles({0, 0, 0});
    to.Node().SetLocalEulerAngles({0, 90, 0});
    // The first live set-up has no old view to blend from, so it shows at once even with a blend
    // time of one second.
    Ticks(1);
    ExpectNear(CameraPosition(), {0, 0, 0});

    to.priority = 2;
    Ticks(1);  // the switch frame still shows the old pose
    EXPECT_TRUE(brain->IsBlending());
    ExpectNear(CameraPosition(), {0, 0, 0});

    Ticks(30);  // half of the second: the ease in-out is at one half
    // At one half each value is the mean of its two ends: position {2, 1, 0} between {0, 0, 0} and
    // {4, 2, 0}, field of view 60 between 40 and 80, and a yaw of 45 between 0 and 90.
    EXPECT_NEAR(brain->BlendProgress(), 0.5f, 1e-4f);
    ExpectNear(CameraPosition(), {2, 1, 0}, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 60, 1e-3f);
    EXPECT_NEAR(camera->Node().EulerAngles().y, 45, 0.05f);

    Ticks(10);  // eased: past the middle it has covered more than the time fraction
    // After 40 of 60 frames a straight-line blend would be at 4 * 40 / 60 = 2.67, so the eased one
    // must be beyond that.
    EXPECT_GT(CameraPosition().x, 4 * (40.0f / 60.0f));

    // This makes 61 ticks since the switch frame, one more than the second needs, so rounding in
    // the summed time cannot leave the blend open.
    Ticks(21);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(CameraPosition(), {4, 2, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80);
}

TEST_F(CameraBrainTest, SwitchingBackDuringABlendStartsFromTheCurrentView) {
    brain->blendTime = 1;
    platform::VirtualCamera& a = MakeSetUp("a", 1, {0, 0, 0});
    platform::VirtualCamera& b = MakeSetUp("b", 0, {6, 0, 0});
    Ticks(1);
    b.priority = 2;
    Ticks(21);
    const platform::Vec3 before = CameraPosition();
    // The view must have left a's position by now, or the check for a jump below would prove
    // nothing.
    ASSERT_GT(before.x, 0.5f);
    // Raises a above b in the middle of the blend. The new blend has to start from the view on
    // screen; starting from b's own pose would throw the camera to x = 6 for a frame.
    a.priority = 3;
    Ticks(1);
    ExpectNear(CameraPosition(), before, 1e-5f);  // no jump
    // Sixty more ticks fill the one-second blend, which ends on a's pose at the origin.
    Ticks(60);
    ExpectNear(CameraPosition(), {0, 0, 0});
}

TEST_F(CameraBrainTest, TheFirstSetUpCutsInAndABlendTimeOfZeroCuts) {
    brain->blendTime = 0;
    platform::VirtualCamera& a = MakeSetUp("a", 1, {1, 0, 0});
    platform::VirtualCamera& b = MakeSetUp("b", 0, {3, 0, 0});
    Ticks(1);
    ExpectNear(CameraPosition(), {1, 0, 0});
    b.priority = 5;
    // One tick after the raise the camera is already at b's position, with no blend under way.
    Ticks(1);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(CameraPosition(), {3, 0, 0});
    (void)a;
}

TEST_F(CameraBrainTest, FollowAddsTheOffsetInWorldOrTargetAxes) {
    platform::SceneNode& target = scene.CreateNode("target");
    target.SetPosition({1, 0, 2});
    target.SetLocalEulerAngles({0, 90, 0});
    platform::VirtualCamera& vc = MakeSetUp("vc", 1, {0, 0, 0});
    vc.follow = &target;
    vc.followOffset = {0, 1, -2};
    Ticks(1);
    // In world axes the target's turn plays no part: {1, 0, 2} + {0, 1, -2} = {1, 1, 0}.
    ExpectNear(CameraPosition(), {1, 1, 0});

    vc.offsetSpace = platform::VirtualCamera::OffsetSpace::TargetLocal;  // behind the target as it turns
    Ticks(1);
    // The target's quarter turn about y points its forward axis along world +x, so the offset of
    // -2 along forward becomes -2 in x: {1 - 2, 0 + 1, 2} = {-1, 1, 2}.
    ExpectNear(CameraPosition(), {-1, 1, 2});
}

TEST_F(CameraBrainTest, LookAtFacesTheTargetWithTheWorldUpKept) {
    platform::SceneNode& target = scene.CreateNode("target");
    target.SetPosition({3, 0, 3});
    platform::VirtualCamera& vc = MakeSetUp("vc", 1, {0, 3, 0});
    vc.lookAt = &target;
    Ticks(1);
    ExpectNear(camera->Node().Forward(), glm::normalize(platform::Vec3(3, -3, 3)));
    // A level right axis means the view has no roll. An upside-down camera would pass this too,
    // which is why the up axis is checked as well.
    EXPECT_NEAR(camera->Node().Right().y, 0, 1e-5f);
    EXPECT_GT(camera->Node().Up().y, 0);
    // The target sits at the centre of the real camera's view.
    const platform::Vec3 v = camera->WorldToViewportPoint(target.Position());
    EXPECT_NEAR(v.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
}

TEST_F(CameraBrainTest, DampingApproachesTheTargetAtTheSamePaceAtAnyFrameRate) {
    platform::SceneNode& target = scene.CreateNode("target");
    platform::VirtualCamera& vc = MakeSetUp("vc", 1, {0, 0, 0});
    vc.follow = &target;
    vc.damping = {0.5f, 0, 0.5f};
    Ticks(1);  // the first update lands on the target
    target.SetPosition({10, 4, 0});
    Ticks(1);
    const platform::Vec3 oneFrame = CameraPosition();
    EXPECT_GT(oneFrame.x, 0);
    // With a damping of 0.5 s one frame closes 1 - e^(-(1/60) / 0.5) of the gap, about 0.33 of the
    // 10 units.
    EXPECT_LT(oneFrame.x, 1) << "damped axis moves a little";
    EXPECT_FLOAT_EQ(oneFrame.y, 4) << "undamped axis is rigid";

    Ticks(59);  // one second after the move: e^-2 of the gap is left
    // One second at a damping of 0.5 s leaves e^(-1 / 0.5) = 0.135 of the gap, so x is about 8.65.
    EXPECT_NEAR(CameraPosition().x, 10 * (1 - std::exp(-2.0f)), 1e-3f);
    Ticks(300);
    EXPECT_NEAR(CameraPosition().x, 10, 1e-3f);

    // The same second at 30 frames per second covers the same ground.
    platform::Scene slow;
    // The step is set before the first tick, so 30 ticks here span the same second as 60 in the
    // fixture's scene.
    slow.GetTime().unscaledDeltaTime = 1.0f / 30.0f;
    platform::SceneNode& cam = slow.CreateNode("camera");
    cam.AddComponent<platform::Camera>();
    cam.AddComponent<platform::CameraBrain>();
    platform::SceneNode& slowTarget = slow.CreateNode("target");
    auto* slowVc = slow.CreateNode("vc").AddComponent<platform::VirtualCamera>();
    slowVc->follow = &slowTarget;
    slowVc->damping = {0.5f, 0, 0.5f};
    slow.Tick();
    slowTarget.SetPosition({10, 4, 0});
    for (int i = 0; i < 30; ++i) slow.Tick();
    // The expected value is the one used at 60 frames per second. Closing a fixed share of the gap
    // per frame would fail here, since half as many frames run.
    EXPECT_NEAR(cam.Position().x, 10 * (1 - std::exp(-2.0f)), 1e-3f);
}

TEST_F(CameraBrainTest, ADestroyedFollowTargetLeavesTheCameraInPlace) {
    platform::SceneNode& target = scene.CreateNode("target");
    target.SetPosition({2, 1, 0});
    platform::VirtualCamera& vc = MakeSetUp("vc", 1, {0, 0, 0});
    vc.follow = &target;
    vc.lookAt = &target;
    vc.followOffset = {0, 0, -3};
    Ticks(2);
    const platform::Vec3 position = CameraPosition();
    const platform::Quat rotation = camera->Node().Rotation();
    // The set-up still names the target in both follow and lookAt, and the test does not clear
    // them, so the set-up itself has to cope with the loss and hold its last pose.
    scene.Destroy(&target);
    Ticks(3);
    ExpectNear(CameraPosition(), position);
    // The dot product of two unit quaternions is 1 when they are equal, so this one number
    // compares the whole rotation.
    EXPECT_NEAR(glm::dot(camera->Node().Rotation(), rotation), 1, 1e-6f);
    EXPECT_EQ(brain->LiveCamera(), &vc);
}

TEST_F(CameraBrainTest, SetUpsCreatedBeforeOrAfterTheBrainGiveTheSameView) {
    // Here the set-up's node also moves in a late update created before the brain...
    platform::Scene other;
    platform::SceneNode& target = other.CreateNode("target");
    auto* vcFirst = other.CreateNode("vc").AddComponent<platform::VirtualCamera>();
    vcFirst->follow = &target;
    vcFirst->damping = {0.2f, 0.2f, 0.2f};
    platform::SceneNode& cam = other.CreateNode("camera");
    cam.AddComponent<platform::Camera>();
    cam.AddComponent<platform::CameraBrain>()->blendTime = 0;

    // ...and here after it; each set-up still moves exactly once per frame.
    platform::SceneNode& target2 = scene.CreateNode("target");
    platform::VirtualCamera& vc = MakeSetUp("vc", 0, {0, 0, 0});
    vc.follow = &target2;
    vc.damping = {0.2f, 0.2f, 0.2f};

    // The target moves each frame and the follow is damped, so the camera trails behind it. A
    // set-up that moved twice in a frame, or a brain that read last frame's pose, would trail by a
    // different distance in one of the scenes.
    for (int i = 0; i < 20; ++i) {
        target.SetPosition({0.1f * static_cast<float>(i), 0, 0});
        target2.SetPosition({0.1f * static_cast<float>(i), 0, 0});
        other.Tick();
        scene.Tick();
    }
    ExpectNear(cam.Position(), CameraPosition(), 1e-6f);
}

TEST_F(CameraBrainTest, FollowingAndBlendingAllocateNothingOnceWarm) {
    brain->blendTime = 0.5f;
    platform::SceneNode& target = scene.CreateNode("target");
    platform::VirtualCamera& a = MakeSetUp("a", 1, {0, 0, 0});
    platform::VirtualCamera& b = MakeSetUp("b", 0, {5, 0, 0});
    // One set-up follows and the other aims, so both kinds of tracking run while allocations are
    // counted.
    a.follow = b.lookAt = &target;
    a.damping = {0.3f, 0.3f, 0.3f};
    // These ticks let one-time allocations happen before counting starts.
    Ticks(10);

    alloc_counter::Scope scope;
    for (int i = 0; i < 120; ++i) {
        target.SetPosition({0.01f * static_cast<float>(i), 0, 1});
        // The priorities swap at frames 0, 40 and 80. A blend of 0.5 s takes about 30 frames, so
        // each has time to finish and plain tracking runs before the next swap.
        if (i % 40 == 0) std::swap(a.priority, b.priority);
        scene.Tick();
    }
    EXPECT_EQ(scope.Allocations(), 0u);
}

}  // namespace
