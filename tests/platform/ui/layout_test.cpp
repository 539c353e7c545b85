// Canvas scaling and anchored layout on portrait and landscape screens.
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/graphics/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_scale_bump.h"

namespace {

// The margin of a hundredth of a pixel covers the expected values, which are rounded to three
// decimals, such as 26.667 for 40 × 2/3. The label tells which rect of a table failed.
void ExpectRect(const platform::Rect& r, platform::Rect expected, const char* what) {
    EXPECT_NEAR(r.x, expected.x, 1e-2f) << what;
    EXPECT_NEAR(r.y, expected.y, 1e-2f) << what;
    EXPECT_NEAR(r.width, expected.width, 1e-2f) << what;
    EXPECT_NEAR(r.height, expected.height, 1e-2f) << what;
}

// Gtest builds a new fixture for each test, so nodes, canvas settings and the screen size do not
// carry over from one test to the next.
class LayoutTest : public ::testing::Test {
protected:
    LayoutTest() {
        canvas = scene.CreateNode("canvas").AddComponent<platform::Canvas>();
        canvas->referenceResolution = {1080, 1920};
    }

    // No tick is needed afterwards: the tests expect ScaleFactor and ScreenRect to answer for the
    // new size at once.
    void SetScreen(int w, int h) { scene.GetInput().screen = platform::Screen{w, h, 96}; }

    platform::RectTransform& Add(const char* name, platform::SceneNode* parent = nullptr) {
        return *scene.CreateNode(name, parent ? parent : &canvas->Node())
                    .AddComponent<platform::RectTransform>();
    }

