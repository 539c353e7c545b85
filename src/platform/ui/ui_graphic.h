// Base of the UI elements that draw: a colour, and whether the element stops the pointer.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class UIGraphic : public Component {
public:
    /// Straight (not premultiplied) colour; its alpha is multiplied by the canvas groups.
    Vec4 color{1, 1, 1, 1};
    /// Takes pointer presses on its rectangle, so they do not reach the game below
    /// (a window's backdrop). Off by default: decorations and texts let touches through.
    bool raycastTarget = false;
};

}  // namespace platform
