// The stretch band under a real camera: fitted to the screen, its top edge on the release
// line, fading in, and the dent it asks of the deformer.
#include "match/presentation/touch_visualizer.h"

#include <gtest/gtest.h>

#include "match/presentation/touch_visualizer_deformer.h"
#include "platform/camera/camera.h"
#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/primitives.h"

namespace {

struct BandRig {
    explicit BandRig(float appearDuration = 0.2f, platform::Curve curve = platform::Curve::Linear()) {
        scene.GetInput().screen = platform::Screen{500, 1000, 100};
        platform::SceneNode& cam = scene.CreateNode("camera");
        cam.SetPosition(platform::Vec3(0, 2, -3));
        camera = cam.AddComponent<platform::Camera>();
        camera->role = platform::Camera::kMainRole;
        platform::SceneNode& node = scene.CreateNode("band", &cam);
        node.SetLocalPosition(platform::Vec3(0, 0, 1));
        node.SetActive(false);
        renderer = node.AddComponent<platform::MeshRenderer>(platform::primitives::Grid(32, 1), authored);
        band = node.AddComponent<TouchVisualizer>();
        band->appearCurve = curve;
        band->appearDuration = appearDuration;
        deformer = node.AddComponent<TouchVisualizerDeformer>();
    }
    /// Finger at a viewport point.
    void Finger(float vx, float vy) {
        scene.GetInput().QueuePointer(platform::PointerAction::Move, platform::Vec2(vx * 500, vy * 1000));
    }
    platform::Vec3 Scale() const { return band->Node().LocalScale(); }

