// Screen-space drawing over the 3D scene: rounded rectangles, ellipses, rings and text.
//
// Positions are pixels of the drawable, x right, y up, origin bottom left (as Input reports
// the pointer). Items are drawn in the order added, after the scene, then cleared.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace platform {

namespace render {
class GlyphAtlas;
}

enum class TextAlign { Left, Center, Right };
/// Which part of the text block sits at the anchor's y (or, in a box, at which edge).
enum class TextBaseline { Top, Middle, Baseline, Bottom };

struct TextStyle {
    /// Pixel height of a line's ascent plus descent.
    float size = 32;
    Vec4 color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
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

    /// A filled rectangle, its corners rounded by radius; with stroke > 0 only a border that
    /// wide inside the edge.
    void Rect(Vec2 min, Vec2 max, Vec4 color, float radius = 0, float stroke = 0);
    void Circle(Vec2 centre, float radius, Vec4 color, float stroke = 0);
    /// The ellipse filling a rectangle.
    void Ellipse(Vec2 min, Vec2 max, Vec4 color, float stroke = 0);
    /// The part of a circle (or, with stroke > 0, of its ring) inside a clip rectangle: a
    /// quarter or a half of it is cut clean across.
    void CirclePart(Vec2 centre, float radius, Vec4 color, float stroke, Vec2 clipMin, Vec2 clipMax);
    /// A filled triangle pointing at `tip` (an arrowhead): its two sides from the tip are
    /// smoothed, its base from b to c is left hard, for the arrow's shaft to meet.
    void Wedge(Vec2 tip, Vec2 b, Vec2 c, Vec4 color);
    /// Text at an anchor; lines break at '\n'.
    void Text(std::string_view text, Vec2 anchor, const TextStyle& style);
    /// Text laid out in a rectangle: aligned to its sides by style.align and style.baseline
    /// (Baseline reads as Middle), optionally wrapped at spaces and shrunk until it fits.
    void TextBox(
        std::string_view text, Vec2 min, Vec2 max, const TextStyle& style, bool wrap, bool shrinkToFit);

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
    struct Line {
        size_t begin, end;
        float width;  // baked pixels
    };
    /// Splits text into lines_ at '\n' and, when maxWidth > 0, at spaces to fit it (baked pixels).
    void Layout(std::string_view text, int face, float maxWidth);
    /// Draws lines_ with the first baseline at top - ascent.
    void DrawLines(std::string_view text, float x, float top, const TextStyle& style);
    void DrawPass(std::string_view text,
                  float x,
                  float top,
                  const TextStyle& style,
                  Vec2 offset,
                  Vec4 color,
                  float dilate);
    float Width(std::string_view text, size_t begin, size_t end, int face) const;
    float LineHeight(int face) const;
    void Quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Vec4 color, Vec4 shape, float mode);

    render::GlyphAtlas& atlas_;
    std::vector<Vertex> vertices_;
    std::vector<Line> lines_;  // scratch of the text being laid out
};

}  // namespace platform
