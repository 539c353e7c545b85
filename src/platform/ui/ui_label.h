// A line (or lines) of text, laid out in its node's rectangle by the renderer.
#pragma once

#include <string>

#include "platform/ui/ui_graphic.h"

namespace platform {

class UILabel : public UIGraphic {
public:
    enum class HorizontalAlign { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };

    /// UTF-8; '\n' breaks a line.
    std::string text;
    /// Height of a line in reference pixels.
    float fontSize = 48;
    HorizontalAlign horizontalAlign = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool bold = false;
    /// Breaks lines at spaces to fit the rectangle's width.
    bool wrap = false;
    /// Lowers the font size until the text fits the rectangle, never raises it.
    bool shrinkToFit = false;
    /// Outline around the glyphs; a zero alpha or width draws none. Width in reference pixels.
    Vec4 outlineColor{0, 0, 0, 0};
    float outlineWidth = 3;
    /// Drop shadow under the glyphs; a zero alpha draws none. Offset in reference pixels, y up.
    Vec4 shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{0, -4};
};

}  // namespace platform
