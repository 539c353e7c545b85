// Camera projection and conversions, and the plane ray cast built on them.
#include "platform/camera/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/plane.h"
#include "platform/core/scene.h"

namespace {

void ExpectNear(platform::Vec3 actual, platform::Vec3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class CameraTest : public ::testing::Test {
protected:
    // The conversions take pixel size and aspect from the scene's screen, so it is set before a
    // test makes a camera. 540 by 960 gives an aspect of 0.5625.
    CameraTest() { scene.GetInput().screen = platform::Screen{540, 960, 96}; }

    // Each call makes a new node, so a test can hold several cameras at once, in the order it made
    // them.
    platform::Camera& MakeCamera(platform::Vec3 position = {0, 0, 0}, platform::Vec3 euler = {0, 0, 0}) {
        platform::SceneNode& node = scene.CreateNode("camera");
        node.SetPosition(position);
        node.SetLocalEulerAngles(euler);
        return *node.AddComponent<platform::Camera>();
    }

    platform::Scene scene;
};

TEST(CameraFocalLength, FollowsThe24MillimetreSensorBothWays) {
    struct Case {
        float fov, focal;
    };
    // The focal length is half the sensor height over the tangent of half the angle: 12 / tan(45°)
    // = 12 for 90 degrees and 12 / tan(30°) = 20.785 for 60.
    const Case cases[] = {{90, 12}, {60, 20.78461f}, {40, 32.96923f}, {20, 68.05510f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(platform::Camera::FieldOfViewToFocalLength(c.fov), c.focal, 1e-3f) << c.fov;
        EXPECT_NEAR(platform::Camera::FocalLengthToFieldOfView(c.focal), c.fov, 1e-3f) << c.focal;
    }
}

TEST_F(CameraTest, SettingTheFocalLengthNarrowsTheView) {
    platform::Camera& cam = MakeCamera();
    cam.SetFocalLength(50);
    // Twice the arctangent of 12 / 50 is 26.99 degrees.
    EXPECT_NEAR(cam.fieldOfView, 26.9915f, 1e-3f);
    EXPECT_NEAR(cam.FocalLength(), 50, 1e-3f);
}

TEST_F(CameraTest, ScreenAndViewportPointsMapCornerToCornerAndKeepDepth) {
    platform::Camera& cam = MakeCamera();
    struct Case {
        platform::Vec3 screen, viewport;
    };
    // x is divided by 540 and y by 960, so pixel {270, 240} becomes {0.5, 0.25}. The depth passes
    // through unscaled, even when it is negative.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{540, 960, 2}, {1, 1, 2}},
        {{270, 240, -1}, {0.5f, 0.25f, -1}},
    };
    for (const Case& c : cases) {
        ExpectNear(cam.ScreenToViewportPoint(c.screen), c.viewport);
        ExpectNear(cam.ViewportToScreenPoint(c.viewport), c.screen);
    }
    EXPECT_NEAR(cam.Aspect(), 0.5625f, 1e-6f);
}

TEST_F(CameraTest, WorldPointsAtTheFrustumEdgesLandOnTheViewportEdges) {
    platform::Camera& cam = MakeCamera();
    cam.fieldOfView = 60;
    // Half the height of the view at depth 10, about 5.77. The field of view is vertical, so half
    // the width is this times the aspect, about 3.25.
    const float half = 10 * std::tan(30 * platform::math::kDegToRad);
    struct Case {
        platform::Vec3 world, viewport;
    };
    const Case cases[] = {
        {{0, 0, 10}, {0.5f, 0.5f, 10}},
        {{0, half, 10}, {0.5f, 1, 10}},
        {{-half * 0.5625f, -half, 10}, {0, 0, 10}},
        {{half * 0.5625f, 0, 10}, {1, 0.5f, 10}},
    };
    for (const Case& c : cases) ExpectNear(cam.WorldToViewportPoint(c.world), c.viewport);
}

TEST_F(CameraTest, ATurnedCameraSeesItsRightSideOnTheScreensRight) {
    // Turned a quarter about y it looks along world +x, with world -z to its right.
    platform::Camera& cam = MakeCamera({1, 2, 0}, {0, 90, 0});
    // From x = 1 to x = 6 along the view direction is a depth of 5, and the point lies on the
    // axis, so it lands in the centre.
    ExpectNear(cam.WorldToViewportPoint({6, 2, 0}), {0.5f, 0.5f, 5});
    EXPECT_GT(cam.WorldToViewportPoint({6, 2, -1}).x, 0.5f);
    EXPECT_GT(cam.WorldToViewportPoint({6, 3, 0}).y, 0.5f);
    ExpectNear(cam.WorldToScreenPoint({6, 2, 0}), {270, 480, 5});
}

TEST_F(CameraTest, ViewAndProjectionMatricesAgreeWithTheViewportConversion) {
    platform::Camera& cam = MakeCamera({0.3f, 1.2f, -0.8f}, {35, 80, 0});
    cam.nearClipPlane = 0.1f;
    cam.farClipPlane = 20;
    const platform::Mat4 viewProjection = cam.ProjectionMatrix() * cam.ViewMatrix();
    for (platform::Vec3 viewport :
         {platform::Vec3(0.5f, 0.5f, 3), platform::Vec3(0.1f, 0.9f, 1), platform::Vec3(0.8f, 0.2f, 7)}) {
        const platform::Vec3 world = cam.ViewportToWorldPoint(viewport);
        ExpectNear(cam.WorldToViewportPoint(world), viewport);
        const platform::Vec4 clip = viewProjection * platform::Vec4(world, 1);
        // Dividing by w gives a range of -1 to 1, and adding 1 and halving brings it to the
        // viewport's 0 to 1.
        EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f, viewport.y, 1e-4f);
        // A point behind the camera can divide to a plausible x and y as well, so the sign of w is
        // checked separately.
        EXPECT_GT(clip.w, 0) << "in front of the camera";
    }
    // Depth runs -1 at the near plane to 1 at the far plane.
    for (auto [depth, ndc] : {std::pair{0.1f, -1.0f}, std::pair{20.0f, 1.0f}}) {
        // Depth is measured along the view axis and not as distance from the camera, so a point
        // off the centre must still reach the ends of the range.
        const platform::Vec4 clip =
            viewProjection * platform::Vec4(cam.ViewportToWorldPoint({0.3f, 0.6f, depth}), 1);
        EXPECT_NEAR(clip.z / clip.w, ndc, 1e-3f);
    }
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughTheirViewportPoint) {
    platform::Camera& cam = MakeCamera({0, 1, -2}, {20, 10, 0});
    cam.nearClipPlane = 0.5f;
    for (platform::Vec2 v : {platform::Vec2(0, 0),
                             platform::Vec2(1, 1),
                             platform::Vec2(0.25f, 0.75f),
                             platform::Vec2(0.5f, 0.5f)}) {
        const platform::Ray ray = cam.ViewportPointToRay(platform::Vec3(v, 0));
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
        // The ray starts at the near plane's depth of 0.5, although the viewport point was passed
        // in with a depth of 0.
        ExpectNear(cam.WorldToViewportPoint(ray.origin), platform::Vec3(v, 0.5f));
        // Four units along a slanted ray is not a depth of 4, so only x and y are compared.
        const platform::Vec3 far = cam.WorldToViewportPoint(ray.GetPoint(4));
        EXPECT_NEAR(far.x, v.x, 1e-4f);
        EXPECT_NEAR(far.y, v.y, 1e-4f);
    }
    // 135 / 540 = 0.25 and 720 / 960 = 0.75, the same point as the viewport ray below.
    const platform::Ray fromPixels = cam.ScreenPointToRay(platform::Vec2(135, 720));
    const platform::Ray fromViewport = cam.ViewportPointToRay({0.25f, 0.75f, 0});
    ExpectNear(fromPixels.origin, fromViewport.origin);
    ExpectNear(fromPixels.direction, fromViewport.direction);
}

TEST(PlaneRaycast, ReportsDistanceInFrontAndRefusesParallelOrBehind) {
    const platform::Plane floor(platform::Vec3(0, 2, 0),
                                platform::Vec3(0, 1, 0));  // y = 1; the normal is normalised
    // The distance is minus the dot product of the unit normal and a point on the plane, so a
    // floor at y = 1 facing up has -1.
    EXPECT_NEAR(floor.distance, -1, 1e-6f);
    struct Case {
        const char* name;
        platform::Ray ray;
        bool hit;
        float enter;
    };
    // The slanted ray drops 1 / √2 per unit of length, so the 2 units down from y = 3 take 2√2. A
    // ray pointing away is refused but still reports its negative distance, while a parallel one
    // reports 0.
    const Case cases[] = {
        {"straight down", {{0, 5, 0}, {0, -1, 0}}, true, 4},
        {"slanted", {{0, 3, 0}, glm::normalize(platform::Vec3(1, -1, 0))}, true, 2 * std::sqrt(2.0f)},
        {"from below", {{0, -1, 0}, {0, 1, 0}}, true, 2},
        {"parallel", {{0, 5, 0}, {1, 0, 0}}, false, 0},
        {"pointing away", {{0, 5, 0}, {0, 1, 0}}, false, -4},
    };
    for (const Case& c : cases) {
        // No case expects 99, so a Raycast that left the output untouched would be noticed.
        float enter = 99;
        EXPECT_EQ(floor.Raycast(c.ray, enter), c.hit) << c.name;
        EXPECT_NEAR(enter, c.enter, 1e-5f) << c.name;
        // The parallel ray has no crossing to check. The one pointing away does: 5 + (-4) * 1 = 1
        // is on the plane behind its origin.
        if (c.enter != 0) {
            EXPECT_NEAR(c.ray.GetPoint(enter).y, 1, 1e-5f) << c.name;
        }
    }
    EXPECT_NEAR(floor.GetDistanceToPoint({3, 4, 3}), 3, 1e-6f);
}

TEST_F(CameraTest, MainPrefersTheMainRoleThenTheFirstActiveCamera) {
    platform::Camera& first = MakeCamera();
    platform::Camera& second = MakeCamera();
    EXPECT_EQ(platform::Camera::Main(), &first);
    second.role = platform::Camera::kMainRole;
    EXPECT_EQ(platform::Camera::Main(), &second);
    // The main role does not help a camera whose node is inactive, so the choice falls back to the
    // first one.
    second.Node().SetActive(false);
    EXPECT_EQ(platform::Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(platform::Camera::Main(), nullptr);
    second.Node().SetActive(true);
    // Second is active again and would be the main camera if it were not destroyed here. First is
    // still disabled, so nothing is left to return.
    scene.DestroyComponent(&second);
    EXPECT_EQ(platform::Camera::Main(), nullptr);
}

}  // namespace
