/*
 * Turns shapes and text into one list of triangles, vertices_, which a renderer reads through
 * Vertices(). A shape becomes a slightly enlarged quad or triangle whose uv and shape values
 * describe a distance field, so corners, rings and smooth edges need no extra geometry. Text goes
 * through Layout, which fills lines_, then DrawLines, which stacks shadow, outline and fill, and
 * DrawPass, which emits a quad per drawable glyph. lines_ is shared scratch holding offsets into
 * the text, so Layout must run just before DrawLines with the same text and face. Widths stay in
 * baked pixels until multiplied by size / kBakeSize.
 */
#include "platform/render/overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/render/glyph_atlas.h"

namespace platform {

namespace {
// The mode also decides what a vertex's shape holds: half extents, radius and stroke for shapes,
// edge and smoothing width for glyphs.
constexpr float kShapeMode = 0, kGlyphMode = 1, kEllipseMode = 2;
using render::GlyphAtlas;
}  // namespace

// The atlas is held by reference and must outlive the overlay. The reserve covers 2048 quads of
// six vertices.
Overlay::Overlay(render::GlyphAtlas& atlas) : atlas_(atlas) {
    vertices_.reserve(6 * 2048);
    lines_.reserve(32);
}

// Emits triangles a-b-c and a-c-d. Colour, shape and mode are equal at all corners, so only uv
// varies across the quad.
void Overlay::Quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Vec4 color, Vec4 shape, float mode) {
    const Vertex a{min, uvMin, color, shape, mode};
    const Vertex b{{max.x, min.y}, {uvMax.x, uvMin.y}, color, shape, mode};
    const Vertex c{max, uvMax, color, shape, mode};
    const Vertex d{{min.x, max.y}, {uvMin.x, uvMax.y}, color, shape, mode};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void Overlay::Rect(Vec2 min, Vec2 max, Vec4 color, float radius, float stroke) {
    const Vec2 half = (max - min) * 0.5f;
    if (half.x <= 0 || half.y <= 0 || color.a <= 0) return;
    // The early return above keeps the upper bound positive, as clamp needs. A 100 by 40 rectangle
    // with radius 50 gets 20, a pill.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    // One pixel of margin leaves room for the anti-aliased edge.
    const Vec2 margin(1);
    // Here uv is the pixel offset from the centre. A 100 by 40 rectangle gives a 102 by 42 quad
    // with uv.x from -51 to 51, while shape keeps the true half extents 50 and 20.
    Quad(
        min - margin, max + margin, -half - margin, half + margin, color, {half, radius, stroke}, kShapeMode);
}

// A square whose corner radius is half its side; Rect drops a radius of zero or less.
void Overlay::Circle(Vec2 centre, float radius, Vec4 color, float stroke) {
    Rect(centre - Vec2(radius), centre + Vec2(radius), color, radius, stroke);
}

void Overlay::Ellipse(Vec2 min, Vec2 max, Vec4 color, float stroke) {
    const Vec2 half = (max - min) * 0.5f;
    if (half.x <= 0 || half.y <= 0 || color.a <= 0) return;
    const Vec2 margin(1);
    Quad(min - margin, max + margin, -half - margin, half + margin, color, {half, 0, stroke}, kEllipseMode);
}

void Overlay::CirclePart(Vec2 centre, float radius, Vec4 color, float stroke, Vec2 clipMin, Vec2 clipMax) {
    if (radius <= 0 || color.a <= 0) return;
    // The clip sides get no margin, which leaves the cut hard. With centre (50, 50), radius 20 and
    // a clip starting at the centre, the quad runs from 50 to 71 and uv from 0 to 21, still
    // measured from the circle's centre.
    const Vec2 lo = glm::max(centre - Vec2(radius + 1), clipMin);
    const Vec2 hi = glm::min(centre + Vec2(radius + 1), clipMax);
    if (lo.x >= hi.x || lo.y >= hi.y) return;
    // The whole circle's distance field, drawn only over the clipped quad.
    Quad(lo, hi, lo - centre, hi - centre, color, {radius, radius, radius, stroke}, kShapeMode);
}

void Overlay::Wedge(Vec2 tip, Vec2 b, Vec2 c, Vec4 color) {
    const Vec2 sb = b - tip, sc = c - tip;
    const float twiceArea = std::abs(sb.x * sc.y - sb.y * sc.x);
    const float perimeter = glm::length(sb) + glm::length(sc) + glm::length(c - b);
    // A triangle with some area has no zero-length side, so the divisions below are sound.
    if (color.a <= 0 || twiceArea <= 1e-3f) return;
    // Distances inside each side, in pixels: affine, so the interpolation between vertices is
    // exact. The rounded box's field of a huge box turns them into the smaller of the two.
    auto inward = [](Vec2 from, Vec2 to, Vec2 other) {
        Vec2 n(from.y - to.y, to.x - from.x);
        n /= glm::length(n);
        if (glm::dot(other - from, n) < 0) n = -n;
        return n;
    };
    const Vec2 nb = inward(tip, b, c), nc = inward(tip, c, b);
    constexpr float kHuge = 1e4f;
    // A point 3 pixels inside a side gets 9997, 3 short of the box's edge at 10000; a point on the
    // side gets exactly 10000. The base has no distance of its own, hence its hard edge.
    auto uv = [&](Vec2 p) { return Vec2(kHuge - glm::dot(p - tip, nb), kHuge - glm::dot(p - tip, nc)); };
    // Grown about its middle by a pixel and a half inside, for the smoothed edge.
    const Vec2 middle = (tip + b + c) / 3.0f;
    // Twice the area over the perimeter is the inscribed circle's radius. Sides of 6, 8 and 10
    // give 48 / 24 = 2, so the triangle grows by 1.75. uv is taken at the grown corners, so the
    // smoothed sides stay where they were.
    const float grow = 1 + 1.5f / (twiceArea / perimeter);
    const Vec4 shape{kHuge, kHuge, 0, 0};
    for (Vec2 p : {tip, b, c}) {
        const Vec2 at = middle + (p - middle) * grow;
        vertices_.push_back({at, uv(at), color, shape, kShapeMode});
    }
}

// Sums advances and the kerning between neighbours without baking a glyph. A zero `previous` marks
// the start, where there is no pair to kern.
float Overlay::Width(std::string_view text, size_t begin, size_t end, int face) const {
    float width = 0;
    uint32_t previous = 0;
    for (size_t i = begin; i < end;) {
        const uint32_t cp = render::NextCodepoint(text.data(), end, i);
        if (previous) width += atlas_.Kerning(face, previous, cp);
        width += atlas_.Advance(face, cp);
        previous = cp;
    }
    return width;
}

float Overlay::LineHeight(int face) const {
    const auto& m = atlas_.FaceMetrics(face);
    // Descent is negative, so subtracting it adds its depth.
    return m.ascent - m.descent + m.lineGap;
}

void Overlay::Layout(std::string_view text, int face, float maxWidth) {
    lines_.clear();
    // The <= lets empty text, or text after a final '\n', yield an empty line: "a\n" makes two.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        size_t begin = start;
        while (maxWidth > 0 && Width(text, begin, end, face) > maxWidth) {
            // Break at the last space that keeps the line within the width; a word longer
            // than the width stays whole on its own line.
            size_t cut = std::string_view::npos;
            // With equal letter widths and room for five, "aa bb cc" cuts at 5, giving "aa bb" and
            // "cc".
            for (size_t s = text.find(' ', begin); s < end; s = text.find(' ', s + 1)) {
                if (s > begin && Width(text, begin, s, face) > maxWidth) break;
                cut = s;
            }
            // No usable space fits, so the first one is taken even though the line overflows; with
            // none left, the rest stays whole.
            if (cut == std::string_view::npos || cut <= begin) {
                cut = text.find(' ', begin);
                if (cut >= end) break;
            }
            lines_.push_back({begin, cut, Width(text, begin, cut, face)});
            // Skips the space, so neither line's width counts it, and guarantees progress.
            begin = cut + 1;
        }
        lines_.push_back({begin, end, Width(text, begin, end, face)});
        start = end + 1;
    }
}