    platform::Scene scene;
    platform::Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, ScaleFactorFollowsTheMatchMode) {
    struct Case {
        platform::Canvas::ScreenMatchMode mode;
        float match;
        float portrait, landscape;  // 540×960 and 1280×720
    };
    using M = platform::Canvas::ScreenMatchMode;
    // Portrait has the reference's aspect, 540/1080 = 960/1920 = 0.5, so all modes agree there.
    // Landscape tells the ratios apart: 1280/1080 ≈ 1.185 by width and 720/1920 = 0.375 by height.
    // Match 0 gives the first, match 1 the second, Expand the smaller and Shrink the larger.
    const Case cases[] = {
        {M::MatchWidthOrHeight, 0, 0.5f, 1280.0f / 1080},
        {M::MatchWidthOrHeight, 1, 0.5f, 0.375f},
        {M::MatchWidthOrHeight, 0.5f, 0.5f, 2.0f / 3},  // the geometric mean of the two
        {M::Expand, 0, 0.5f, 0.375f},
        {M::Shrink, 0, 0.5f, 1280.0f / 1080},
    };
    for (const Case& c : cases) {
        canvas->screenMatchMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        SetScreen(540, 960);
        EXPECT_NEAR(canvas->ScaleFactor(), c.portrait, 1e-5f) << static_cast<int>(c.mode) << " " << c.match;
        SetScreen(1280, 720);
        EXPECT_NEAR(canvas->ScaleFactor(), c.landscape, 1e-5f) << static_cast<int>(c.mode) << " " << c.match;
    }
}

TEST_F(LayoutTest, AnchoredRectsKeepToTheirEdgesOnBothScreens) {
    canvas->matchWidthOrHeight = 0.5f;  // 1/2 on 540×960, 2/3 on 1280×720

    platform::RectTransform& topBar = Add("topBar");  // full width less 40 each side, 40 below the top
    // The anchors span the parent's width, so the size's x is a difference from that span: (1080 −
    // 80) × 0.5 = 500. With the pivot at the top, the bar hangs from 960 − 20 = 940 and its lower
    // edge lies at 840.
    topBar.anchorMin = {0, 1};
    topBar.anchorMax = {1, 1};
    topBar.pivot = {0.5f, 1};
    topBar.anchoredPosition = {0, -40};
    topBar.sizeDelta = {-80, 200};

    platform::RectTransform& button = Add("button");  // centred, 300 below the middle
    // Anchors and pivot keep their defaults, which the expected rects take to be the centre: in
    // portrait the lower edge is 480 − 150 − 50 = 280.
    button.anchoredPosition = {0, -300};
    button.sizeDelta = {600, 200};

    platform::RectTransform& corner = Add("corner");  // bottom right, 40 in from both edges
    // The point serves as anchor and pivot alike, so the offset moves the rect's own corner: the
    // right edge is at 540 − 20 = 520 and the left at 520 − 80 = 440.
    corner.Place({1, 0}, {-40, 40}, {160, 160});

    platform::RectTransform& panel = Add("panel");
    panel.Stretch(100, 100, 100, 100);

    platform::RectTransform& fill = Add("fill", &button.Node());  // fills its parent
    fill.Stretch();

    struct Case {
        const platform::RectTransform* rt;
        platform::Rect portrait, landscape;
    };
    // Pixels counted from the bottom left. In landscape the canvas is 1280 / (2/3) = 1920 units
    // wide, so the panel measures (1920 − 200) × 2/3 = 1146.667.
    const Case cases[] = {
        {&topBar, {20, 840, 500, 100}, {26.667f, 560, 1226.667f, 133.333f}},
        {&button, {120, 280, 300, 100}, {440, 93.333f, 400, 133.333f}},
        {&corner, {440, 20, 80, 80}, {1146.667f, 26.667f, 106.667f, 106.667f}},
        {&panel, {50, 50, 440, 860}, {66.667f, 66.667f, 1146.667f, 586.667f}},
        {&fill, {120, 280, 300, 100}, {440, 93.333f, 400, 133.333f}},
    };
    SetScreen(540, 960);
    for (const Case& c : cases) ExpectRect(c.rt->ScreenRect(), c.portrait, c.rt->Node().Name().c_str());
    SetScreen(1280, 720);
    for (const Case& c : cases) ExpectRect(c.rt->ScreenRect(), c.landscape, c.rt->Node().Name().c_str());
}

TEST_F(LayoutTest, OffsetsAndAnchoredPositionDescribeTheSameEdges) {
    platform::RectTransform& rt = Add("rt");
    rt.anchorMin = {0.2f, 0};
    rt.anchorMax = {0.8f, 0.5f};
    rt.pivot = {0, 1};
    // Each offset is measured from its own anchor. The anchors enclose x 216…864 and y 0…960, so
    // the edges land at 226…834 and 20…1000, whatever the pivot is.
    rt.SetOffsets({10, 20}, {-30, 40});
    EXPECT_FLOAT_EQ(rt.OffsetMin().x, 10);
    EXPECT_FLOAT_EQ(rt.OffsetMin().y, 20);
    EXPECT_FLOAT_EQ(rt.OffsetMax().x, -30);
    EXPECT_FLOAT_EQ(rt.OffsetMax().y, 40);
    SetScreen(1080, 1920);  // scale 1: reference pixels are pixels
    ExpectRect(rt.ScreenRect(), {216 + 10, 20, 648 - 40, 960 + 20}, "rt");
}

TEST_F(LayoutTest, ANodesScaleGrowsItsRectAndItsChildrenAboutThePivot) {
    SetScreen(1080, 1920);
    platform::RectTransform& badge = Add("badge");
    badge.Place({0, 1}, {100, -100}, {200, 100});
    // Moving the pivot after Place keeps the anchored position, so the rect itself shifts:
    // unscaled it now covers x 0…200 and y 1770…1870.
    badge.pivot = {0.5f, 0.5f};  // pivot at the badge's centre, (100, 1820)
    platform::RectTransform& icon = Add("icon", &badge.Node());
    icon.Place({0, 0.5f}, {10, 0}, {40, 40});
    // Doubling about (100, 1820) gives x −100…300 and y 1720…1920; a rect may reach past the
    // screen and is not clipped.
    badge.Node().SetLocalScale({2, 2, 1});
    ExpectRect(badge.ScreenRect(), {-100, 1720, 400, 200}, "badge");
    // Unscaled the icon sits at x 10…50, y -20…20 from the badge's left middle (-100, 0).
    ExpectRect(icon.ScreenRect(), {100 + 2 * (-100 + 10), 1820 - 40, 80, 80}, "icon");
}

TEST_F(LayoutTest, PlainNodesPassTheirParentsRectThroughAndOutsideACanvasThereIsNone) {
    SetScreen(540, 960);
    platform::SceneNode& window = scene.CreateNode("window", &canvas->Node());  // no RectTransform
    platform::RectTransform& inner = Add("inner", &window);
    // The insets run left, bottom, right, top. Taking 540 and 960 off the 1080×1920 canvas leaves
    // 540×960 units, or 270×480 pixels at scale 0.5.
    inner.Stretch(0, 0, 540, 960);
    ExpectRect(inner.ScreenRect(), {0, 0, 270, 480}, "inner");

    platform::RectTransform* stray = scene.CreateNode("stray").AddComponent<platform::RectTransform>();
    ExpectRect(stray->ScreenRect(), {0, 0, 0, 0}, "stray");
}

TEST_F(LayoutTest, WalkVisitsActiveNodesInDrawOrderWithGroupAlpha) {
    SetScreen(540, 960);
    platform::SceneNode& a = scene.CreateNode("a", &canvas->Node());
    platform::SceneNode& a1 = scene.CreateNode("a1", &a);
    scene.CreateNode("hidden", &a).SetActive(false);
    scene.CreateNode("b", &canvas->Node());
    scene.CreateNode("b1", &a1);  // under a1: after a1, before b
    // Group alphas multiply down the tree: b1 has no group of its own but gets 0.5 × 0.5 = 0.25,
    // while b lies outside both groups and stays at 1.
    a.AddComponent<platform::CanvasGroup>()->alpha = 0.5f;
    a1.AddComponent<platform::CanvasGroup>()->alpha = 0.5f;

    std::string order;
    float alphaOfB1 = 0, alphaOfB = 0;
    // The walk goes depth first, parent before children and siblings in creation order, starting
    // with the canvas's own node. Nodes without a RectTransform are visited too.
    canvas->Walk([&](const platform::UIElementView& v) {
        order += v.node->Name() + " ";
        if (v.node->Name() == "b1") alphaOfB1 = v.alpha;
        if (v.node->Name() == "b") alphaOfB = v.alpha;
    });
    EXPECT_EQ(order, "canvas a a1 b1 b ");
    EXPECT_FLOAT_EQ(alphaOfB1, 0.25f);
    EXPECT_FLOAT_EQ(alphaOfB, 1);
}

TEST_F(LayoutTest, ScaleBumpSwellsDuringItsClipAndSettlesBack) {
    SetScreen(540, 960);
    platform::RectTransform& counter = Add("counter");
    // A resting scale other than 1 shows that the bump multiplies the node's own scale: the peak
    // is 1.5 × 1.2 = 1.8.
    counter.Node().SetLocalScale({1.5f, 1.5f, 1});
    auto* animator = counter.Node().AddComponent<platform::Animator>();
    animator->AddClip("update", 0.5f);
    auto* bump = counter.Node().AddComponent<platform::UIScaleBump>();
    bump->amount = 0.2f;
    scene.Tick();
    EXPECT_FLOAT_EQ(counter.Node().LocalScale().x, 1.5f);

    animator->SetTrigger("update");
    for (int i = 0; i < 15; ++i) scene.Tick();  // a quarter second: the middle of the clip
    EXPECT_NEAR(counter.Node().LocalScale().x, 1.5f * 1.2f, 1e-3f);
    EXPECT_NEAR(counter.Node().LocalScale().y, 1.5f * 1.2f, 1e-3f);
    // The clip lasts 30 ticks, so 15 + 20 runs past its end. The scale must then be back at its
    // resting value, with no remainder left to build up over repeated bumps.
    for (int i = 0; i < 20; ++i) scene.Tick();
    EXPECT_FLOAT_EQ(counter.Node().LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(counter.Node().LocalScale().z, 1);
}

}  // namespace
