// The small components behind the looks, each on a bare scene: the view's fit to the screen,
// buttons that answer the pointer, the hint's hand and fade, placements by screen shape, and
// the proxy that draws the flat-scaled band.
#include <gtest/gtest.h>

#include <cmath>

#include "match/presentation/looks/aspect_placement.h"
#include "match/presentation/looks/button_feel.h"
#include "match/presentation/looks/hint_fade.h"
#include "match/presentation/looks/hint_hand.h"
#include "match/presentation/looks/portrait_framing.h"
#include "match/presentation/looks/sight_fade.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/primitives.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_image.h"

namespace {

// The tangent of half the vertical angle is proportional to the view's height at a given distance.
// Multiplied by the aspect ratio it gives the width, which is what the framing test compares.
float HalfTan(float degrees) {
    return std::tan(degrees * 0.5f * 3.14159265f / 180);
}

/// A portrait screen with one canvas.
struct UiScene {
    platform::Scene scene;
    platform::SceneNode* canvas = nullptr;

    explicit UiScene(int width = 540, int height = 960) {
        // The default is a 540 by 960 portrait screen, so its centre is pixel (270, 480), the
        // point the pointer tests press.
        scene.GetInput().screen = platform::Screen{width, height, 96};
        canvas = &scene.CreateNode("canvas");
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::UIEventSystem>();
    }
    platform::SceneNode& Box(const char* name,
                             platform::Vec2 anchor,
                             platform::Vec2 position,
                             platform::Vec2 size,
                             platform::SceneNode* parent = nullptr) {
        // Without a parent the box hangs directly under the canvas. With one, its anchor is
        // relative to that parent, as for the hand and ring inside the card.
        platform::SceneNode& n = scene.CreateNode(name, parent ? parent : canvas);
        n.AddComponent<platform::RectTransform>()->Place(anchor, position, size);
        return n;
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) scene.Tick();
    }
};

TEST(PortraitFramingTest, ANarrowerScreenKeepsTheTablesWidthAndAWiderOneTheViewsHeight) {
    const float ref = 9.0f / 16.0f;
    EXPECT_FLOAT_EQ(PortraitFraming::FitFieldOfView(50, ref, ref), 50);
    EXPECT_FLOAT_EQ(PortraitFraming::FitFieldOfView(50, 16.0f / 9.0f, ref), 50);
    // Narrower than the 9:16 reference, so the vertical angle has to open up to keep the width:
    // tan 25° is 0.466, times 0.5625 / 0.4615 gives 0.568, a field of view of about 59.2 degrees.
    const float tall = 9.0f / 19.5f;
    const float fitted = PortraitFraming::FitFieldOfView(50, tall, ref);
    EXPECT_GT(fitted, 50);
    EXPECT_NEAR(HalfTan(fitted) * tall, HalfTan(50) * ref, 1e-5f) << "the same horizontal angle";

    UiScene ui(400, 900);
    platform::SceneNode& node = ui.scene.CreateNode("setUp");
    auto* camera = node.AddComponent<platform::VirtualCamera>();
    // Only the authored angle is set here. The expectation below uses the 9:16 reference, so it
    // also pins the component's default reference shape.
    node.AddComponent<PortraitFraming>()->fieldOfView = 50;
    ui.Tick();
    EXPECT_NEAR(camera->fieldOfView, PortraitFraming::FitFieldOfView(50, 400.0f / 900.0f, ref), 1e-4f);
    // The same component has to read the screen again on a later frame. At 16:9 it must return to
    // exactly the authored 50, not scale on from the roughly 61 degrees it wrote for the 400 by
    // 900 screen.
    ui.scene.GetInput().screen = platform::Screen{1280, 720, 96};
    ui.Tick();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50) << "follows a resized window";
}