// Splits at '\n' as Layout does but never wraps, and leaves lines_ untouched.
Vec2 Overlay::Measure(std::string_view text, float size, bool bold) const {
    const int face = bold ? 1 : 0;
    const float scale = size / GlyphAtlas::kBakeSize;
    const auto& m = atlas_.FaceMetrics(face);
    float widest = 0;
    int lines = 0;
    for (size_t start = 0; start <= text.size(); ++lines) {
        const size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, Width(text, start, end, face));
        start = end + 1;
    }
    return {widest * scale,
            (static_cast<float>(lines - 1) * LineHeight(face) + m.ascent - m.descent) * scale};
}

void Overlay::DrawPass(std::string_view text,
                       float x0,
                       float top,
                       const TextStyle& style,
                       Vec2 offset,
                       Vec4 color,
                       float dilate) {
    const int face = style.bold ? 1 : 0;
    const float scale = style.size / GlyphAtlas::kBakeSize;
    // Field units covered by one screen pixel: the edge is smoothed over about one pixel.
    const float unitsPerScreenPixel = GlyphAtlas::kUnitsPerPixel / scale;
    // A lower threshold fattens the glyph. At size 20 a screen pixel is 0.167 units, so a dilate
    // of 2 moves the edge from 0.5 to 0.167.
    const float edge = std::max(GlyphAtlas::kEdge - dilate * unitsPerScreenPixel, 0.04f);
    const Vec4 shape{edge, std::min(unitsPerScreenPixel * 0.6f, 0.25f), 0, 0};
    float baseline = top - atlas_.FaceMetrics(face).ascent * scale;
    for (const Line& line : lines_) {
        float x = x0;
        if (style.align == TextAlign::Center) x -= line.width * scale * 0.5f;
        if (style.align == TextAlign::Right) x -= line.width * scale;
        uint32_t previous = 0;
        for (size_t i = line.begin; i < line.end;) {
            const uint32_t cp = render::NextCodepoint(text.data(), line.end, i);
            if (previous) x += atlas_.Kerning(face, previous, cp) * scale;
            const GlyphAtlas::Glyph& g = atlas_.Get(face, cp);
            // Blanks emit no quad but still advance the pen.
            if (g.drawable) {
                const Vec2 pen = Vec2(x, baseline) + offset;
                Quad(pen + g.min * scale, pen + g.max * scale, g.uvMin, g.uvMax, color, shape, kGlyphMode);
            }
            x += g.advance * scale;
            previous = cp;
        }
        baseline -= LineHeight(face) * scale;
    }
}

