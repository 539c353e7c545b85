// Screen-space drawing over the 3D scene: rounded rectangles, circles, rings and text.
//
// Positions are pixels of the drawable, x right, y up, origin bottom left (as Input reports
// the pointer). Items are drawn in the order added, after the scene, then cleared.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace render {
class GlyphAtlas;
}

enum class TextAlign { Left, Center, Right };
enum class TextBaseline { Top, Middle, Baseline, Bottom };

struct TextStyle {
    /// Pixel height of a line's ascent plus descent.
    float size = 32;
    Vec4 color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    /// Which line of the text block sits at the anchor's y.
    TextBaseline baseline = TextBaseline::Middle;
    bool bold = false;
    /// Outline width in pixels; 0 for none.
    float outline = 0;
    Vec4 outlineColor{0, 0, 0, 1};
    /// Drop shadow offset in pixels; zero for none.
    Vec2 shadowOffset{0, 0};
    Vec4 shadowColor{0, 0, 0, 0.45f};
};

class Overlay {
public:
    explicit Overlay(render::GlyphAtlas& atlas);

    /// A filled rectangle, its corners rounded by radius; with stroke > 0 only its border.
    void Rect(Vec2 min, Vec2 max, Vec4 color, float radius = 0, float stroke = 0);
    void Circle(Vec2 centre, float radius, Vec4 color, float stroke = 0);
    /// Text at an anchor; lines break at '\n'.
    void Text(std::string_view text, Vec2 anchor, const TextStyle& style);
    /// Darkens the screen's edges; strength 0..1.
    void Vignette(float strength, Vec2 screen);

    /// Width of the widest line and height of the block, in pixels.
    Vec2 Measure(std::string_view text, float size, bool bold = false) const;

    bool Empty() const { return vertices_.empty(); }
    void Clear() { vertices_.clear(); }

    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Vec4 color;
        Vec4 shape;
        float mode;
    };
    const std::vector<Vertex>& Vertices() const { return vertices_; }

private:
    void Quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Vec4 color, Vec4 shape, float mode);
    void Glyphs(std::string_view text, Vec2 anchor, const TextStyle& style, Vec2 offset, Vec4 color, float dilate);
    float LineWidth(std::string_view line, int face, float scale) const;

    render::GlyphAtlas& atlas_;
    std::vector<Vertex> vertices_;
};
