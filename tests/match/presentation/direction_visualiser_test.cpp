// The aim row: how many markers a row gets, and how the angle accumulates, clamps and resets.
#include "match/presentation/direction_visualiser.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "support/log_capture.h"

namespace {

// Checks the row of markers that DirectionVisualiser lays out along its own z axis, and the angle
// by which the row is turned. Switching the node on builds the markers from the template, the
// length and the spacing, and leaves the row hidden. From then on AddAngle gathers the aim and
// moves the row to its target, while Hide sets the angle back to 0. The marker template is empty
// because only transforms are checked.
const platform::Template kMarker{"marker", [](platform::SceneNode&) {}};

// The node is hidden again when this returns, so a test that relies on updates during ticks has to
// call Show first.
DirectionVisualiser* MakeVisualiser(platform::Scene& scene, float distance, float gaps) {
    platform::SceneNode& node = scene.CreateNode("visualiser");
    // Fields are set before creation callbacks run, as the scene's loader does.
    node.SetActive(false);
    auto* v = node.AddComponent<DirectionVisualiser>();
    v->pointerPrefab = &kMarker;
    v->distance = distance;
    v->gaps = gaps;
    v->scale = 0.5f;
    node.SetActive(true);
    return v;
}

TEST(DirectionVisualiserTest, RowLengthAndSpacingDecideTheMarkers) {
    struct Case {
        float distance, gaps;
        std::vector<float> z;
    };
    // Markers stand at 0, gaps, 2 * gaps and so on while short of the distance, so a length of
    // zero or less gives none.
    const Case cases[] = {
        {1, 0.25f, {0, 0.25f, 0.5f, 0.75f}},  // an exact multiple gets no marker at its end
        {0.9f, 0.3f, {0, 0.3f, 0.6f}},
        {0, 0.3f, {}},
        {-1, 0.3f, {}},
    };
    for (const Case& c : cases) {
        platform::Scene scene;
        auto* v = MakeVisualiser(scene, c.distance, c.gaps);
        ASSERT_EQ(v->Pointers().size(), c.z.size()) << c.distance << " / " << c.gaps;
        for (size_t i = 0; i < c.z.size(); ++i) {
            EXPECT_NEAR(v->Pointers()[i]->LocalPosition().z, c.z[i], 1e-6f);
            EXPECT_EQ(v->Pointers()[i]->LocalScale(), platform::Vec3(0.5f));
            EXPECT_EQ(v->Pointers()[i]->Parent(), &v->Node());
        }
        EXPECT_FALSE(v->Node().ActiveSelf()) << "starts hidden with its markers built";
    }
}

TEST(DirectionVisualiserTest, ARowThatWouldNeverEndIsRefused) {
    LogCapture log;
    platform::Scene scene;
    // With a spacing of 0 the position would never reach the distance.
    auto* v = MakeVisualiser(scene, 1, 0);
    EXPECT_TRUE(v->Pointers().empty());
    ASSERT_EQ(log.warnings.size(), 1u);
}

TEST(DirectionVisualiserTest, AnAimAccumulatesClampedAndEveryShowStartsStraight) {
    platform::Scene scene;
    auto* v = MakeVisualiser(scene, 1, 0.25f);
    platform::SceneNode& ball = scene.CreateNode("ball");
    ball.SetPosition(platform::Vec3(0.3f, 0.25f, -0.1f));
    v->SetTarget(&ball);
    EXPECT_EQ(v->Node().Position(), ball.Position());

    v->Show();
    v->AddAngle(50);
    v->AddAngle(50);
    // 50 + 50 is cut to 65. The step of -10 then starts from 65 and gives 55, not 90.
    EXPECT_EQ(v->CurrentAngle(), 65);
    v->AddAngle(-10);
    EXPECT_EQ(v->CurrentAngle(), 55) << "travel past the limit is lost";
    EXPECT_NEAR(v->Node().LocalEulerAngles().y, 55, 1e-4f);

    ball.SetPosition(platform::Vec3(0.1f, 0.25f, 0));
    // A zero step leaves the angle alone but still refreshes the position.
    v->AddAngle(0);
    EXPECT_EQ(v->Node().Position(), ball.Position()) << "the row follows its target";

    v->Hide();
    EXPECT_EQ(v->CurrentAngle(), 0);
    v->Show();
    EXPECT_EQ(v->CurrentAngle(), 0);
    EXPECT_NEAR(v->Node().LocalEulerAngles().y, 55, 1e-4f) << "Show alone does not refresh the rotation";

    v->SetAngle(100);
    EXPECT_EQ(v->CurrentAngle(), 100) << "SetAngle does not clamp";
}

TEST(DirectionVisualiserTest, WithoutATargetTheRowTurnsInPlace) {
    platform::Scene scene;
    auto* v = MakeVisualiser(scene, 1, 0.25f);
    v->Node().SetPosition(platform::Vec3(1, 2, 3));
    v->Show();
    v->AddAngle(-30);
    EXPECT_EQ(v->Node().Position(), platform::Vec3(1, 2, 3));
    // Angle 0 is the parent's forward; -30 turns the row toward -x.
    const platform::Vec3 along = v->Node().Forward();
    // The factor turns degrees into radians: x is sin(-30°) = -0.5 and z is cos(-30°), about
    // 0.866.
    EXPECT_NEAR(along.x, std::sin(-30 * 0.017453292f), 1e-5f);
    EXPECT_NEAR(along.z, std::cos(-30 * 0.017453292f), 1e-5f);
}

TEST(DirectionVisualiserTest, ARebuildRequestWaitsUntilTheRowIsShown) {
    platform::Scene scene;
    auto* v = MakeVisualiser(scene, 1, 0.25f);
    v->distance = 0.5f;
    v->update = true;
    scene.Tick();
    // Still the four markers of the first build, 1 / 0.25; the shorter row will hold 0.5 / 0.25 =
    // 2.
    EXPECT_EQ(v->Pointers().size(), 4u) << "hidden: no update";
    v->Show();
    scene.Tick();
    scene.Tick();
    EXPECT_FALSE(v->update);
    EXPECT_EQ(v->Pointers().size(), 2u);
    // The children are counted as well as the list, which shows that the four old markers left the
    // node and were not merely forgotten.
    EXPECT_EQ(v->Node().ChildCount(), 2);
}

}  // namespace