TEST(ButtonFeelTest, AButtonSwellsUnderTheMouseSinksWhenPressedAndRestsWhenShownAgain) {
    UiScene ui;
    // The box sits on the middle of the screen, so the pointer at (270, 480) is over it and the
    // one at (10, 10), near a corner, is off it.
    platform::SceneNode& node = ui.Box("button", {0.5f, 0.5f}, {0, 0}, {400, 200});
    node.AddComponent<platform::UIImage>()->raycastTarget = true;
    node.AddComponent<platform::UIButton>();
    auto* feel = node.AddComponent<ButtonFeel>();
    ui.Tick();
    EXPECT_FLOAT_EQ(feel->Scale(), 1);

    platform::Input& input = ui.scene.GetInput();
    input.QueuePointer(platform::PointerAction::Move, platform::Vec2(270, 480));
    // Twenty frames are enough for the easing to settle within the 1e-3 tolerance. The single tick
    // after the press below catches it while still moving.
    ui.Tick(20);
    EXPECT_NEAR(feel->Scale(), feel->hoverScale, 1e-3f);
    EXPECT_NEAR(node.LocalScale().x, feel->hoverScale, 1e-3f) << "it owns the node's scale";
    input.QueuePointer(platform::PointerAction::Down, platform::Vec2(270, 480));
    ui.Tick();
    EXPECT_LT(feel->Scale(), feel->hoverScale) << "eases toward the press at once";
    ui.Tick(20);
    EXPECT_NEAR(feel->Scale(), feel->pressScale, 1e-3f);
    // The release and the move away are both queued before the next tick, so the button must
    // settle at 1, with neither the press nor the hover lingering.
    input.QueuePointer(platform::PointerAction::Up, platform::Vec2(270, 480));
    input.QueuePointer(platform::PointerAction::Move, platform::Vec2(10, 10));
    ui.Tick(20);
    EXPECT_NEAR(feel->Scale(), 1, 1e-3f);

    input.QueuePointer(platform::PointerAction::Move, platform::Vec2(270, 480));
    // Three frames stop the swelling part way, so there is a leftover scale to forget. No tick
    // follows SetActive(false), which means the reset has to happen during deactivation and not in
    // a later update.
    ui.Tick(3);
    node.SetActive(false);
    EXPECT_EQ(node.LocalScale(), platform::Vec3(1)) << "a hidden window forgets its hover";
}

TEST(HintHandTest, TheHandPressesSlidesBothWaysAndLifts) {
    HintHand hand;
    hand.period = 2;
    hand.sway = 50;
    // PoseAt depends only on the settings and the time passed in, so the gesture's shape can be
    // checked without a scene.
    const HintHand::Pose rest = hand.PoseAt(0);
    EXPECT_FLOAT_EQ(rest.ringAlpha, 0);
    EXPECT_GT(rest.offset.y, 0) << "lifted above the ring";
    // Both extremes start at zero, so a hand that slid to one side only would leave the other at 0
    // and fail the checks after the loop.
    float left = 0, right = 0, pressed = 0;
    for (int i = 0; i <= 200; ++i) {
        // The 201 samples are 0.01 s apart and include both ends of the 2 s cycle. A sample may
        // fall beside the peak of the slide, hence the tolerance of 2 on a sway of 50.
        const HintHand::Pose p = hand.PoseAt(2.0f * static_cast<float>(i) / 200);
        left = std::min(left, p.offset.x);
        right = std::max(right, p.offset.x);
        pressed = std::max(pressed, p.ringAlpha);
        // The scale is checked only while the ring is almost fully shown. The later check that the
        // peak is 1 guarantees that this branch has run.
        if (p.ringAlpha > 0.99f) {
            EXPECT_LT(p.handScale, 1) << "pressed in";
        }
    }
    EXPECT_NEAR(right, 50, 2);
    EXPECT_NEAR(left, -50, 2);
    EXPECT_FLOAT_EQ(pressed, 1);
    EXPECT_FLOAT_EQ(hand.PoseAt(1.9f).ringAlpha, 0) << "let go before the cycle ends";
    EXPECT_FLOAT_EQ(hand.PoseAt(0.3f).offset.x, hand.PoseAt(2.3f).offset.x) << "it repeats";

    UiScene ui;
    platform::SceneNode& card = ui.Box("card", {0.5f, 0}, {0, 40}, {700, 200});
    platform::SceneNode& finger = ui.Box("hand", {0, 0.5f}, {120, 40}, {100, 100}, &card);
    platform::SceneNode& ring = ui.Box("ring", {0, 0.5f}, {120, 40}, {90, 90}, &card);
    ring.AddComponent<platform::UIImage>();
    auto* gesture = card.AddComponent<HintHand>();
    gesture->hand = &finger;
    gesture->ring = &ring;
    gesture->period = 1;
    ui.Tick(30);  // half way: pressed and sliding
    // The hand was placed at (120, 40), so any other position shows that the component moves the
    // rect itself. The ring's strength is read from its image's border colour.
    EXPECT_NE(finger.GetComponent<platform::RectTransform>()->anchoredPosition, platform::Vec2(120, 40));
    EXPECT_GT(ring.GetComponent<platform::UIImage>()->borderColor.a, 0.5f);
}

