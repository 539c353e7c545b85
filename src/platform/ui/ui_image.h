// A filled shape in its node's rectangle: a box, a disc or one of the renderer's icons.
#pragma once

#include "platform/ui/ui_graphic.h"

namespace platform {

/// Shapes the renderer knows how to draw; each fills the node's rectangle.
enum class UIShape {
    Rect,    ///< a box, its corners rounded by cornerRadius
    Circle,  ///< a disc (an ellipse in a rectangle that is not square)
    Coin,    ///< a gold coin face
    Hand,    ///< a pointing hand, for touch hints
    /// An arrow turning anticlockwise round three quarters of a ring, its head at the top
    /// pointing left ("start again"); the ring is a ninth of the box wide.
    TurnArrow,
};

class UIImage : public UIGraphic {
public:
    UIShape shape = UIShape::Rect;
    /// Corner radius of a Rect, in reference pixels; 0 gives square corners.
    float cornerRadius = 0;
    /// Outline drawn inside the edge, in reference pixels; 0 draws none.
    float borderWidth = 0;
    Vec4 borderColor{0, 0, 0, 1};
};

}  // namespace platform
