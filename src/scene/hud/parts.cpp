/*
 * Builds the nodes, images, labels and buttons that the HUD screens are assembled from. Each
 * helper creates or decorates scene nodes and hands back the node or component, so the caller can
 * go on adjusting it. The helpers stack: Box creates a placed node, Fill paints it, Text puts a
 * label in it, and Button combines them into a holder with a lip and a face under it. Guard later
 * relies on that nesting, since it reaches the holder through the button's parent. Nothing is kept
 * here between calls, and sibling nodes are added back to front.
 */
#include "scene/hud/parts.h"

#include <utility>

#include "flow/windows/ui.h"
#include "match/presentation/looks/button_feel.h"
#include "match/presentation/looks/covered_control.h"
#include "match/presentation/looks/disabled_look.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"

namespace scene::hud_parts {

// The RectTransform is added here, so callers can fetch it from the returned node without a check,
// as Centred and Card do.
platform::SceneNode& Box(platform::Scene& scene,
                         platform::SceneNode& parent,
                         const char* name,
                         platform::Vec2 anchor,
                         platform::Vec2 position,
                         platform::Vec2 size) {
    platform::SceneNode& n = scene.CreateNode(name, &parent);
    n.AddComponent<platform::RectTransform>()->Place(anchor, position, size);
    return n;
}

platform::SceneNode& Centred(platform::Scene& scene,
                             platform::SceneNode& parent,
                             const char* name,
                             platform::Vec2 anchor,
                             platform::Vec2 position,
                             platform::Vec2 size) {
    platform::SceneNode& n = Box(scene, parent, name, anchor, position, size);
    // Set after Box has placed the node, so this pivot is the one that stays.
    n.GetComponent<platform::RectTransform>()->pivot = platform::Vec2(0.5f, 0.5f);
    return n;
}

// The returned image is the node's own component. Chip, Button and Dim use the pointer to add a
// border or make the image take presses.
platform::UIImage* Fill(platform::SceneNode& n, platform::Vec4 color, float radius, platform::UIShape shape) {
    auto* image = n.AddComponent<platform::UIImage>();
    image->color = color;
    image->cornerRadius = radius;
    image->shape = shape;
    return image;
}

platform::UIImage* Chip(platform::SceneNode& n, float radius) {
    platform::UIImage* image = Fill(n, kChip, radius);
    image->borderWidth = 3;
    image->borderColor = kChipEdge;
    return image;
}

platform::UILabel* Text(platform::Scene& scene,
                        platform::SceneNode& parent,
                        const char* name,
                        const std::string& text,
                        float size,
                        bool bold) {
    platform::SceneNode& n = scene.CreateNode(name, &parent);
    // The label has no size of its own: it stretches over its parent, so the parent's box decides
    // how much room the words get before shrinkToFit reduces them.
    n.AddComponent<platform::RectTransform>()->Stretch();
    auto* label = n.AddComponent<platform::UILabel>();
    label->text = text;
    label->fontSize = size;
    label->bold = bold;
    label->color = kInk;
    label->shrinkToFit = true;
    label->shadowColor = kInkShadow;
    return label;
}

// The result is three levels deep: a holder at the requested place, the lip and the face side by
// side inside it, and the caption and hit area inside the face. The returned button sits on the
// face, so code that moves, hides or dims the whole control must use its node's parent.
platform::UIButton* Button(platform::Scene& scene,
                           platform::SceneNode& parent,
                           const char* name,
                           const std::string& caption,
                           platform::Vec2 anchor,
                           platform::Vec2 position,
                           platform::Vec2 size,
                           platform::Vec4 color,
                           platform::Vec4 lip,
                           std::function<void()> onClick,
                           platform::UILabel** label) {
    platform::SceneNode& holder =
        Centred(scene, parent, (std::string(name) + "Holder").c_str(), anchor, position, size);
    // Made before the face so that it lies behind it. It has the face's size but sits 10 lower,
    // which leaves a strip showing along the bottom edge.
    platform::SceneNode& under = Box(scene, holder, "lip", {0.5f, 0.5f}, {0, -10}, size);
    Fill(under, lip, size.y * 0.5f);
    platform::SceneNode& n = Box(scene, holder, name, {0.5f, 0.5f}, {0, 0}, size);
    // Half the height as radius gives fully round ends: 75 for a face 150 high, and a circle when
    // width and height are equal.
    platform::UIImage* face = Fill(n, color, size.y * 0.5f);
    face->raycastTarget = true;
    face->borderWidth = 4;
    face->borderColor = platform::Vec4(1, 1, 1, 0.22f);
    auto* button = n.AddComponent<platform::UIButton>();
    button->highlightedColor = platform::Vec4(1.12f, 1.12f, 1.12f, 1);
    button->pressedColor = platform::Vec4(0.82f, 0.82f, 0.82f, 1);
    button->AddListener(std::move(onClick));
    // Added to the face's node, not the holder: a change to that node's transform carries the
    // caption and hit area along, while the lip is a sibling and stays put.
    n.AddComponent<ButtonFeel>();
    auto* look = n.AddComponent<DisabledLook>();
    look->button = button;
    look->face = face;
    look->lip = under.GetComponent<platform::UIImage>();
    // The maximum is taken per axis, so only the short side grows: a 480 by 136 face gets a 480 by
    // 140 area, a 128 chip gets 140 by 140, and a 560 by 150 face gets none.
    if (size.x < kMinHit || size.y < kMinHit) HitArea(scene, n, glm::max(size, platform::Vec2(kMinHit)));
    if (!caption.empty()) {
        // The caption keeps clear of the round ends: on a 560 by 150 button its box is 470 by 97.5
        // and the font size is 60.
        platform::SceneNode& text = Box(
            scene, n, "caption", {0.5f, 0.5f}, {0, 2}, size - platform::Vec2(size.y * 0.6f, size.y * 0.35f));
        platform::UILabel* made = Text(scene, text, "text", caption, size.y * 0.4f);
        look->caption = made;
        // Written only when there is a caption. With an empty one the caller's pointer is left as
        // it was, so it should start out null.
        if (label) *label = made;
    }
    return button;
}

platform::SceneNode& HitArea(platform::Scene& scene, platform::SceneNode& button, platform::Vec2 size) {
    // Draws nothing; a press on it presses the button it sits in.
    platform::SceneNode& hit = Centred(scene, button, "hitArea", {0.5f, 0.5f}, {0, 0}, size);
    hit.AddComponent<NonDrawingGraphic>();
    return hit;
}

platform::UIButton* ChipButton(platform::Scene& scene,
                               platform::SceneNode& parent,
                               const char* name,
                               platform::Vec2 anchor,
                               platform::Vec2 position,
                               std::function<void()> onClick) {
    // The lip is fully transparent but still exists, so a chip has the same holder, lip and face
    // nesting as other buttons and Guard works on it unchanged.
    platform::UIButton* button = Button(scene,
                                        parent,
                                        name,
                                        "",
                                        anchor,
                                        position,
                                        {kChipSize, kChipSize},
                                        kChip,
                                        platform::Vec4(0, 0, 0, 0),
                                        std::move(onClick));
    // Dark already: a chip stands down by dimming under its guard instead.
    button->Node().GetComponent<DisabledLook>()->SetEnabled(false);
    // Replaces the wider, brighter border Button has just set with the same edge Chip draws.
    platform::UIImage* face = button->Node().GetComponent<platform::UIImage>();
    face->borderWidth = 3;
    face->borderColor = kChipEdge;
    return button;
}

platform::UIButton* CloseButton(platform::Scene& scene,
                                platform::SceneNode& parent,
                                platform::Vec2 position,
                                float size,
                                float glyphSize,
                                std::function<void()> onClick) {
    platform::UIButton* close = Button(scene,
                                       parent,
                                       "close",
                                       "",
                                       {1, 1},
                                       position,
                                       {size, size},
                                       platform::Vec4(1, 1, 1, 0.16f),
                                       platform::Vec4(0, 0, 0, 0),
                                       std::move(onClick));
    // The cross is added by hand because the caption passed above is empty; that way it gets its
    // own size and softer colour instead of Button's caption settings.
    platform::SceneNode& cross = Box(scene, close->Node(), "glyph", {0.5f, 0.5f}, {0, 2}, {size, size});
    Text(scene, cross, "x", "\xC3\x97", glyphSize)->color = kInkSoft;  // a multiplication sign
    return close;
}

// Expects a button made by Button or ChipButton. For one placed straight in a card, the parent
// would be the card, and the group would cover all of it. The guard has no windows yet: LinkHud
// fills in coveringWindows once the screens exist.
CoveredControl* Guard(platform::UIButton& button) {
    // On the holder, so the lip dims with the face.
    platform::SceneNode* control = button.Node().Parent();
    control->AddComponent<platform::CanvasGroup>();
    auto* guard = control->AddComponent<CoveredControl>();
    guard->button = &button;
    return guard;
}

platform::SceneNode& WindowNode(platform::Scene& scene, platform::SceneNode& canvas, const char* name) {
    platform::SceneNode& n = scene.CreateNode(name, &canvas);
    n.AddComponent<platform::RectTransform>()->Stretch();
    return n;
}

platform::SceneNode& MenuScreenNode(platform::Scene& scene, platform::SceneNode& canvas, const char* name) {
    platform::SceneNode& w = WindowNode(scene, canvas, name);
    // Added before anything else in the window, so a card created afterwards lies over the dimming
    // and receives its own presses.
    Dim(scene, w, kMenuDim);
    return w;
}

platform::UIImage* Dim(platform::Scene& scene, platform::SceneNode& window, platform::Vec4 color) {
    platform::SceneNode& n = scene.CreateNode("dim", &window);
    // Fitted to the screen, not stretched over the window like the other full-size nodes, so it
    // does not depend on the window's own bounds.
    n.AddComponent<platform::RectTransform>()->fit = platform::RectTransform::Fit::Screen;
    platform::UIImage* image = Fill(n, color);
    image->raycastTarget = true;
    return image;
}

platform::SceneNode& SafeArea(platform::Scene& scene, platform::SceneNode& canvas) {
    platform::SceneNode& n = scene.CreateNode("safeArea", &canvas);
    n.AddComponent<platform::RectTransform>()->fit = platform::RectTransform::Fit::SafeArea;
    return n;
}

platform::SceneNode& Card(platform::Scene& scene,
                          platform::SceneNode& window,
                          platform::Vec2 anchor,
                          platform::Vec2 position,
                          platform::Vec2 size) {
    platform::SceneNode& card = Box(scene, window, "card", anchor, position, size);
    card.GetComponent<platform::RectTransform>()->keepInside = true;
    platform::UIImage* panel = Fill(card, kPanel, 56);
    panel->borderWidth = 4;
    panel->borderColor = kPanelEdge;
    return card;
}

platform::SceneNode& TitledCard(platform::Scene& scene,
                                platform::SceneNode& window,
                                platform::Vec2 anchor,
                                platform::Vec2 position,
                                platform::Vec2 size,
                                const char* title) {
    platform::SceneNode& card = Card(scene, window, anchor, position, size);
    // The title's box is 120 narrower than the card, so an 800 wide card leaves it 680, and a
    // longer title shrinks to fit.
    platform::SceneNode& t = Box(scene, card, "title", {0.5f, 1}, {0, -50}, {size.x - 120, 120});
    Text(scene, t, "text", title, 88);
    return card;
}

}  // namespace scene::hud_parts
