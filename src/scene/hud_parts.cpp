/*
 * Makes the nodes that the HUD's screens are assembled from. Box is the base: it creates a child
 * and places its rectangle, and the cards, buttons and captions are boxes with a Fill or a Text
 * added. Button builds a holder with a lip and a face inside, and ChipButton, CloseButton and
 * Guard rely on that structure. Nodes belong to the scene's tree, so callers get plain references
 * and pointers to keep or adjust.
 */
#include "scene/hud_parts.h"

#include <utility>

#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "presentation/looks/button_feel.h"
#include "presentation/looks/covered_control.h"

namespace scene::hud_parts {

SceneNode& Box(Scene& scene, SceneNode& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneNode& n = scene.CreateNode(name, &parent);
    n.AddComponent<RectTransform>()->Place(anchor, position, size);
    return n;
}

SceneNode& Centred(Scene& scene, SceneNode& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneNode& n = Box(scene, parent, name, anchor, position, size);
    // With the pivot in the middle, the position given to Place now means the box's centre, not a
    // point that depends on the anchor.
    n.GetComponent<RectTransform>()->pivot = Vec2(0.5f, 0.5f);
    return n;
}

UIImage* Fill(SceneNode& n, Vec4 color, float radius, UIShape shape) {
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

// The label stretches over its parent, so the parent's box sets the room for the text, and
// shrinkToFit works against that size. Callers who want a margin or an offset make a Box first.
UILabel* Text(Scene& scene, SceneNode& parent, const char* name, const std::string& text, float size, bool bold) {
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

UIButton* Button(Scene& scene,
                 SceneNode& parent,
                 const char* name,
                 const std::string& caption,
                 Vec2 anchor,
                 Vec2 position,
                 Vec2 size,
                 Vec4 color,
                 Vec4 lip,
                 std::function<void()> onClick,
                 UILabel** label) {
    // The holder carries the position, and the lip and face are both centred in it, so the pair
    // moves as one. The name goes to the face, and the holder gets it with a suffix.
    SceneNode& holder =
        Centred(scene, parent, (std::string(name) + "Holder").c_str(), anchor, position, size);
    // Made before the face so that it lies beneath, and 10 lower so that its bottom edge shows.
    SceneNode& under = Box(scene, holder, "lip", {0.5f, 0.5f}, {0, -10}, size);
    Fill(under, lip, size.y * 0.5f);
    SceneNode& n = Box(scene, holder, name, {0.5f, 0.5f}, {0, 0}, size);
    // A radius of half the height rounds the ends fully: a height of 150 gives 75, and a square
    // button becomes a circle.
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
        // The caption's margins follow the height: a 560 by 150 button leaves a box of 470 by 97.5
        // with text of size 60. As a child of the face, it moves with it.
        SceneNode& text =
            Box(scene, n, "caption", {0.5f, 0.5f}, {0, 2}, size - Vec2(size.y * 0.6f, size.y * 0.35f));
        UILabel* made = Text(scene, text, "text", caption, size.y * 0.4f);
        if (label) *label = made;
    }
    return button;
}

UIButton* ChipButton(Scene& scene,
                     SceneNode& parent,
                     const char* name,
                     Vec2 anchor,
                     Vec2 position,
                     std::function<void()> onClick) {
    // The lip is fully transparent, and the empty caption means no label is made.
    UIButton* button = Button(
        scene, parent, name, "", anchor, position, {112, 112}, kChip, Vec4(0, 0, 0, 0), std::move(onClick));
    // The returned button sits on the face's node, so this finds the face's image and replaces the
    // border that Button gave it.
    UIImage* face = button->Node().GetComponent<UIImage>();
    face->borderWidth = 3;
    face->borderColor = kChipEdge;
    return button;
}

UIButton* CloseButton(Scene& scene,
                      SceneNode& parent,
                      Vec2 position,
                      float size,
                      float glyphSize,
                      std::function<void()> onClick) {
    UIButton* close = Button(scene,
                             parent,
                             "close",
                             "",
                             {1, 1},
                             position,
                             {size, size},
                             Vec4(1, 1, 1, 0.16f),
                             Vec4(0, 0, 0, 0),
                             std::move(onClick));
    SceneNode& cross = Box(scene, close->Node(), "glyph", {0.5f, 0.5f}, {0, 2}, {size, size});
    Text(scene, cross, "x", "\xC3\x97", glyphSize)->color = kInkSoft;  // a multiplication sign
    return close;
}

CoveredControl* Guard(UIButton& button) {
    // On the holder, so the lip dims with the face.
    SceneNode* control = button.Node().Parent();
    // Relies on the parent being the holder made by Button; a button built another way would put
    // the guard on whatever node contains it.
    control->AddComponent<CanvasGroup>();
    auto* guard = control->AddComponent<CoveredControl>();
    guard->button = &button;
    return guard;
}

SceneNode& WindowNode(Scene& scene, SceneNode& canvas, const char* name) {
    // Has no image of its own, so it draws nothing until a caller adds a fill.
    SceneNode& n = scene.CreateNode(name, &canvas);
    n.AddComponent<RectTransform>()->Stretch();
    return n;
}

SceneNode& MenuScreenNode(Scene& scene, SceneNode& canvas, const char* name) {
    SceneNode& w = WindowNode(scene, canvas, name);
    Fill(w, kMenuDim)->raycastTarget = true;
    return w;
}

SceneNode& Card(Scene& scene, SceneNode& window, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneNode& card = Box(scene, window, "card", anchor, position, size);
    UIImage* panel = Fill(card, kPanel, 56);
    panel->borderWidth = 4;
    panel->borderColor = kPanelEdge;
    return card;
}

SceneNode& TitledCard(
    Scene& scene, SceneNode& window, Vec2 anchor, Vec2 position, Vec2 size, const char* title) {
    SceneNode& card = Card(scene, window, anchor, position, size);
    // The title's box is 60 narrower than the card on each side: a card 860 wide leaves 740, and a
    // longer title shrinks to fit.
    SceneNode& t = Box(scene, card, "title", {0.5f, 1}, {0, -50}, {size.x - 120, 120});
    Text(scene, t, "text", title, 88);
    return card;
}

}  // namespace scene::hud_parts
