#include "platform/render/overlay.h"

#include <algorithm>

#include "platform/render/glyph_atlas.h"

namespace {
constexpr float kShapeMode = 0, kGlyphMode = 1, kVignetteMode = 2;
}

Overlay::Overlay(render::GlyphAtlas& atlas) : atlas_(atlas) { vertices_.reserve(6 * 2048); }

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
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    // One pixel of margin leaves room for the anti-aliased edge.
    const Vec2 margin(1);
    Quad(min - margin, max + margin, -half - margin, half + margin, color, {half, radius, stroke}, kShapeMode);
}

void Overlay::Circle(Vec2 centre, float radius, Vec4 color, float stroke) {
    Rect(centre - Vec2(radius), centre + Vec2(radius), color, radius, stroke);
}

void Overlay::Vignette(float strength, Vec2 screen) {
    if (strength <= 0) return;
    Quad({0, 0}, screen, {-1, -1}, {1, 1}, {0, 0, 0, std::min(strength, 1.0f)}, {0.55f, 0, 0, 0}, kVignetteMode);
}

float Overlay::LineWidth(std::string_view line, int face, float scale) const {
    float width = 0;
    uint32_t previous = 0;
    for (size_t i = 0; i < line.size();) {
        const uint32_t cp = render::NextCodepoint(line.data(), line.size(), i);
        if (previous) width += atlas_.Kerning(face, previous, cp);
        width += atlas_.Advance(face, cp);
        previous = cp;
    }
    return width * scale;
}

Vec2 Overlay::Measure(std::string_view text, float size, bool bold) const {
    const int face = bold ? 1 : 0;
    const float scale = size / render::GlyphAtlas::kBakeSize;
    const auto& m = atlas_.FaceMetrics(face);
    float widest = 0;
    int lines = 0;
    for (size_t start = 0; start <= text.size(); ++lines) {
        const size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, LineWidth(text.substr(start, end - start), face, scale));
        start = end + 1;
    }
    const float lineHeight = (m.ascent - m.descent + m.lineGap) * scale;
    return {widest, static_cast<float>(lines - 1) * lineHeight + (m.ascent - m.descent) * scale};
}

void Overlay::Glyphs(std::string_view text, Vec2 anchor, const TextStyle& style, Vec2 offset, Vec4 color,
                     float dilate) {
    using render::GlyphAtlas;
    const int face = style.bold ? 1 : 0;
    const float scale = style.size / GlyphAtlas::kBakeSize;
    const auto& m = atlas_.FaceMetrics(face);
    const float lineHeight = (m.ascent - m.descent + m.lineGap) * scale;
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const float blockHeight = static_cast<float>(lines - 1) * lineHeight + (m.ascent - m.descent) * scale;

    float baseline = anchor.y;
    switch (style.baseline) {
        case TextBaseline::Top: baseline = anchor.y - m.ascent * scale; break;
        case TextBaseline::Middle: baseline = anchor.y + blockHeight * 0.5f - m.ascent * scale; break;
        case TextBaseline::Bottom: baseline = anchor.y + blockHeight - m.ascent * scale; break;
        case TextBaseline::Baseline: break;
    }
    // Field units covered by one screen pixel: the edge is smoothed over about one pixel.
    const float unitsPerScreenPixel = GlyphAtlas::kUnitsPerPixel / scale;
    const float edge = std::max(GlyphAtlas::kEdge - dilate * unitsPerScreenPixel, 0.04f);
    const Vec4 shape{edge, std::min(unitsPerScreenPixel * 0.6f, 0.25f), 0, 0};

    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const float width = LineWidth(line, face, scale);
        float x = anchor.x;
        if (style.align == TextAlign::Center) x -= width * 0.5f;
        if (style.align == TextAlign::Right) x -= width;
        uint32_t previous = 0;
        for (size_t i = 0; i < line.size();) {
            const uint32_t cp = render::NextCodepoint(line.data(), line.size(), i);
            if (previous) x += atlas_.Kerning(face, previous, cp) * scale;
            const GlyphAtlas::Glyph& g = atlas_.Get(face, cp);
            if (g.drawable) {
                const Vec2 pen = Vec2(x, baseline) + offset;
                Quad(pen + g.min * scale, pen + g.max * scale, g.uvMin, g.uvMax, color, shape, kGlyphMode);
            }
            x += g.advance * scale;
            previous = cp;
        }
        baseline -= lineHeight;
        start = end + 1;
    }
}

void Overlay::Text(std::string_view text, Vec2 anchor, const TextStyle& style) {
    if (text.empty() || style.size <= 0) return;
    // The field reaches kPadding baked pixels beyond the edge; wider outlines are cut there.
    const float reach = render::GlyphAtlas::kPadding * style.size / render::GlyphAtlas::kBakeSize * 0.9f;
    const float outline = std::min(style.outline, reach);
    if (style.shadowColor.a > 0 && (style.shadowOffset.x != 0 || style.shadowOffset.y != 0))
        Glyphs(text, anchor, style, style.shadowOffset, style.shadowColor, outline);
    if (outline > 0 && style.outlineColor.a > 0) Glyphs(text, anchor, style, {0, 0}, style.outlineColor, outline);
    Glyphs(text, anchor, style, {0, 0}, style.color, 0);
}
