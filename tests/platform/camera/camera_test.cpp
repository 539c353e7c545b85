// Camera projection and conversions, and the plane ray cast built on them.
#include "platform/camera/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/plane.h"
#include "platform/core/scene.h"

namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class CameraTest : public ::testing::Test {
protected:
    CameraTest() { scene.GetInput().screen = Screen{540, 960, 96}; }

    Camera& MakeCamera(Vec3 position = {0, 0, 0}, Vec3 euler = {0, 0, 0}) {
        SceneNode& node = scene.CreateNode("camera");
        node.SetPosition(position);
        node.SetLocalEulerAngles(euler);
        return *node.AddComponent<Camera>();
    }

    Scene scene;
};

TEST(CameraFocalLength, FollowsThe24MillimetreSensorBothWays) {
    struct Case {
        float fov, focal;
    };
    const Case cases[] = {{90, 12}, {60, 20.78461f}, {40, 32.96923f}, {20, 68.05510f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Camera::FieldOfViewToFocalLength(c.fov), c.focal, 1e-3f) << c.fov;
        EXPECT_NEAR(Camera::FocalLengthToFieldOfView(c.focal), c.fov, 1e-3f) << c.focal;
    }
}

TEST_F(CameraTest, SettingTheFocalLengthNarrowsTheView) {
    Camera& cam = MakeCamera();
    cam.SetFocalLength(50);
    EXPECT_NEAR(cam.fieldOfView, 26.9915f, 1e-3f);
    EXPECT_NEAR(cam.FocalLength(), 50, 1e-3f);
}

TEST_F(CameraTest, ScreenAndViewportPointsMapCornerToCornerAndKeepDepth) {
    Camera& cam = MakeCamera();
    struct Case {
        Vec3 screen, viewport;
    };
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
    Camera& cam = MakeCamera();
    cam.fieldOfView = 60;
    const float half = 10 * std::tan(30 * math::kDegToRad);
    struct Case {
        Vec3 world, viewport;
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
    Camera& cam = MakeCamera({1, 2, 0}, {0, 90, 0});
    ExpectNear(cam.WorldToViewportPoint({6, 2, 0}), {0.5f, 0.5f, 5});
    EXPECT_GT(cam.WorldToViewportPoint({6, 2, -1}).x, 0.5f);
    EXPECT_GT(cam.WorldToViewportPoint({6, 3, 0}).y, 0.5f);
    ExpectNear(cam.WorldToScreenPoint({6, 2, 0}), {270, 480, 5});
}

TEST_F(CameraTest, ViewAndProjectionMatricesAgreeWithTheViewportConversion) {
    Camera& cam = MakeCamera({0.3f, 1.2f, -0.8f}, {35, 80, 0});
    cam.nearClipPlane = 0.1f;
    cam.farClipPlane = 20;
    const Mat4 viewProjection = cam.ProjectionMatrix() * cam.ViewMatrix();
    for (Vec3 viewport : {Vec3(0.5f, 0.5f, 3), Vec3(0.1f, 0.9f, 1), Vec3(0.8f, 0.2f, 7)}) {
        const Vec3 world = cam.ViewportToWorldPoint(viewport);
        ExpectNear(cam.WorldToViewportPoint(world), viewport);
        const Vec4 clip = viewProjection * Vec4(world, 1);
        EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f, viewport.y, 1e-4f);
        EXPECT_GT(clip.w, 0) << "in front of the camera";
    }
    // Depth runs -1 at the near plane to 1 at the far plane.
    for (auto [depth, ndc] : {std::pair{0.1f, -1.0f}, std::pair{20.0f, 1.0f}}) {
        const Vec4 clip = viewProjection * Vec4(cam.ViewportToWorldPoint({0.3f, 0.6f, depth}), 1);
        EXPECT_NEAR(clip.z / clip.w, ndc, 1e-3f);
    }
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughTheirViewportPoint) {
    Camera& cam = MakeCamera({0, 1, -2}, {20, 10, 0});
    cam.nearClipPlane = 0.5f;
    for (Vec2 v : {Vec2(0, 0), Vec2(1, 1), Vec2(0.25f, 0.75f), Vec2(0.5f, 0.5f)}) {
        const Ray ray = cam.ViewportPointToRay(Vec3(v, 0));
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
        ExpectNear(cam.WorldToViewportPoint(ray.origin), Vec3(v, 0.5f));
        const Vec3 far = cam.WorldToViewportPoint(ray.GetPoint(4));
        EXPECT_NEAR(far.x, v.x, 1e-4f);
        EXPECT_NEAR(far.y, v.y, 1e-4f);
    }
    const Ray fromPixels = cam.ScreenPointToRay(Vec2(135, 720));
    const Ray fromViewport = cam.ViewportPointToRay({0.25f, 0.75f, 0});
    ExpectNear(fromPixels.origin, fromViewport.origin);
    ExpectNear(fromPixels.direction, fromViewport.direction);
}

TEST(PlaneRaycast, ReportsDistanceInFrontAndRefusesParallelOrBehind) {
    const Plane floor(Vec3(0, 2, 0), Vec3(0, 1, 0));  // y = 1; the normal is normalised
    EXPECT_NEAR(floor.distance, -1, 1e-6f);
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float enter;
    };
    const Case cases[] = {
        {"straight down", {{0, 5, 0}, {0, -1, 0}}, true, 4},
        {"slanted", {{0, 3, 0}, glm::normalize(Vec3(1, -1, 0))}, true, 2 * std::sqrt(2.0f)},
        {"from below", {{0, -1, 0}, {0, 1, 0}}, true, 2},
        {"parallel", {{0, 5, 0}, {1, 0, 0}}, false, 0},
        {"pointing away", {{0, 5, 0}, {0, 1, 0}}, false, -4},
    };
    for (const Case& c : cases) {
        float enter = 99;
        EXPECT_EQ(floor.Raycast(c.ray, enter), c.hit) << c.name;
        EXPECT_NEAR(enter, c.enter, 1e-5f) << c.name;
        if (c.enter != 0) {
            EXPECT_NEAR(c.ray.GetPoint(enter).y, 1, 1e-5f) << c.name;
        }
    }
    EXPECT_NEAR(floor.GetDistanceToPoint({3, 4, 3}), 3, 1e-6f);
}

TEST_F(CameraTest, MainPrefersTheMainRoleThenTheFirstActiveCamera) {
    Camera& first = MakeCamera();
    Camera& second = MakeCamera();
    EXPECT_EQ(Camera::Main(), &first);
    second.role = Camera::kMainRole;
    EXPECT_EQ(Camera::Main(), &second);
    second.Node().SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    second.Node().SetActive(true);
    scene.DestroyComponent(&second);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
