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
#include "presentation/windows/coin_window.h"
#include "presentation/windows/complete_window.h"
#include "presentation/windows/game_window.h"
#include "presentation/windows/ui.h"

namespace scene {

namespace {

// Palette of the screens.
const Vec4 kInk{1, 1, 1, 1};
const Vec4 kInkShadow{0, 0, 0, 0.45f};
const Vec4 kPanel{0.09f, 0.12f, 0.2f, 0.94f};
const Vec4 kDim{0.02f, 0.03f, 0.06f, 0.55f};
const Vec4 kAccent{0.16f, 0.72f, 0.38f, 1};
const Vec4 kWarm{0.96f, 0.55f, 0.16f, 1};
const Vec4 kChip{0.05f, 0.07f, 0.12f, 0.55f};
const Vec4 kGold{1.0f, 0.8f, 0.22f, 1};

SceneNode& Box(Scene& scene, SceneNode& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneNode& n = scene.CreateNode(name, &parent);
    n.AddComponent<RectTransform>()->Place(anchor, position, size);
    return n;
}

UIImage* Fill(SceneNode& n, Vec4 color, float radius = 0, UIShape shape = UIShape::Rect) {
    auto* image = n.AddComponent<UIImage>();
    image->color = color;
    image->cornerRadius = radius;
    image->shape = shape;
    return image;
}

UILabel* Text(Scene& scene, SceneNode& parent, const char* name, const std::string& text, float size, bool bold = true) {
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

/// A rounded, tinted button with a caption; `onClick` is the bound operation.
UIButton* Button(Scene& scene, SceneNode& parent, const char* name, const std::string& caption, Vec2 anchor,
                 Vec2 position, Vec2 size, Vec4 color, std::function<void()> onClick) {
    SceneNode& n = Box(scene, parent, name, anchor, position, size);
    UIImage* face = Fill(n, color, size.y * 0.5f);
    face->raycastTarget = true;
    auto* button = n.AddComponent<UIButton>();
    button->AddListener(std::move(onClick));
    if (!caption.empty()) Text(scene, n, "caption", caption, size.y * 0.42f);
    return button;
}

SceneNode& Window(Scene& scene, SceneNode& canvas, const char* name) {
    SceneNode& n = scene.CreateNode(name, &canvas);
    n.AddComponent<RectTransform>()->Stretch();
    return n;
}

}  // namespace

Hud BuildHud(Scene& scene, SceneNode& parent) {
    Hud hud;
    SceneNode& root = scene.CreateNode("canvas", &parent);
    auto* canvas = root.AddComponent<Canvas>();
    canvas->matchWidthOrHeight = 0.5f;  // portrait and landscape screens both keep the layout whole
    hud.events = root.AddComponent<UIEventSystem>();

    // In-game window: the level number at the top, the tutorial hint low on the screen.
    {
        SceneNode& w = Window(scene, root, "gameView");
        hud.gameView = w.AddComponent<GameWindow>();
        SceneNode& chip = Box(scene, w, "levelChip", {0.5f, 1}, {0, -70}, {420, 110});
        Fill(chip, kChip, 55);
        hud.gameView->label = Text(scene, chip, "label", "Level 1", 64);

        SceneNode& tutor = Box(scene, w, "tutor", {0.5f, 0}, {0, 330}, {900, 300});
        Fill(tutor, kChip, 40);
        SceneNode& lines = Box(scene, tutor, "text", {0.5f, 0.5f}, {-70, 20}, {700, 220});
        UILabel* hint = Text(scene, lines, "hint", "Hold to stop the ball\nDrag sideways to aim\nRelease to kick", 54, false);
        hint->wrap = true;
        SceneNode& hand = Box(scene, tutor, "hand", {1, 0.5f}, {-120, 0}, {150, 150});
        Fill(hand, kInk, 0, UIShape::Hand);
        hand.AddComponent<Animator>();  // the renderer sways the hand along the drag
        hud.gameView->tutor = &tutor;
        GameWindow* view = hud.gameView;
        Button(scene, tutor, "next", "", {1, 1}, {-20, -20}, {90, 90}, Vec4(1, 1, 1, 0.18f), [view] { view->OnNext(); });
        w.SetActive(false);
    }

    // Coin counter, top right; its "update" clip bumps the counter and shows the new total half way.
    {
        SceneNode& w = Window(scene, root, "coinView");
        hud.coinView = w.AddComponent<CoinWindow>();
        SceneNode& chip = Box(scene, w, "counter", {1, 1}, {-40, -70}, {300, 110});
        chip.GetComponent<RectTransform>()->pivot = Vec2(1, 0.5f);
        Fill(chip, kChip, 55);
        SceneNode& icon = Box(scene, chip, "icon", {0, 0.5f}, {60, 0}, {84, 84});
        Fill(icon, kGold, 0, UIShape::Coin);
        SceneNode& amount = Box(scene, chip, "amount", {0.5f, 0.5f}, {40, 0}, {190, 100});
        UILabel* label = Text(scene, amount, "text", "0", 64);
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
        UIButton* reset = Button(scene, holder, "reset", "", {0, 1}, {40, -70}, {110, 110}, kChip, [ui] { ui->OnReset(); });
        reset->Node().GetComponent<RectTransform>()->pivot = Vec2(0, 0.5f);
        SceneNode& glyph = Box(scene, reset->Node(), "glyph", {0.5f, 0.5f}, {0, 4}, {110, 110});
        Text(scene, glyph, "arrow", "\xE2\x86\xBB", 78);  // a circular arrow
    }

    // Fail window: a dimmed screen and a card with one button.
    {
        SceneNode& w = Window(scene, root, "failView");
        hud.failView = w.AddComponent<SimpleWindow>();
        Fill(w, kDim)->raycastTarget = true;
        SceneNode& card = Box(scene, w, "card", {0.5f, 0.5f}, {0, 0}, {820, 560});
        Fill(card, kPanel, 48);
        SceneNode& title = Box(scene, card, "title", {0.5f, 1}, {0, -120}, {700, 130});
        Text(scene, title, "text", "So close!", 96);
        SceneNode& sub = Box(scene, card, "subtitle", {0.5f, 1}, {0, -240}, {700, 80});
        Text(scene, sub, "text", "The ball was lost", 50, false)->color = Vec4(1, 1, 1, 0.75f);
        SimpleWindow* view = hud.failView;
        Button(scene, card, "next", "Try again", {0.5f, 0}, {0, 120}, {520, 150}, kWarm, [view] { view->OnNext(); });
        w.SetActive(false);
    }

    // Complete window: next level, or replay the one just won.
    {
        SceneNode& w = Window(scene, root, "winView");
        hud.winView = w.AddComponent<CompleteWindow>();
        Fill(w, kDim)->raycastTarget = true;
        SceneNode& card = Box(scene, w, "card", {0.5f, 0.5f}, {0, -60}, {820, 640});
        Fill(card, kPanel, 48);
        SceneNode& title = Box(scene, card, "title", {0.5f, 1}, {0, -120}, {740, 140});
        Text(scene, title, "text", "Goal!", 120);
        SceneNode& sub = Box(scene, card, "subtitle", {0.5f, 1}, {0, -250}, {700, 80});
        Text(scene, sub, "text", "Level complete", 54, false)->color = Vec4(1, 1, 1, 0.8f);
        CompleteWindow* view = hud.winView;
        Button(scene, card, "next", "Next level", {0.5f, 0}, {0, 250}, {560, 150}, kAccent, [view] { view->OnNext(); });
        Button(scene, card, "restart", "Replay", {0.5f, 0}, {0, 90}, {360, 110}, Vec4(1, 1, 1, 0.16f),
               [view] { view->OnRestart(); });
        w.SetActive(false);
    }
    return hud;
}

}  // namespace scene