TEST(HintFadeTest, TheHintFadesWhileTheFingerIsDownAndUnderAWindow) {
    UiScene ui;
    platform::SceneNode& hint = ui.Box("tutor", {0.5f, 0}, {0, 40}, {700, 200});
    auto* group = hint.AddComponent<platform::CanvasGroup>();
    platform::SceneNode& window = ui.Box("failView", {0.5f, 0.5f}, {0, 0}, {800, 600});
    // The window starts hidden so that the first half of the test sees the finger's effect alone.
    window.SetActive(false);
    auto* fade = hint.AddComponent<HintFade>();
    fade->coveringWindows = {&window};
    ui.Tick(5);
    EXPECT_NEAR(group->alpha, 1, 1e-4f);

    ui.scene.GetInput().QueuePointer(platform::PointerAction::Down, platform::Vec2(270, 700));
    ui.Tick(60);
    EXPECT_NEAR(group->alpha, fade->heldAlpha, 1e-3f);
    ui.scene.GetInput().QueuePointer(platform::PointerAction::Up, platform::Vec2(270, 700));
    ui.Tick(60);
    EXPECT_NEAR(group->alpha, 1, 1e-3f);

    // The finger was lifted and the hint fully back before this, so the window alone takes the
    // opacity down, and to zero instead of heldAlpha.
    window.SetActive(true);
    ui.Tick(60);
    EXPECT_NEAR(group->alpha, 0, 1e-3f);
}

TEST(AspectPlacementTest, ANodeMovesAndScalesWithTheScreensShape) {
    UiScene ui;
    platform::SceneNode& hint = ui.Box("tutor", {0.5f, 0}, {0, 0}, {700, 200});
    auto* placement = hint.AddComponent<AspectPlacement>();
    // The portrait placement gives no scale, and the check below expects 1 for it.
    placement->portrait = {{0.5f, 0}, {0, 44}};
    placement->landscape = {{0, 0}, {36, 36}, 0.8f};
    ui.Tick();
    const platform::RectTransform* rect = hint.GetComponent<platform::RectTransform>();
    EXPECT_EQ(rect->anchorMin, platform::Vec2(0.5f, 0));
    EXPECT_EQ(rect->anchoredPosition, platform::Vec2(0, 44));
    EXPECT_FLOAT_EQ(hint.LocalScale().x, 1);
    ui.scene.GetInput().screen = platform::Screen{1280, 720, 96};
    ui.Tick();
    // The placement's anchor has to reach anchorMin, anchorMax and the pivot together. With all of
    // them at (0, 0), the box's own corner lies 36 units in from the canvas's corner, whatever the
    // box's size.
    EXPECT_EQ(rect->anchorMax, platform::Vec2(0, 0));
    EXPECT_EQ(rect->pivot, platform::Vec2(0, 0));
    EXPECT_EQ(rect->anchoredPosition, platform::Vec2(36, 36));
    EXPECT_FLOAT_EQ(hint.LocalScale().y, 0.8f);
}

