/*
 * Lays out the shop, pause and settings screens and the gear button under a canvas from a few
 * helpers: Box places a node, Fill paints it, Text labels it, and Button stacks them into a
 * pressable control. Each screen builder adds its window component, gives it the labels and nodes
 * it works on, and connects buttons through listeners that capture the component as a plain
 * pointer, so it must outlive them. The dimmed views are left inactive. Pause has to be built
 * before settings if the two are to be linked, and the gear button needs the settings window.
 */
#include "scene/menu_screens.h"

#include <functional>
#include <string>

#include "foundation/utils/version.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "presentation/looks/button_feel.h"
#include "presentation/windows/pause_window.h"
#include "presentation/windows/settings_window.h"
#include "presentation/windows/shop_window.h"

namespace scene {

namespace {

// The screens' palette, as the in-game windows use it.
const Vec4 kInk{1, 1, 1, 1};
const Vec4 kInkSoft{1, 1, 1, 0.78f};
const Vec4 kInkShadow{0, 0, 0, 0.4f};
const Vec4 kChip{0.04f, 0.06f, 0.12f, 0.62f};
const Vec4 kChipEdge{1, 1, 1, 0.14f};
const Vec4 kPanel{0.09f, 0.12f, 0.21f, 0.97f};
const Vec4 kPanelEdge{1, 1, 1, 0.10f};
const Vec4 kDim{0.02f, 0.03f, 0.07f, 0.6f};
const Vec4 kGreen{0.18f, 0.74f, 0.38f, 1};
const Vec4 kGreenLip{0.08f, 0.44f, 0.22f, 1};
const Vec4 kOrange{0.97f, 0.56f, 0.17f, 1};
const Vec4 kOrangeLip{0.66f, 0.31f, 0.06f, 1};
const Vec4 kQuiet{0.26f, 0.31f, 0.44f, 1};
const Vec4 kQuietLip{0.14f, 0.17f, 0.26f, 1};
const Vec4 kBlue{0.22f, 0.49f, 0.93f, 1};
const Vec4 kBlueLip{0.11f, 0.27f, 0.58f, 1};
const Vec4 kGold{1.0f, 0.82f, 0.28f, 1};

SceneNode& Box(Scene& scene, SceneNode& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneNode& n = scene.CreateNode(name, &parent);
    n.AddComponent<RectTransform>()->Place(anchor, position, size);
    return n;
}

// Moves the pivot to the middle, so position names the centre whatever the anchor is.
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

// Fills the parent, so the parent's box sets the text area. The size is an upper limit, since
// shrinkToFit lets long text go smaller.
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

/// A candy button like the windows' own; returns the button, its caption label in `caption`.
UIButton* Button(Scene& scene,
                 SceneNode& parent,
                 const char* name,
                 const std::string& text,
                 Vec2 anchor,
                 Vec2 position,
                 Vec2 size,
                 Vec4 color,
                 Vec4 lip,
                 std::function<void()> onClick,
                 UILabel** caption = nullptr) {
    SceneNode& holder =
        Centred(scene, parent, (std::string(name) + "Holder").c_str(), anchor, position, size);
    // Same size as the face but 10 units lower, so a strip of it shows along the bottom. It hangs
    // from the holder, not from the face that carries ButtonFeel.
    SceneNode& under = Box(scene, holder, "lip", {0.5f, 0.5f}, {0, -10}, size);
    Fill(under, lip, size.y * 0.5f);
    SceneNode& n = Box(scene, holder, name, {0.5f, 0.5f}, {0, 0}, size);
    // Half the height as radius rounds the ends fully: 75 for a 150 high button, and a circle when
    // width and height are equal.
    UIImage* face = Fill(n, color, size.y * 0.5f);
    face->raycastTarget = true;
    face->borderWidth = 4;
    face->borderColor = Vec4(1, 1, 1, 0.22f);
    auto* button = n.AddComponent<UIButton>();
    button->highlightedColor = Vec4(1.12f, 1.12f, 1.12f, 1);
    button->pressedColor = Vec4(0.82f, 0.82f, 0.82f, 1);
    button->AddListener(std::move(onClick));
    n.AddComponent<ButtonFeel>();
    // The caption stays clear of the rounded ends: a 560 by 150 button gets a 470 by 97.5 box and
    // text of size 60.
    SceneNode& textBox =
        Box(scene, n, "caption", {0.5f, 0.5f}, {0, 2}, size - Vec2(size.y * 0.6f, size.y * 0.35f));
    UILabel* label = Text(scene, textBox, "text", text, size.y * 0.4f);
    if (caption) *caption = label;
    return button;
}

/// A round chip button with a glyph, like the reset control.
UIButton* RoundButton(Scene& scene,
                      SceneNode& parent,
                      const char* name,
                      const char* glyph,
                      Vec2 anchor,
                      Vec2 position,
                      std::function<void()> onClick) {
    // An empty caption and a transparent lip reduce Button to its face, here a circle of radius
    // 56. The glyph gets its own box because Button's caption would be limited to a width of 44.8
    // at size 44.8, too small for a glyph of 64.
    UIButton* b = Button(
        scene, parent, name, "", anchor, position, {112, 112}, kChip, Vec4(0, 0, 0, 0), std::move(onClick));
    UIImage* face = b->Node().GetComponent<UIImage>();
    face->borderWidth = 3;
    face->borderColor = kChipEdge;
    SceneNode& g = Box(scene, b->Node(), "glyph", {0.5f, 0.5f}, {0, 2}, {112, 112});
    Text(scene, g, "glyph", glyph, 64);
    return b;
}

/// A full-screen window that dims the game and takes every press that misses its card.
SceneNode& Screen(Scene& scene, SceneNode& canvas, const char* name) {
    SceneNode& w = scene.CreateNode(name, &canvas);
    w.AddComponent<RectTransform>()->Stretch();
    Fill(w, kDim)->raycastTarget = true;
    return w;
}

SceneNode& Card(Scene& scene, SceneNode& window, Vec2 anchor, Vec2 position, Vec2 size, const char* title) {
    SceneNode& card = Box(scene, window, "card", anchor, position, size);
    // The pivot's height follows the anchor: 0 places the card by its lower edge, as the shop
    // does, and 0.5 by its centre, as pause and settings do.
    card.GetComponent<RectTransform>()->pivot = Vec2(0.5f, anchor.y);
    UIImage* panel = Fill(card, kPanel, 56);
    panel->borderWidth = 4;
    panel->borderColor = kPanelEdge;
    SceneNode& t = Box(scene, card, "title", {0.5f, 1}, {0, -50}, {size.x - 120, 120});
    Text(scene, t, "text", title, 88);
    return card;
}

// Looks through the canvas's direct children by name and creates the layer only if it is missing,
// so the shop opener and the gear share one layer whichever is built first.
SceneNode& MenuButtons(Scene& scene, SceneNode& canvas) {
    for (int i = 0; i < canvas.ChildCount(); ++i)
        if (canvas.GetChild(i)->Name() == "menuButtons") return *canvas.GetChild(i);
    SceneNode& holder = scene.CreateNode("menuButtons", &canvas);
    holder.AddComponent<RectTransform>()->Stretch();
    return holder;
}

}  // namespace

ShopWindow* BuildShopScreen(Scene& scene, SceneNode& canvas) {
    // The window component lives on this node, apart from the view, so switching shopView off does
    // not switch the component off.
    SceneNode& control = scene.CreateNode("shop", &canvas);
    control.AddComponent<RectTransform>()->Stretch();
    auto* shop = control.AddComponent<ShopWindow>();

    // The opener under the coin counter.
    SceneNode& buttons = MenuButtons(scene, canvas);
    // A centre 36 + 135 from the right leaves the 270 wide button a margin of 36; its height of
    // 100 spans 174 to 274 below the top.
    Button(scene,
           buttons,
           "shop",
           "\xE2\x9A\xA1 Kick power",
           {1, 1},
           {-36 - 135, -224},
           {270, 100},
           kBlue,
           kBlueLip,
           [shop] { shop->OnOpen(); });

    SceneNode& w = Screen(scene, canvas, "shopView");
    // Starts at the window's own hiddenY, measured to the card's lower edge, so layout and window
    // share one value for the hidden place.
    SceneNode& card = Card(scene, w, {0.5f, 0}, {0, shop->hiddenY}, {860, 760}, "Kick power");
    SceneNode& sub = Box(scene, card, "subtitle", {0.5f, 1}, {0, -170}, {700, 60});
    Text(scene, sub, "text", "Stronger kicks: a faster ball", 42, false)->color = kInkSoft;
    SceneNode& level = Box(scene, card, "level", {0.5f, 1}, {0, -250}, {700, 90});
    shop->levelLabel = Text(scene, level, "text", "Level 1 of 1", 64);
    shop->levelLabel->color = kGold;
    SceneNode& price = Box(scene, card, "price", {0.5f, 1}, {0, -350}, {700, 64});
    shop->priceLabel = Text(scene, price, "text", "", 46, false);
    SceneNode& coins = Box(scene, card, "coins", {0.5f, 1}, {30, -420}, {560, 64});
    shop->coinsLabel = Text(scene, coins, "text", "", 46, false);
    shop->coinsLabel->color = kInkSoft;
    // Level with the coins line: 420 down plus half of its 64 height gives 452. The line itself
    // sits 30 right of the middle, which leaves room for the icon.
    SceneNode& icon = Centred(scene, card, "coinIcon", {0.5f, 1}, {-150, -452}, {52, 52});
    Fill(icon, kInk, 0, UIShape::Coin);
    UILabel* buyText = nullptr;
    shop->buyButton = Button(
        scene,
        card,
        "buy",
        "Buy",
        {0.5f, 0},
        {0, 130},
        {560, 150},
        kGreen,
        kGreenLip,
        [shop] { shop->OnBuy(); },
        &buyText);
    shop->buyLabel = buyText;
    // A plain disc of radius 40 with a transparent lip. The cross is a separate text, since a
    // caption would come out at size 32 instead of 56.
    UIButton* close = Button(scene,
                             card,
                             "close",
                             "",
                             {1, 1},
                             {-70, -70},
                             {80, 80},
                             Vec4(1, 1, 1, 0.16f),
                             Vec4(0, 0, 0, 0),
                             [shop] { shop->OnClose(); });
    SceneNode& cross = Box(scene, close->Node(), "glyph", {0.5f, 0.5f}, {0, 2}, {80, 80});
    Text(scene, cross, "x", "\xC3\x97", 56)->color = kInkSoft;
    shop->screen = &w;
    shop->card = &card;
    w.SetActive(false);
    return shop;
}

PauseWindow* BuildPauseScreen(Scene& scene, SceneNode& canvas) {
    SceneNode& control = scene.CreateNode("pause", &canvas);
    control.AddComponent<RectTransform>()->Stretch();
    auto* pause = control.AddComponent<PauseWindow>();

    SceneNode& w = Screen(scene, canvas, "pauseView");
    SceneNode& card = Card(scene, w, {0.5f, 0.5f}, {0, 0}, {800, 820}, "Paused");
    // Positions are centres measured from the card's top: 290 with a height of 150 ends at 365,
    // and the next button, 130 high at 480, starts at 415, a gap of 50.
    Button(scene, card, "resume", "Resume", {0.5f, 1}, {0, -290}, {560, 150}, kGreen, kGreenLip, [pause] {
        pause->OnResume();
    });
    Button(scene, card, "settings", "Settings", {0.5f, 1}, {0, -480}, {480, 130}, kQuiet, kQuietLip, [pause] {
        pause->OnSettings();
    });
    Button(scene, card, "quit", "Quit", {0.5f, 1}, {0, -650}, {480, 130}, kOrange, kOrangeLip, [pause] {
        pause->OnQuit();
    });
    pause->panel = &w;
    w.SetActive(false);
    return pause;
}

SettingsWindow* BuildSettingsScreen(Scene& scene, SceneNode& canvas, PauseWindow* pause) {
    SceneNode& w = Screen(scene, canvas, "settingsView");
    // Here the component sits on the view itself, so it goes inactive together with the view; the
    // gear and the pause window reach it through their pointers.
    auto* settings = w.AddComponent<SettingsWindow>();
    settings->version = GameVersion();
    settings->pause = pause;
    // The link runs both ways. A null pause is allowed and leaves the settings window without a
    // partner.
    if (pause) pause->settings = settings;
    SceneNode& card = Card(scene, w, {0.5f, 0.5f}, {0, 0}, {860, 1000}, "Settings");
    // One variable serves three buttons: each Button call overwrites it, so it has to be stored in
    // the window before the next call.
    UILabel* label = nullptr;
    // The three rows are 130 high and 160 apart, which leaves gaps of 30.
    Button(
        scene,
        card,
        "music",
        "Music: on",
        {0.5f, 1},
        {0, -240},
        {640, 130},
        kQuiet,
        kQuietLip,
        [settings] { settings->OnMusic(); },
        &label);
    settings->musicLabel = label;
    Button(
        scene,
        card,
        "fx",
        "Sounds: on",
        {0.5f, 1},
        {0, -400},
        {640, 130},
        kQuiet,
        kQuietLip,
        [settings] { settings->OnFx(); },
        &label);
    settings->fxLabel = label;
    Button(
        scene,
        card,
        "controls",
        "Drag: same way",
        {0.5f, 1},
        {0, -560},
        {640, 130},
        kQuiet,
        kQuietLip,
        [settings] { settings->OnControls(); },
        &label);
    settings->controlsLabel = label;
    SceneNode& note = Box(scene, card, "controlsNote", {0.5f, 1}, {0, -655}, {700, 56});
    settings->controlsNote = Text(scene, note, "text", "", 38, false);
    settings->controlsNote->color = kInkSoft;
    // Measured from the card's lower edge, the button covers 105 to 245, which leaves the strip
    // beneath it for the version line.
    Button(scene, card, "back", "Back", {0.5f, 0}, {0, 175}, {480, 140}, kGreen, kGreenLip, [settings] {
        settings->OnBack();
    });
    SceneNode& version = Box(scene, card, "version", {0.5f, 0}, {0, 36}, {600, 50});
    settings->versionLabel = Text(scene, version, "text", "", 34, false);
    settings->versionLabel->color = kInkSoft;
    w.SetActive(false);
    return settings;
}

void BuildGearButton(Scene& scene, SceneNode& canvas, SettingsWindow* settings) {
    // The listener uses settings on a press, so it must point at a window that outlives the
    // button. The centre at 36 + 56 leaves a margin of 36 on the left, and -224 puts the gear
    // level with the shop opener.
    SceneNode& buttons = MenuButtons(scene, canvas);
    RoundButton(
        scene, buttons, "gear", "\xE2\x9A\x99", {0, 1}, {36 + 56, -224}, [settings] { settings->Open(); });
}

}  // namespace scene
