// Which camera set-up is live over one exchange of play, the two follow proxies, the aim
// view's framing by the opponent's goal, and the screenshot key.
#include "match/presentation/camera_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "match/presentation/looks/view_framing.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/graphics/screen_capture.h"
#include "support/log_capture.h"
#include "support/scratch_folder.h"

namespace {

// Builds a scene with a main camera, its brain and four virtual cameras, and wires them into a
// CameraController. The controller switches views by priority: the chosen camera gets 1, the
// others 0, and the brain picks the live one up during the next tick. Two proxy nodes are moved
// along with the ball and the rod, so a camera can follow a node that outlasts its target. The
// framing tests use the same rig but measure through the main camera's projection, and the last
// tests cover the naming of screenshots.
struct CameraRig {
    CameraRig() {
        platform::SceneNode& main = scene.CreateNode("main");
        main.AddComponent<platform::Camera>()->role = platform::Camera::kMainRole;
        brain = main.AddComponent<platform::CameraBrain>();
        // Without a blend a switch is complete within one tick, so the tests can compare the live
        // camera straight away.
        brain->blendTime = 0;
        rod = scene.CreateNode("rodCamera").AddComponent<platform::VirtualCamera>();
        man = scene.CreateNode("manCamera").AddComponent<platform::VirtualCamera>();
        ball = scene.CreateNode("ballCamera").AddComponent<platform::VirtualCamera>();
        complete = scene.CreateNode("completeCamera").AddComponent<platform::VirtualCamera>();
        complete->priority = 5;  // authored: the complete view until the first switch
        platform::SceneNode& node = scene.CreateNode("cameraController");
        // The controller stays off until its proxies and cameras are wired, because its creation
        // callbacks use them: they set what the man and ball cameras follow.
        node.SetActive(false);
        controller = node.AddComponent<CameraController>();
        controller->objectToFollowM = &scene.CreateNode("ballProxy");
        controller->objectToFollowR = &scene.CreateNode("rodProxy");
        controller->rodCamera = rod;
        controller->manCamera = man;
        controller->ballCamera = ball;
        controller->completeCamera = complete;
        node.SetActive(true);
        ballNode = &scene.CreateNode("ball");
        rodPoint = &scene.CreateNode("objectToFollow");
    }

    platform::VirtualCamera* Live() {
        // The brain chooses during the tick, so a priority changed just before is seen only after
        // it.
        scene.Tick();
        return brain->LiveCamera();
    }