    platform::Scene scene;
    platform::Camera* camera;
    platform::MaterialRef authored =
        platform::MakeMaterial("band", platform::Vec4(1, 1, 1, 0));  // invisible until the first fade
    platform::MeshRenderer* renderer;
    TouchVisualizer* band;
    TouchVisualizerDeformer* deformer;
};

TEST(TouchVisualizerTest, TheBandSpansTheScreenOnItsPlaneWithItsTopEdgeOnTheReleaseLine) {
    BandRig rig(0.2f);
    rig.Finger(0.5f, 0.3f);
    rig.scene.Tick();
    rig.band->Init(50);  // half an inch at 100 dpi on a 1000-pixel screen
    rig.band->Show();
    rig.scene.Tick();  // the late update fits the band on its first shown frame

    // At 1 unit in front of a 60-degree camera the view is 2 tan 30 high.
    const float height = 2 * std::tan(30 * 0.017453292f);
    EXPECT_NEAR(rig.Scale().y, height, 1e-4f);
    EXPECT_NEAR(rig.Scale().x, height * 0.5f * 1.1f, 1e-4f) << "5 % wider than the screen each side";
    EXPECT_EQ(rig.Scale().z, 0);
    EXPECT_NE(rig.renderer->material, rig.authored) << "the fade works on the band's own material";

    for (int i = 0; i < 20; ++i) {
        rig.Finger(0.5f, 0.3f);
        rig.scene.Tick();
        rig.band->UpdatePosition();
    }
    const float top = rig.band->Node().LocalPosition().y + 0.5f * rig.Scale().y;
    const float releaseLine = -height / 2 + height * (0.3f + 0.05f);
    EXPECT_NEAR(top, releaseLine, 1e-4f);
    EXPECT_NEAR(rig.deformer->offset.x, 0.5f / 1.1f - 0.5f, 1e-6f) << "about -0.045 at the screen's centre";
    EXPECT_NEAR(rig.deformer->offset.y, 0.05f, 1e-6f)
        << "at the lowest point the edge comes down to the finger";

    rig.Finger(0.5f, 0.35f);
    rig.scene.Tick();
    rig.band->UpdatePosition();
    EXPECT_NEAR(rig.deformer->offset.y, 0, 1e-5f) << "risen by the release height: flat";
}

TEST(TouchVisualizerTest, TheFadeGrowsOpacityAndHeightTogether) {
    struct Case {
        float appearDuration;
        platform::Curve curve;
        int frames;
        float k;
    };
    const Case cases[] = {
        {0.2f, platform::Curve::Linear(), 6, 0.5f},  // 0.1 s into a 0.2 s fade
        {0.2f, platform::Curve::Linear(), 30, 1},
        {0, platform::Curve::Linear(0, 0, 1, 0.8f), 1, 0.8f},  // no fade time: the curve's end value
    };
    for (const Case& c : cases) {
        BandRig rig(c.appearDuration, c.curve);
        rig.Finger(0.3f, 0.2f);
        rig.scene.Tick();
        rig.band->Init(100);
        rig.band->Show();
        for (int i = 0; i < c.frames; ++i) rig.scene.Tick();
        rig.band->UpdatePosition();
        EXPECT_NEAR(rig.band->BandMaterial()->color.a, 0.32f * c.k, 1e-5f) << c.frames;
        EXPECT_NEAR(rig.deformer->offset.y, 0.1f * c.k, 1e-5f);
        EXPECT_EQ(rig.band->BandMaterial()->color.r, 1);
    }
}

TEST(TouchVisualizerTest, ACameraThatCannotSeeTheBandsPlaneLeavesItsSize) {
    BandRig rig;
    rig.band->Node().SetLocalPosition(platform::Vec3(0, 0, -1));  // behind the camera
    rig.band->Node().SetLocalScale(platform::Vec3(3, 4, 5));
    rig.band->Show();
    rig.scene.Tick();
    EXPECT_EQ(rig.Scale(), platform::Vec3(3, 4, 5));
}

TEST(TouchVisualizerTest, APlaneThatOnlyOneCornerRaySeesLeavesItsSize) {
    BandRig rig;
    // Tilted so the bottom-left corner's ray meets the plane and the top-right one's never does.
    rig.band->Node().SetLocalEulerAngles(platform::Vec3(63.4f, 0, 0));
    rig.band->Node().SetLocalScale(platform::Vec3(3, 4, 5));
    rig.band->Show();
    rig.scene.Tick();
    EXPECT_EQ(rig.Scale(), platform::Vec3(3, 4, 5));
}

TEST(TouchVisualizerTest, ARenderSizeChangedMidAimKeepsTheReleaseLine) {
    BandRig rig(0);
    rig.Finger(0.5f, 0.3f);
    rig.scene.Tick();
    rig.band->Init(50);
    rig.band->Show();
    rig.scene.Tick();
    rig.band->UpdatePosition();
    const platform::Vec3 offset = rig.deformer->offset;
    const platform::Vec3 at = rig.band->Node().LocalPosition();
    // Half the pixels each way and half the density: the same screen, drawn smaller.
    rig.scene.GetInput().screen = platform::Screen{250, 500, 50};
    rig.scene.Tick();
    rig.band->UpdatePosition();
    EXPECT_NEAR(rig.deformer->offset.y, offset.y, 1e-5f);
    EXPECT_NEAR(rig.band->Node().LocalPosition().y, at.y, 1e-5f);
}

TEST(TouchVisualizerTest, AScreenWithoutHeightLeavesTheBandAlone) {
    BandRig rig;
    rig.scene.GetInput().screen.height = 0;  // a minimised window
    rig.band->Init(50);
    rig.band->Show();
    rig.scene.Tick();
    const platform::Vec3 at = rig.band->Node().LocalPosition();
    rig.band->UpdatePosition();
    EXPECT_EQ(rig.band->Node().LocalPosition(), at);
    EXPECT_TRUE(std::isfinite(rig.deformer->offset.x) && std::isfinite(rig.deformer->offset.y));

    // Back to a real screen: the band is placed again.
    rig.scene.GetInput().screen.height = 1000;
    rig.Finger(0.5f, 0.3f);
    rig.scene.Tick();
    rig.band->UpdatePosition();
    EXPECT_TRUE(std::isfinite(rig.band->Node().LocalPosition().y));
    EXPECT_TRUE(std::isfinite(rig.deformer->offset.y));
}

}  // namespace