void Overlay::DrawLines(std::string_view text, float x, float top, const TextStyle& style) {
    // The field reaches kPadding baked pixels beyond the edge; wider outlines are cut there.
    const float reach = GlyphAtlas::kPadding * style.size / GlyphAtlas::kBakeSize * 0.9f;
    const float outline = std::min(style.outline, reach);
    // Later quads cover earlier ones, so the order is shadow, outline, fill. The shadow takes the
    // outline's dilation to match the outlined silhouette.
    if (style.shadowColor.a > 0 && (style.shadowOffset.x != 0 || style.shadowOffset.y != 0))
        DrawPass(text, x, top, style, style.shadowOffset, style.shadowColor, outline);
    if (outline > 0 && style.outlineColor.a > 0)
        DrawPass(text, x, top, style, {0, 0}, style.outlineColor, outline);
    DrawPass(text, x, top, style, {0, 0}, style.color, 0);
}

void Overlay::Text(std::string_view text, Vec2 anchor, const TextStyle& style) {
    if (text.empty() || style.size <= 0) return;
    const int face = style.bold ? 1 : 0;
    const float scale = style.size / GlyphAtlas::kBakeSize;
    const auto& m = atlas_.FaceMetrics(face);
    Layout(text, face, 0);
    const float block =
        (static_cast<float>(lines_.size() - 1) * LineHeight(face) + m.ascent - m.descent) * scale;
    float top = anchor.y;
    switch (style.baseline) {
        case TextBaseline::Top:
            break;
        case TextBaseline::Middle:
            top = anchor.y + block * 0.5f;
            break;
        case TextBaseline::Bottom:
            top = anchor.y + block;
            break;
        case TextBaseline::Baseline:
            // DrawPass subtracts the same ascent, putting the first baseline on the anchor.
            top = anchor.y + m.ascent * scale;
            break;
    }
    DrawLines(text, anchor.x, top, style);
}

void Overlay::TextBox(
    std::string_view text, Vec2 min, Vec2 max, const TextStyle& style, bool wrap, bool shrinkToFit) {
    if (text.empty() || style.size <= 0 || max.x <= min.x || max.y <= min.y) return;
    const int face = style.bold ? 1 : 0;
    const auto& m = atlas_.FaceMetrics(face);
    const Vec2 box = max - min;
    TextStyle fitted = style;
    float block = 0;
    // Shrinking changes the wrap, so lay out again at each smaller size (a few rounds suffice).
    for (int round = 0; round < 12; ++round) {
        const float scale = fitted.size / GlyphAtlas::kBakeSize;
        // The box width is converted to baked pixels: 200 pixels at size 20 allow 400.
        Layout(text, face, wrap ? box.x / scale : 0);
        float widest = 0;
        for (const Line& l : lines_) widest = std::max(widest, l.width);
        block = (static_cast<float>(lines_.size() - 1) * LineHeight(face) + m.ascent - m.descent) * scale;
        if (!shrinkToFit) break;
        const float fit = std::min(box.x / std::max(widest * scale, 1e-3f), box.y / std::max(block, 1e-3f));
        if (fit >= 0.999f) break;
        // A fit of 0.95 is applied as it is, 0.5 becomes 0.9. Twelve rounds can reach about 0.28
        // of the requested size, no lower.
        fitted.size *= std::max(fit, 0.9f);  // steps of at most 10%: the wrap may change under it
    }
    // Outline and shadow shrink with the letters to keep their proportions.
    const float shrink = fitted.size / style.size;
    fitted.outline *= shrink;
    fitted.shadowOffset *= shrink;

    float x = min.x;
    if (style.align == TextAlign::Center) x = (min.x + max.x) * 0.5f;
    if (style.align == TextAlign::Right) x = max.x;
    // Centres the block: in a box from 0 to 100, a block of 40 starts at 70 and ends at 30. Middle
    // and Baseline both keep this.
    float top = (min.y + max.y + block) * 0.5f;
    if (style.baseline == TextBaseline::Top) top = max.y;
    if (style.baseline == TextBaseline::Bottom) top = min.y + block;
    DrawLines(text, x, top, fitted);
}

}  // namespace platform
