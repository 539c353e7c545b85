#include "scene/hud.h"

#include <string>

#include "platform/core/scene.h"
#include "platform/graphics/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_scale_bump.h"
#include "presentation/looks/aspect_placement.h"
#include "presentation/looks/button_feel.h"
#include "presentation/looks/hint_fade.h"
#include "presentation/looks/hint_hand.h"
#include "presentation/windows/coin_window.h"
#include "presentation/windows/complete_window.h"
#include "presentation/windows/game_window.h"
#include "presentation/windows/ui.h"

namespace scene {

namespace {

// Palette of the screens.
const Vec4 kInk{1, 1, 1, 1};
const Vec4 kInkSoft{1, 1, 1, 0.78f};
const Vec4 kInkShadow{0, 0, 0, 0.4f};
const Vec4 kChip{0.04f, 0.06f, 0.12f, 0.62f};
const Vec4 kChipEdge{1, 1, 1, 0.14f};
const Vec4 kPanel{0.09f, 0.12f, 0.21f, 0.97f};
const Vec4 kPanelEdge{1, 1, 1, 0.10f};
const Vec4 kDim{0.02f, 0.03f, 0.07f, 0.5f};
const Vec4 kGreen{0.18f, 0.74f, 0.38f, 1};
const Vec4 kGreenLip{0.08f, 0.44f, 0.22f, 1};
const Vec4 kOrange{0.97f, 0.56f, 0.17f, 1};
const Vec4 kOrangeLip{0.66f, 0.31f, 0.06f, 1};
const Vec4 kQuiet{0.26f, 0.31f, 0.44f, 1};
const Vec4 kQuietLip{0.14f, 0.17f, 0.26f, 1};
const Vec4 kGold{1.0f, 0.82f, 0.28f, 1};

SceneNode& Box(Scene& scene, SceneNode& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneNode& n = scene.CreateNode(name, &parent);
    n.AddComponent<RectTransform>()->Place(anchor, position, size);
    return n;
}

/// A box placed by its centre, whatever the anchor: its scale then grows from the middle.
SceneNode& Centred(Scene& scene, SceneNode& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneNode& n = Box(scene, parent, name, anchor, position, size);
    n.GetComponent<RectTransform>()->pivot = Vec2(0.5f, 0.5f);
    return n;
}

UIImage* Fill(SceneNode& n, Vec4 color, float radius = 0, UIShape shape = UIShape::Rect) {
    auto* image = n.AddComponent<UIImage>();
    image->color = color;
    image->cornerRadius = radius;
    image->shape = shape;
    return image;
}

UIImage* Chip(SceneNode& n, float radius) {
    UIImage* image = Fill(n, kChip, radius);
    image->borderWidth = 3;
    image->borderColor = kChipEdge;
    return image;
}

UILabel* Text(Scene& scene,
              SceneNode& parent,
              const char* name,
              const std::string& text,
              float size,
              bool bold = true) {
    SceneNode& n = scene.CreateNode(name, &parent);
    n.AddComponent<RectTransform>()->Stretch();
    auto* label = n.AddComponent<UILabel>();
    label->text = text;
    label->fontSize = size;
    label->bold = bold;
    label->color = kInk;
    label->shrinkToFit = true;
    label->shadowColor = kInkShadow;
    return label;
}

/// A candy button: a darker lip under a rounded face that swells under the mouse and sinks
/// when pressed. `onClick` is the bound operation; the face's node carries the name.
UIButton* Button(Scene& scene,
                 SceneNode& parent,
                 const char* name,
                 const std::string& caption,
                 Vec2 anchor,
                 Vec2 position,
                 Vec2 size,
                 Vec4 color,
                 Vec4 lip,
                 std::function<void()> onClick) {
    SceneNode& holder =
        Centred(scene, parent, (std::string(name) + "Holder").c_str(), anchor, position, size);
    SceneNode& under = Box(scene, holder, "lip", {0.5f, 0.5f}, {0, -10}, size);
    Fill(under, lip, size.y * 0.5f);
    SceneNode& n = Box(scene, holder, name, {0.5f, 0.5f}, {0, 0}, size);
    UIImage* face = Fill(n, color, size.y * 0.5f);
    face->raycastTarget = true;
    face->borderWidth = 4;
    face->borderColor = Vec4(1, 1, 1, 0.22f);
    auto* button = n.AddComponent<UIButton>();
    button->highlightedColor = Vec4(1.12f, 1.12f, 1.12f, 1);
    button->pressedColor = Vec4(0.82f, 0.82f, 0.82f, 1);
    button->AddListener(std::move(onClick));
    n.AddComponent<ButtonFeel>();
    if (!caption.empty()) {
        SceneNode& text =
            Box(scene, n, "caption", {0.5f, 0.5f}, {0, 2}, size - Vec2(size.y * 0.6f, size.y * 0.35f));
        Text(scene, text, "text", caption, size.y * 0.4f);
    }
    return button;
}

SceneNode& Window(Scene& scene, SceneNode& canvas, const char* name) {
    SceneNode& n = scene.CreateNode(name, &canvas);
    n.AddComponent<RectTransform>()->Stretch();
    return n;
}

/// A window's card: the panel, its title and a line under it.
SceneNode& Card(Scene& scene, SceneNode& window, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneNode& card = Box(scene, window, "card", anchor, position, size);
    UIImage* panel = Fill(card, kPanel, 56);
    panel->borderWidth = 4;
    panel->borderColor = kPanelEdge;
    return card;
}

}  // namespace

Hud BuildHud(Scene& scene, SceneNode& parent) {
    Hud hud;
    SceneNode& root = scene.CreateNode("canvas", &parent);
    auto* canvas = root.AddComponent<Canvas>();
    canvas->matchWidthOrHeight = 0.5f;  // portrait and landscape screens both keep the layout whole
    hud.events = root.AddComponent<UIEventSystem>();

    // In-game window: the level number at the top; the tutorial hint low on the screen, below
    // the rod that holds the ball.
    SceneNode* tutorNode = nullptr;
    {
        SceneNode& w = Window(scene, root, "gameView");
        hud.gameView = w.AddComponent<GameWindow>();
        SceneNode& chip = Box(scene, w, "levelChip", {0.5f, 1}, {0, -40}, {380, 112});
        Chip(chip, 56);
        SceneNode& title = Box(scene, chip, "title", {0.5f, 0.5f}, {0, 2}, {320, 90});
        hud.gameView->label = Text(scene, title, "label", "Level 1", 62);

        SceneNode& tutor = Box(scene, w, "tutor", {0.5f, 0}, {0, 44}, {760, 210});
        tutorNode = &tutor;
        tutor.AddComponent<CanvasGroup>()->blocksRaycasts = true;
        // Beside the table on a landscape screen, under it on a portrait one.
        auto* placement = tutor.AddComponent<AspectPlacement>();
        placement->portrait = {{0.5f, 0}, {0, 44}};
        placement->landscape = {{0, 0}, {36, 36}, 0.8f};
        Chip(tutor, 44);
        // The gesture: a ring where the finger presses and the hand that presses, slides and lifts.
        SceneNode& ring = Centred(scene, tutor, "ring", {0, 0.5f}, {122, 40}, {92, 92});
        UIImage* ringImage = Fill(ring, Vec4(1, 1, 1, 0), 0, UIShape::Circle);
        ringImage->borderWidth = 6;
        ringImage->borderColor = Vec4(1, 1, 1, 0);
        SceneNode& hand = Box(scene, tutor, "hand", {0, 0.5f}, {122, 40}, {118, 118});
        hand.GetComponent<RectTransform>()->pivot = Vec2(0.4f, 0.98f);  // the fingertip, on the ring
        UIImage* handImage = Fill(hand, kInk, 0, UIShape::Hand);
        handImage->borderWidth = 5;
        handImage->borderColor = Vec4(0.05f, 0.07f, 0.12f, 0.9f);
        auto* gesture = tutor.AddComponent<HintHand>();
        gesture->hand = &hand;
        gesture->ring = &ring;
        gesture->sway = 55;  // the hand stays clear of the text
        SceneNode& lines = Box(scene, tutor, "text", {1, 0.5f}, {-44, 0}, {436, 168});
        UILabel* hint = Text(
            scene, lines, "hint", "Hold to stop the ball\nDrag sideways to aim\nRelease to kick", 40, false);
        hint->horizontalAlign = UILabel::HorizontalAlign::Left;
        hint->shadowColor.a = 0;  // on its own dark card; a shadow would only cost
        hud.gameView->tutor = &tutor;
        // Dismisses the hint and the counters: the game window's "next".
        GameWindow* view = hud.gameView;
        UIButton* close = Button(scene,
                                 tutor,
                                 "next",
                                 "",
                                 {1, 1},
                                 {-14, -14},
                                 {56, 56},
                                 Vec4(1, 1, 1, 0.16f),
                                 Vec4(0, 0, 0, 0),
                                 [view] { view->OnNext(); });
        SceneNode& cross = Box(scene, close->Node(), "glyph", {0.5f, 0.5f}, {0, 2}, {56, 56});
        Text(scene, cross, "x", "\xC3\x97", 40)->color = kInkSoft;  // a multiplication sign
        w.SetActive(false);
    }

    // Coin counter, top right; its "update" clip bumps the counter and shows the new total half way.
    {
        SceneNode& w = Window(scene, root, "coinView");
        hud.coinView = w.AddComponent<CoinWindow>();
        SceneNode& chip = Box(scene, w, "counter", {1, 1}, {-36, -96}, {270, 112});
        chip.GetComponent<RectTransform>()->pivot = Vec2(1, 0.5f);
        Chip(chip, 56);
        SceneNode& icon = Centred(scene, chip, "icon", {0, 0.5f}, {58, 0}, {80, 80});
        Fill(icon, kInk, 0, UIShape::Coin);
        SceneNode& amount = Box(scene, chip, "amount", {1, 0.5f}, {-30, 2}, {150, 90});
        UILabel* label = Text(scene, amount, "text", "0", 60);
        label->horizontalAlign = UILabel::HorizontalAlign::Right;
        hud.coinView->coinsAmountLabel = label;
        auto* animator = chip.AddComponent<Animator>();
        animator->AddClip("update", 0.45f);
        CoinWindow* view = hud.coinView;
        animator->AddEvent("update", 0.2f, [view] { view->UpdateLabel(); });
        hud.coinView->animator = animator;
        chip.AddComponent<UIScaleBump>()->amount = 0.22f;
        w.SetActive(false);
    }

    // Reset control, top left: a fresh ball on the same level.
    {
        SceneNode& holder = scene.CreateNode("ui", &root);
        holder.AddComponent<RectTransform>()->Stretch();
        hud.ui = holder.AddComponent<UI>();
        UI* ui = hud.ui;
        UIButton* reset = Button(
            scene, holder, "reset", "", {0, 1}, {36 + 56, -96}, {112, 112}, kChip, Vec4(0, 0, 0, 0), [ui] {
                ui->OnReset();
            });
        UIImage* face = reset->Node().GetComponent<UIImage>();
        face->borderWidth = 3;
        face->borderColor = kChipEdge;
        SceneNode& glyph = Box(scene, reset->Node(), "glyph", {0.5f, 0.5f}, {0, 4}, {112, 112});
        Text(scene, glyph, "arrow", "\xE2\x86\xBB", 72);  // a circular arrow
    }

    // Fail window: a dimmed screen and a card with one button.
    {
        SceneNode& w = Window(scene, root, "failView");
        hud.failView = w.AddComponent<SimpleWindow>();
        Fill(w, kDim)->raycastTarget = true;
        SceneNode& card = Card(scene, w, {0.5f, 0.5f}, {0, 0}, {800, 560});
        card.GetComponent<RectTransform>()->pivot = Vec2(0.5f, 0.5f);
        SceneNode& title = Box(scene, card, "title", {0.5f, 1}, {0, -60}, {680, 130});
        Text(scene, title, "text", "So close!", 96);
        SceneNode& sub = Box(scene, card, "subtitle", {0.5f, 1}, {0, -196}, {680, 70});
        Text(scene, sub, "text", "The ball got away", 46, false)->color = kInkSoft;
        SimpleWindow* view = hud.failView;
        Button(scene,
               card,
               "next",
               "\xE2\x86\xBB  Try again",
               {0.5f, 0},
               {0, 140},
               {540, 156},
               kOrange,
               kOrangeLip,
               [view] { view->OnNext(); });
        w.SetActive(false);
    }

    // Complete window: low on the screen, so the goal and the confetti stay in view; next
    // level, or replay the one just won.
    {
        SceneNode& w = Window(scene, root, "winView");
        hud.winView = w.AddComponent<CompleteWindow>();
        Fill(w, Vec4(kDim.r, kDim.g, kDim.b, 0.22f))->raycastTarget = true;
        SceneNode& card = Card(scene, w, {0.5f, 0}, {0, 70}, {800, 740});
        // On a landscape screen the card stands aside, so the goal stays in view.
        auto* placement = card.AddComponent<AspectPlacement>();
        placement->portrait = {{0.5f, 0}, {0, 70}};
        placement->landscape = {{1, 0.5f}, {-70, -40}, 0.9f};
        SceneNode& stars = Box(scene, card, "stars", {0.5f, 1}, {0, -36}, {420, 110});
        UILabel* starText = Text(scene, stars, "text", "\xE2\x98\x85 \xE2\x98\x85 \xE2\x98\x85", 92);
        starText->color = kGold;
        SceneNode& title = Box(scene, card, "title", {0.5f, 1}, {0, -150}, {700, 150});
        UILabel* titleText = Text(scene, title, "text", "Goal!", 128);
        titleText->outlineColor = Vec4(0.02f, 0.03f, 0.08f, 0.5f);
        titleText->outlineWidth = 4;
        SceneNode& sub = Box(scene, card, "subtitle", {0.5f, 1}, {0, -300}, {680, 64});
        Text(scene, sub, "text", "Level complete", 46, false)->color = kInkSoft;
        CompleteWindow* view = hud.winView;
        Button(scene, card, "next", "Next level", {0.5f, 0}, {0, 270}, {560, 156}, kGreen, kGreenLip, [view] {
            view->OnNext();
        });
        Button(scene, card, "restart", "Replay", {0.5f, 0}, {0, 108}, {400, 124}, kQuiet, kQuietLip, [view] {
            view->OnRestart();
        });
        w.SetActive(false);
    }

    // The hint steps aside while the finger works and under the end-of-level windows.
    auto* fade = tutorNode->AddComponent<HintFade>();
    fade->coveringWindows = {&hud.failView->Node(), &hud.winView->Node()};
    return hud;
}

}  // namespace scene