    platform::Scene scene;
    platform::CameraBrain* brain;
    platform::VirtualCamera *rod, *man, *ball, *complete;
    CameraController* controller;
    platform::SceneNode* ballNode;
    platform::SceneNode* rodPoint;
};

TEST(CameraControllerTest, OneExchangeOfPlayHandsTheLiveRoleAround) {
    CameraRig rig;
    EXPECT_EQ(CameraController::Instance, rig.controller);
    // The rig never sets these follow targets; the controller did so when its node was switched
    // on.
    EXPECT_EQ(rig.man->follow.Get(), rig.controller->objectToFollowM);
    EXPECT_EQ(rig.ball->follow.Get(), rig.controller->objectToFollowM);
    EXPECT_EQ(rig.Live(), rig.complete) << "authored priorities until the first switch";

    rig.ballNode->SetPosition(platform::Vec3(0.1f, 0.25f, 0.3f));
    rig.controller->OnNewBall(rig.ballNode);
    // No tick lies between the call and this check, so the move has to happen inside OnNewBall.
    EXPECT_EQ(rig.controller->objectToFollowM->Position(), rig.ballNode->Position()) << "snapped at once";
    EXPECT_EQ(rig.Live(), rig.complete) << "a new ball changes no camera";

    rig.rodPoint->SetPosition(platform::Vec3(-0.5f, 0.3f, 0));
    rig.controller->SetRod(rig.rodPoint);
    EXPECT_EQ(rig.controller->objectToFollowR->Position(), rig.rodPoint->Position());
    EXPECT_EQ(rig.rod->follow.Get(), rig.rodPoint) << "the rod camera follows the rod's point itself";
    EXPECT_EQ(rig.Live(), rig.rod);

    rig.controller->SetBall(rig.ballNode);
    // SetBall gives the live role to the man camera; the ball camera gets it from SetFreeBall.
    EXPECT_EQ(rig.Live(), rig.man);
    rig.controller->SetRod(rig.rodPoint);
    EXPECT_EQ(rig.Live(), rig.rod);
    rig.controller->SetFreeBall(rig.ballNode);
    EXPECT_EQ(rig.Live(), rig.ball);
    rig.controller->SetPriority(rig.complete);
    EXPECT_EQ(rig.Live(), rig.complete);

    int ones = 0;
    // The complete camera began at 5, so a count of one at priority 1 is not enough for the brain
    // unless the switch also overwrote that 5, which the live checks above have shown.
    for (auto* c : {rig.rod, rig.man, rig.ball, rig.complete}) ones += c->priority == 1;
    EXPECT_EQ(ones, 1);
    rig.controller->SetPriority(rig.complete);
    EXPECT_EQ(rig.complete->priority, 1) << "twice changes nothing";

    platform::VirtualCamera* stranger =
        rig.scene.CreateNode("stranger").AddComponent<platform::VirtualCamera>();
    // A camera outside the four still takes the priority away from all of them.
    rig.controller->SetPriority(stranger);
    for (auto* c : {rig.rod, rig.man, rig.ball, rig.complete}) EXPECT_EQ(c->priority, 0);
}

TEST(CameraControllerTest, TheProxiesTrackTheirTargetsAfterTheUpdatesAndStopWhenTheyGo) {
    CameraRig rig;
    // Arbitrary places far from any target, so that a proxy pulled to the origin or to a node
    // would be noticed.
    rig.controller->objectToFollowM->SetPosition(platform::Vec3(9));
    rig.controller->objectToFollowR->SetPosition(platform::Vec3(8));
    rig.scene.Tick();
    EXPECT_EQ(rig.controller->objectToFollowM->Position(), platform::Vec3(9)) << "no ball yet: no move";
    EXPECT_EQ(rig.controller->objectToFollowR->Position(), platform::Vec3(8));

    rig.controller->OnNewBall(rig.ballNode);
    rig.controller->SetRod(rig.rodPoint);
    // Moved after the calls that snap the proxies, so only the tracking during the tick can bring
    // them to the new places.
    rig.ballNode->SetPosition(platform::Vec3(0.2f, 0.25f, 0.1f));
    rig.rodPoint->SetPosition(platform::Vec3(0.05f, 0.3f, -0.5f));
    rig.scene.Tick();
    EXPECT_EQ(rig.controller->objectToFollowM->Position(), rig.ballNode->Position());
    EXPECT_EQ(rig.controller->objectToFollowR->Position(), rig.rodPoint->Position());

    // Copied first, since the node cannot be asked for its position after it is destroyed. The
    // proxy must then stay where it last was.
    const platform::Vec3 last = rig.ballNode->Position();
    rig.scene.Destroy(rig.ballNode);
    rig.scene.Tick();
    EXPECT_EQ(rig.controller->objectToFollowM->Position(), last);
}

// Works on its own copy of the screen, so the base sizes can be written inline in the lists below.
platform::Screen Notched(platform::Screen screen, platform::Insets insets) {
    screen.safeArea = insets;
    return screen;
}

// With insets the goal keeps its distance below the safe area's top, the ball its height above
// the safe area's bottom, and the width counts inside the safe width.
TEST(CameraControllerTest, TheAimViewKeepsTheGoalWhereItIsFramedAndTurnsTowardTheBallWithinItsBound) {
    // The table of the game: the opponent's goal line at x 0.8, its mouth's top at 0.31 over a
    // floor at 0.23, the width along z.
    const platform::Vec3 goalTop(0.8f, 0.31f, 0);
    // Portrait and landscape, each with and without insets: 59 at the top and 34 at the bottom
    // upright, 59 on both sides when turned.
    for (const platform::Screen screen : {platform::Screen{390, 844, 160},
                                          platform::Screen{844, 390, 160},
                                          Notched({390, 844, 160}, {59, 0, 34, 0}),
                                          Notched({844, 390, 160}, {0, 59, 0, 59})}) {
        const platform::Insets& in = screen.safeArea;
        // Insets become shares of the screen, the unit of viewport coordinates. Upright, 59 / 844
        // is about 0.070 at the top and 34 / 844 about 0.040 at the bottom; turned, the safe width
        // is 1 - 118 / 844, about 0.86.
        const float top = in.top / static_cast<float>(screen.height);
        const float bottom = in.bottom / static_cast<float>(screen.height);
        const float widthShare = 1 - (in.left + in.right) / static_cast<float>(screen.width);
        CameraRig rig;
        rig.scene.GetInput().screen = screen;
        // The view looks at the same proxy that it follows, so moving the ball shifts both its
        // place and its aim.
        rig.man->lookAt = rig.controller->objectToFollowM;
        auto* framing = rig.man->Node().AddComponent<ViewFraming>();
        framing->portrait = CameraFit{55, 0.85f, 0.3f, 1.1f};
        framing->landscape = CameraFit{38, 0.78f, 0.28f, 1.3f};
        framing->sideKeep = 0.25f;
        framing->lookSideKeep = 0.5f;
        framing->maxYaw = 5;
        framing->goalX = goalTop.x;
        framing->goalTopY = goalTop.y;
        framing->floorY = 0.23f;
        const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
        // The aspect is 390 / 844, about 0.46, or 844 / 390, about 2.16. Both lie far enough from
        // square that no mix of the two fits is expected.
        const CameraFit fit = framing->FitFor(aspect);
        EXPECT_FLOAT_EQ(fit.pitch, aspect < 1 ? 55.0f : 38.0f) << "a phone is fully portrait or landscape";
        const platform::Camera& camera = *platform::Camera::Main(rig.scene);
        // Balls far from the goal, near the middle and closer to it, each on both sides and on the
        // centre line.
        for (float along : {-0.7f, -0.1f, 0.3f})
            for (float across : {-0.45f, 0.0f, 0.45f}) {
                const std::string where =
                    std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                    (in.top + in.right + in.bottom + in.left > 0 ? " with insets" : "") + ", ball at " +
                    std::to_string(along) + ", " + std::to_string(across);
                rig.ballNode->SetPosition(platform::Vec3(along, 0.25f, across));
                rig.controller->SetBall(rig.ballNode);
                rig.scene.Tick();  // the framing runs after the brain here: its offsets show a frame later
                // Snap comes after the first tick, which has worked out the offsets for this ball;
                // the second tick carries them to the main camera that the checks read.
                rig.man->Snap();
                rig.scene.Tick();
                // Viewport heights count from the bottom, so a top inset is subtracted. Upright
                // with insets the goal belongs at 0.85 - 0.070, about 0.78.
                EXPECT_NEAR(camera.WorldToViewportPoint(goalTop).y, fit.goalAt - top, 0.01f) << where;
                const platform::Vec3 floor(along, 0.23f, across);
                const platform::Vec3 seen = camera.WorldToViewportPoint(floor);
                EXPECT_GE(seen.y, bottom + fit.targetAtLeast - 1e-3f) << where << ": the ball sinks too low";
                EXPECT_GT(seen.x, 0) << where;
                EXPECT_LT(seen.x, 1) << where;
                const platform::Vec3 forward = camera.Node().Forward();
                // Depth is measured along the view axis and not as the straight distance, because
                // the visible width is that of a plane square to the axis.
                const float depth = glm::dot(floor - camera.Node().Position(), forward);
                // Twice the depth times the tangent of half the field of view is the visible
                // height at the ball; the aspect turns it into a width and widthShare keeps the
                // part inside the side insets.
                const float width =
                    2 * depth * std::tan(glm::radians(camera.fieldOfView) * 0.5f) * aspect * widthShare;
                EXPECT_GE(width, fit.width - 0.01f) << where;
                // On the centre line, as near as it may: the ball at its lowest or the view at
                // its narrowest.
                if (across == 0) {
                    // One of the two limits has to be reached. If neither were, the camera could
                    // still move nearer, and the view would be wider than needed.
                    EXPECT_TRUE(std::fabs(seen.y - bottom - fit.targetAtLeast) < 0.01f ||
                                std::fabs(width - fit.width) < 0.01f)
                        << where << ": the ball at " << seen.y << " of the height, the view " << width
                        << " wide";
                }
                // Zero looks straight along +x toward the goal line, and a positive angle turns
                // toward +z.
                const float yaw = glm::degrees(std::atan2(forward.z, forward.x));
                EXPECT_LE(std::fabs(yaw), framing->maxYaw + 1e-3f) << where;
                // Both sides are booleans: with the ball at 0.45 the yaw must exceed 0.1 degrees,
                // and at 0 or -0.45 it must not.
                EXPECT_EQ(yaw > 0.1f, across > 0) << where << ": turns toward the ball";
                // A right vector without a vertical part means that the horizon stays level.
                EXPECT_NEAR(camera.Node().Right().y, 0, 1e-4f) << where << ": no roll";
            }
    }
}

// A device that reports insets covering most of the screen, or no numbers, frames as if it had none.
TEST(CameraControllerTest, TheFramingTakesImplausibleInsetsForNone) {
    const float nan = std::nanf("");
    // The first two pairs add up to more than the screen, 900 of 844 in height and 600 of 390 in
    // width. NaN needs a case of its own because every ordered comparison with it is false, so a
    // test for "too large" alone would let it through.
    for (const platform::Insets in : {platform::Insets{500, 0, 400, 0},
                                      platform::Insets{0, 300, 0, 300},
                                      platform::Insets{nan, 0, 0, 0},
                                      platform::Insets{0, 0, 0, -nan}}) {
        const ViewFraming::Band band = ViewFraming::SafeBand(Notched({390, 844, 160}, in));
        EXPECT_EQ(band.bottom, 0);
        EXPECT_EQ(band.top, 1);
        EXPECT_EQ(band.left, 0);
        EXPECT_EQ(band.right, 1);
    }
    // The counterpart: ordinary insets are kept. The band is measured from the bottom, giving
    // about 0.040 to 0.930.
    const ViewFraming::Band notch = ViewFraming::SafeBand(Notched({390, 844, 160}, {59, 0, 34, 0}));
    EXPECT_FLOAT_EQ(notch.top, 1 - 59.0f / 844);
    EXPECT_FLOAT_EQ(notch.bottom, 34.0f / 844);
}

TEST(CameraControllerTest, ScreenshotNamesAreFiveCharactersOfTheAlphabet) {
    CameraRig rig;
    EXPECT_EQ(rig.controller->GenerateId(0), "");
    EXPECT_EQ(rig.controller->GenerateId(-3), "");
    // A fixed seed makes the 1000 characters drawn below the same on every run.
    platform::Random::Seed(7);
    for (int i = 0; i < 200; ++i) {
        const std::string id = rig.controller->GenerateId(5);
        ASSERT_EQ(id.size(), 5u);
        for (char c : id) ASSERT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << id;
    }

    LogCapture log;
    std::vector<std::string> names;
    // Records each name the scene asks to capture, so the key press can be checked by name alone.
    rig.scene.Capture().SetHandler([&](const std::string& name) { names.push_back(name); });
    rig.scene.Tick();
    EXPECT_TRUE(names.empty());
    rig.scene.GetInput().QueueKey('C');
    rig.scene.Tick();
    ASSERT_EQ(names.size(), 1u);
    // Searching backward from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(names[0].rfind("s_", 0), 0u) << names[0];
    // Two characters of prefix, five of id and four of extension: 11.
    EXPECT_EQ(names[0].size(), std::string("s_abcde.png").size());
    EXPECT_EQ(names[0].substr(names[0].size() - 4), ".png");
    EXPECT_TRUE(log.lines.empty()) << "the game's log is the same with or without a screenshot";
}

TEST(CameraControllerTest, AScreenshotNeverReplacesAnEarlierOne) {
    ScratchFolder dir;
    const std::string shot = (dir / "s_abcde.png").string();
    EXPECT_EQ(platform::ScreenCapture::UnusedPath(shot), shot);
    WriteFile(shot, "earlier");
    // The number goes before the extension and starts at 2; with that one taken as well, the next
    // is 3.
    EXPECT_EQ(platform::ScreenCapture::UnusedPath(shot), (dir / "s_abcde-2.png").string());
    WriteFile(dir / "s_abcde-2.png", "earlier too");
    EXPECT_EQ(platform::ScreenCapture::UnusedPath(shot), (dir / "s_abcde-3.png").string());
    // A separate stream with the same seed foretells the first number of the global generator. If
    // UnusedPath drew even once, the generator would already be past it.
    const uint32_t next = platform::RandomStream(7).NextU32();
    platform::Random::Seed(7);
    platform::ScreenCapture::UnusedPath(shot);
    EXPECT_EQ(platform::Random::NextU32(), next) << "the game's generator is not drawn from again";
}

}  // namespace
