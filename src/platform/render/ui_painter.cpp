/*
 * Turns the scene's UI canvases into shapes and text of an Overlay. Walk is the shared path: it
 * collects the canvases, steps through their elements and hands each live, enabled component of a
 * visible element to a callback. Paint's callback draws images and labels, and that of NoteGlyphs
 * passes label texts to the glyph atlas, so both go by the same visibility rules. When painting,
 * sizes are scaled and colours faded by the element's view.
 */
#include "platform/render/ui_painter.h"

#include <algorithm>

#include "platform/render/glyph_atlas.h"
#include "platform/render/overlay.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"

namespace platform {

namespace render {
namespace {

/// A rounded box given in fractions of a rectangle (x0, y0, x1, y1, corner radius as a fraction
/// of the box's width), grown by pad pixels.
void Part(Overlay& o, const Rect& r, Vec4 box, float radius, Vec4 color, float pad) {
    // With a rectangle 200 wide and 100 high at (100, 50), the index finger's box spans (160, 92)
    // to (200, 150). Its radius follows the rectangle's width, 20 here, and grows with pad so the
    // border keeps an even thickness round the corners.
    const Vec2 min = r.Min() + Vec2(box.x, box.y) * r.Size() - Vec2(pad);
    const Vec2 max = r.Min() + Vec2(box.z, box.w) * r.Size() + Vec2(pad);
    o.Rect(min, max, color, radius * r.width + pad);
}

/// A pointing hand, index finger up, in the rectangle; the border traces its silhouette.
void Hand(Overlay& o, const Rect& r, Vec4 fill, float border, Vec4 borderColor) {
    struct Piece {
        Vec4 box;
        float radius;
    };
    static constexpr Piece kPieces[] = {
        {{0.30f, 0.42f, 0.50f, 1.00f}, 0.10f},  // index finger
        {{0.49f, 0.36f, 0.65f, 0.66f}, 0.08f},  // folded fingers
        {{0.63f, 0.33f, 0.79f, 0.62f}, 0.08f},
        {{0.77f, 0.30f, 0.92f, 0.57f}, 0.075f},
        {{0.06f, 0.22f, 0.38f, 0.44f}, 0.11f},  // thumb
        {{0.22f, 0.00f, 0.90f, 0.50f}, 0.16f},  // palm
    };
    // All borders go down before any fill, so the fills cover the borders' inner parts where the
    // pieces overlap and only the outer silhouette shows.
    if (border > 0 && borderColor.a > 0)
        for (const Piece& p : kPieces) Part(o, r, p.box, p.radius, borderColor, border);
    for (const Piece& p : kPieces) Part(o, r, p.box, p.radius, fill, 0);
}

void TurnArrow(Overlay& o, const Rect& r, Vec4 color) {
    const Vec2 c = r.Center();
    const float side = std::min(r.width, r.height);
    const float stroke = side / 9;
    // With a side of 90 the stroke is 10 and the radius 34; the ring's centre line then lies 29
    // above the centre and the barb adds 16, which reaches the edge at 45 exactly.
    const float radius = side * 0.5f - stroke * 1.1f;  // leaves room for the head's barbs
    // Three quarters of the ring: all but the upper left, cut clean at nine and at twelve.
    o.CirclePart(c, radius, color, stroke, {r.x, r.y}, {r.x + r.width, c.y});
    o.CirclePart(c, radius, color, stroke, {c.x, c.y}, {r.x + r.width, r.y + r.height});
    // The head at twelve o'clock, pointing the way the arrow turns.
    const float mid = c.y + radius - stroke * 0.5f;  // the ring's centre line at the top
    const float barb = stroke * 1.6f;
    // The tip points left, anticlockwise with y up. The base starts 0.2 strokes right of the
    // ring's cut at c.x, so no gap shows between them.
    o.Wedge({c.x - stroke * 2.2f, mid},
            {c.x + stroke * 0.2f, mid + barb},
            {c.x + stroke * 0.2f, mid - barb},
            color);
}

/// A gold coin face: rim, face, an inner ring and a soft highlight; the colour tints it all.
void Coin(Overlay& o, const Rect& r, Vec4 tint) {
    // Multiplies component by component, so white leaves the gold as it is and the tint's alpha
    // fades the whole coin.
    auto tinted = [&](Vec4 c) { return c * tint; };
    const Vec2 c = r.Center();
    const Vec2 half = r.Size() * 0.5f;
    auto ring = [&](float f) { return std::pair{c - half * f, c + half * f}; };
    auto [rimMin, rimMax] = ring(1.0f);
    o.Ellipse(rimMin, rimMax, tinted({0.78f, 0.50f, 0.08f, 1}));
    auto [faceMin, faceMax] = ring(0.84f);
    o.Ellipse(faceMin, faceMax, tinted({1.0f, 0.80f, 0.22f, 1}));
    auto [innerMin, innerMax] = ring(0.62f);
    // The stroke is 8% of the half height, 4 pixels for a coin 100 high, and never thinner than
    // one pixel.
    o.Ellipse(innerMin, innerMax, tinted({0.88f, 0.62f, 0.12f, 1}), std::max(1.0f, half.y * 0.08f));
    const Vec2 glint = c + Vec2(-0.32f, 0.34f) * half;
    o.Ellipse(
        glint - half * Vec2(0.22f, 0.13f), glint + half * Vec2(0.22f, 0.13f), tinted({1, 1, 0.9f, 0.55f}));
}

void PaintImage(Overlay& o, const UIImage& image, const UIElementView& view) {
    Vec4 color = image.color;
    // The button's tint reaches the fill only; the border keeps its own colour.
    if (const UIButton* button = view.node->GetComponent<UIButton>(); button && button->Enabled())
        color *= button->CurrentTint();
    color.a *= view.alpha;
    Vec4 borderColor = image.borderColor;
    borderColor.a *= view.alpha;
    // Both must be invisible to stop here: a clear fill with a visible border still draws its
    // outline.
    if (color.a <= 0 && borderColor.a <= 0) return;
    const Rect& r = view.rect;
    const float scale = view.scale.y;
    const float border = image.borderWidth * scale;
    switch (image.shape) {
        case UIShape::Rect: {
            const float radius = image.cornerRadius * scale;
            o.Rect(r.Min(), r.Max(), color, radius);
            if (border > 0) o.Rect(r.Min(), r.Max(), borderColor, radius, border);
            break;
        }
        case UIShape::Circle:
            o.Ellipse(r.Min(), r.Max(), color);
            if (border > 0) o.Ellipse(r.Min(), r.Max(), borderColor, border);
            break;
        case UIShape::Coin:
            Coin(o, r, color);
            break;
        case UIShape::Hand:
            Hand(o, r, color, border, borderColor);
            break;
        case UIShape::TurnArrow:
            TurnArrow(o, r, color);
            break;
    }
}

void PaintLabel(Overlay& o, const UILabel& label, const UIElementView& view) {
    if (label.text.empty()) return;
    const float scale = view.scale.y;
    TextStyle style;
    style.size = label.fontSize * scale;
    style.color = label.color;
    style.color.a *= view.alpha;
    style.bold = label.bold;
    style.align = label.horizontalAlign == UILabel::HorizontalAlign::Left    ? TextAlign::Left
                  : label.horizontalAlign == UILabel::HorizontalAlign::Right ? TextAlign::Right
                                                                             : TextAlign::Center;
    style.baseline = label.verticalAlign == UILabel::VerticalAlign::Top      ? TextBaseline::Top
                     : label.verticalAlign == UILabel::VerticalAlign::Bottom ? TextBaseline::Bottom
                                                                             : TextBaseline::Middle;
    if (label.outlineColor.a > 0 && label.outlineWidth > 0) {
        style.outline = label.outlineWidth * scale;
        style.outlineColor = label.outlineColor;
        style.outlineColor.a *= view.alpha;
    }
    if (label.shadowColor.a > 0) {
        style.shadowOffset = label.shadowOffset * view.scale;
        style.shadowColor = label.shadowColor;
        style.shadowColor.a *= view.alpha;
    } else {
        style.shadowColor.a = 0;
    }
    // The text's own alpha decides: a label with clear text draws neither its outline nor its
    // shadow.
    if (style.color.a <= 0) return;
    const Rect& r = view.rect;
    o.TextBox(label.text, r.Min(), r.Max(), style, label.wrap, label.shrinkToFit);
}

}  // namespace

template <class Fn>
void UiPainter::Walk(const Scene& scene, Fn&& paint) {
    Canvas::Collect(scene, canvases_);
    for (const Canvas* canvas : canvases_)
        canvas->Walk([&paint](const UIElementView& view) {
            if (view.alpha <= 0) return;
            // Components go in the node's order, so an image before a label on one node is painted
            // first and lies behind the text. The index goes along so that the callback can ask
            // for the component by type.
            for (int i = 0; i < view.node->ComponentCount(); ++i) {
                const Component* c = view.node->GetComponentAt(i);
                if (c->IsAlive() && c->Enabled()) paint(*view.node, i, view);
            }
        });
}

void UiPainter::Paint(const Scene& scene, Overlay& overlay) {
    Walk(scene, [&overlay](const SceneNode& node, int i, const UIElementView& view) {
        if (const auto* image = node.GetComponentAt<const UIImage>(i))
            PaintImage(overlay, *image, view);
        else if (const auto* label = node.GetComponentAt<const UILabel>(i))
            PaintLabel(overlay, *label, view);
    });
}

// Ignores the label's own colour, so texts that PaintLabel skips as transparent are noted too. The
// first argument of Note is 1 for bold and 0 otherwise.
void UiPainter::NoteGlyphs(const Scene& scene, GlyphAtlas& atlas) {
    Walk(scene, [&atlas](const SceneNode& node, int i, const UIElementView&) {
        if (const auto* label = node.GetComponentAt<const UILabel>(i))
            atlas.Note(label->bold ? 1 : 0, label->text);
    });
}

}  // namespace render

}  // namespace platform
