// UI canvases drawn over the scene: images as shapes, labels as text, fades and tints.
#include <gtest/gtest.h>

#include "platform/graphics/primitives.h"
#include "platform/render/render_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"

namespace {

class UiRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        canvas = scene.CreateNode("canvas").AddComponent<platform::Canvas>();
        canvas->referenceResolution = {kWidth * 2.0f, kHeight * 2.0f};  // half a pixel per unit
    }

    /// A node placed by its centre and size in reference units.
    platform::SceneNode& Add(const char* name,
                             platform::Vec2 centre,
                             platform::Vec2 size,
                             platform::SceneNode* parent = nullptr) {
        platform::SceneNode& node = scene.CreateNode(name, parent ? parent : &canvas->Node());
        node.AddComponent<platform::RectTransform>()->Place({0, 0}, centre - size * 0.5f, size);
        return node;
    }

    platform::Canvas* canvas = nullptr;
};

TEST_F(UiRenderTest, ImagesFillTheirRectanglesInTheirShape) {
    auto* box = Add("box", {60, 60}, {80, 80}).AddComponent<platform::UIImage>();
    box->color = {1, 0, 0, 1};
    box->borderWidth = 6;
    box->borderColor = {1, 1, 1, 1};
    auto* disc = Add("disc", {260, 60}, {80, 80}).AddComponent<platform::UIImage>();
    disc->shape = platform::UIShape::Circle;
    disc->color = {0, 1, 0, 1};
    Add("coin", {60, 260}, {80, 80}).AddComponent<platform::UIImage>()->shape = platform::UIShape::Coin;
    Add("hand", {260, 260}, {80, 120}).AddComponent<platform::UIImage>()->shape = platform::UIShape::Hand;

    const platform::Image f = Frame();
    // Reference units are half pixels: the box spans pixels 10..50.
    EXPECT_EQ(f.Pixel(30, 30)[0], 255);
    EXPECT_EQ(f.Pixel(30, 30)[1], 0);
    EXPECT_GT(f.Pixel(11, 30)[1], 200);   // the white border inside its edge
    EXPECT_LT(f.Pixel(8, 30)[0], 60);     // nothing outside
    EXPECT_GT(f.Pixel(130, 30)[1], 250);  // disc centre
    EXPECT_LT(f.Pixel(111, 11)[1], 60);   // the disc leaves its rectangle's corners
    const uint8_t* coin = f.Pixel(30, 130);
    EXPECT_GT(coin[0], 200);  // gold: much red, some green, little blue
    EXPECT_GT(coin[1], 120);
    EXPECT_LT(coin[2], 90);
    EXPECT_GT(f.Pixel(130, 115)[0], 200);  // the palm
}

TEST_F(UiRenderTest, AtALowSceneScaleTheSceneCoarsensAndTheUIStaysSharp) {
    AddCamera({0, 0, -4}, {0, 0, 0});
    AddMesh("ball", platform::primitives::Sphere(0.6f), Unlit({1, 1, 1, 1}), {0, 0.8f, 0});
    platform::SceneNode& title = Add("title", {180, 140}, {300, 80});
    auto* label = title.AddComponent<platform::UILabel>();
    label->text = "Level 3";
    label->fontSize = 60;
    label->color = {1, 1, 0, 1};
    auto* box = Add("box", {180, 40}, {200, 41}).AddComponent<platform::UIImage>();
    box->color = {1, 0, 0, 1};
    box->borderWidth = 5;
    box->borderColor = {0, 0, 1, 1};

    const platform::Image sharp = Frame();
    EXPECT_EQ(renderer->Stats().sceneWidth, kWidth);
    renderer->sceneScale = 0.4;
    const platform::Image coarse = Frame();
    EXPECT_EQ(renderer->Stats().sceneWidth, 72);
    EXPECT_EQ(renderer->Stats().sceneHeight, 128);

    // The UI's rows (the lower 100 pixels) are the same pixels, text edges and all.
    auto differ = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < kWidth; ++x)
                for (int c = 0; c < 3; ++c) n += std::abs(sharp.Pixel(x, y)[c] - coarse.Pixel(x, y)[c]) > 8;
        return n;
    };
    EXPECT_EQ(differ(0, 100), 0);
    EXPECT_GT(Count(coarse, [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] < 60; }), 150)
        << "the yellow text is there";
    // The ball, in the upper half, is the same ball with softer edges.
    const int ballY = kHeight * 3 / 4;
    EXPECT_GT(coarse.Pixel(kWidth / 2, ballY)[0], 250);
    EXPECT_GT(differ(kHeight / 2, kHeight), 40) << "the ball's outline was drawn at 72x128 and stretched";
}

TEST_F(UiRenderTest, LabelTextStaysInItsRectangleAndShrinksToFit) {
    platform::SceneNode& title = Add("title", {180, 320}, {300, 80});
    auto* label = title.AddComponent<platform::UILabel>();
    label->text = "Level 3";
    label->fontSize = 60;
    label->color = {1, 1, 1, 1};
    const platform::Image normal = Frame();
    auto whiteIn = [](const platform::Image& f, int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if (f.Pixel(x, y)[0] > 200) n += (x >= x0 && x < x1 && y >= y0 && y < y1) ? 1 : -100000;
        return n;
    };
    // The label's rectangle is pixels 15..165 x 140..180.
    EXPECT_GT(whiteIn(normal, 15, 165, 140, 180), 150);

    label->text = "A much longer level title";
    label->shrinkToFit = true;
    EXPECT_GT(whiteIn(Frame(), 14, 166, 139, 181), 150);  // shrunk, still inside

    label->wrap = true;
    label->text = "Hold, drag and release";
    title.GetComponent<platform::RectTransform>()->Place({0, 0}, {80, 220}, {200, 200});
    EXPECT_GT(whiteIn(Frame(), 39, 141, 109, 211), 150);  // wrapped onto lines within the box
}

TEST_F(UiRenderTest, CanvasGroupFadesAndButtonsTintTheirImage) {
    platform::SceneNode& panel = Add("window", {180, 320}, {360, 640});
    auto* group = panel.AddComponent<platform::CanvasGroup>();
    platform::SceneNode& buttonNode = Add("next", {180, 320}, {200, 100}, &panel);
    auto* image = buttonNode.AddComponent<platform::UIImage>();
    image->color = {1, 1, 1, 1};
    auto* button = buttonNode.AddComponent<platform::UIButton>();
    button->normalColor = {0, 0, 1, 1};
    button->disabledColor = {1, 0, 0, 1};

    const platform::Image first = Frame();
    const uint8_t* p = first.Pixel(90, 160);
    EXPECT_EQ(p[2], 255);
    EXPECT_EQ(p[0], 0);

    group->interactable = false;  // a disabled button shows its disabled tint
    EXPECT_EQ(Frame().Pixel(90, 160)[0], 255);

    group->alpha = 0.5f;
    const platform::Image half = Frame();
    const int background = half.Pixel(1, 1)[0];
    EXPECT_NEAR(half.Pixel(90, 160)[0], (255 + background) / 2, 2);

    group->alpha = 0;
    EXPECT_LT(Frame().Pixel(90, 160)[0], 40);
}

}  // namespace