// A figure off its node's origin, under a turned, squashed and sheared parent: a segment
// through any part of its box is in the way, one passing just clear of it is not.
TEST(SightFadeTest, ASegmentIsInTheWayExactlyWhenItCrossesTheFiguresBox) {
    platform::Scene scene;
    platform::SceneNode& tilt = scene.CreateNode("tilt");
    tilt.SetLocalRotation(glm::angleAxis(0.7f, glm::normalize(platform::Vec3(1, 2, 0.5f))));
    // An uneven scale above a rotated child shears the child's space. A box aligned to the world's
    // axes, or one length per axis, would no longer match the figure.
    tilt.SetLocalScale(platform::Vec3(0.3f, 1.8f, 0.9f));
    platform::SceneNode& man = scene.CreateNode("man", &tilt);
    man.SetLocalPosition(platform::Vec3(2, -1, 0.5f));
    man.SetLocalRotation(glm::angleAxis(-1.1f, platform::Vec3(0, 0, 1)));  // shears under tilt
    platform::SceneNode& figure = scene.CreateNode("figure", &man);
    figure.SetLocalPosition(platform::Vec3(1.5f, 2.0f, -1.0f));
    figure.AddComponent<platform::MeshRenderer>(platform::primitives::Box(platform::Vec3(0.2f, 0.8f, 0.1f)),
                                                nullptr);
    auto* fade = man.AddComponent<SightFade>();
    // With no margin the box's exact faces decide, so the passes only 0.02 beside it below must
    // count as clear.
    fade->margin = 0;
    scene.Tick();

    // The box in the man's own units, well away from his origin.
    const platform::Vec3 lo(1.4f, 1.6f, -1.05f), hi(1.6f, 2.4f, -0.95f);
    const platform::Vec3 span = hi - lo;
    const platform::Vec3 dirs[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {-1, 2, 0.5f}};
    // Fractions of the box: its centre, a point near an edge, and one near a corner, where a bound
    // that is too tight would miss.
    for (const platform::Vec3 f :
         {platform::Vec3(0.5f), platform::Vec3(0.02f, 0.98f, 0.5f), platform::Vec3(0.97f, 0.03f, 0.96f)})
        for (const platform::Vec3 d : dirs) {
            const platform::Vec3 inside = lo + f * span;
            // The two ends lie on opposite sides of a point inside the box, so the segment must
            // meet it. Along y from the centre they are at 2.3 and 1.95, both within 1.6 to 2.4,
            // so a segment lying wholly inside counts as well.
            const platform::Vec3 eye = man.TransformPoint(inside + 0.3f * d);
            const platform::Vec3 ball = man.TransformPoint(inside - 0.05f * d);
            EXPECT_TRUE(fade->Blocks(eye, ball)) << "through " << f.x << " " << f.y << " " << f.z;
            EXPECT_TRUE(fade->Blocks(ball, eye)) << "either way round";
        }
    for (int axis = 0; axis < 3; ++axis) {
        platform::Vec3 outside = 0.5f * (lo + hi);
        // For axis 0 this is x = 1.62 against a face at 1.6, with the other two coordinates
        // central. The segment then runs 10 units along y, far past both ends of the box. The
        // transform keeps parallel lines parallel, so the gap survives the shear.
        outside[axis] = hi[axis] + 0.02f;
        platform::Vec3 along(0);
        along[(axis + 1) % 3] = 1;  // passes beside the box, parallel to a face
        EXPECT_FALSE(fade->Blocks(man.TransformPoint(outside + 5.0f * along),
                                  man.TransformPoint(outside - 5.0f * along)))
            << "clear of axis " << axis;
    }
    // A segment that stops short of the box is not in the way.
    const platform::Vec3 mid = 0.5f * (lo + hi);
    // In the man's units z runs from 1 down to -0.9, while the box begins at -0.95. The endless
    // line would go through the box, so this fails if the segment's far end is ignored.
    EXPECT_FALSE(fade->Blocks(man.TransformPoint(mid + platform::Vec3(0, 0, 2)),
                              man.TransformPoint(mid + platform::Vec3(0, 0, 0.1f))));
}

}  // namespace
