// Layout of a UI node inside its parent's rectangle: anchors, pivot, position and size.
//
// Units are the canvas's reference pixels. The anchors mark a point or a box in the
// parent's rectangle (0…1 of its width and height); sizeDelta is the size beyond the
// anchor box, anchoredPosition moves the pivot away from its place in that box. The
// node's local scale (x, y) scales the rectangle and everything below it about the
// pivot; the node's local position and rotation are not used.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace platform {

class RectTransform : public Component {
public:
    /// What the rectangle covers: the anchors' box in the parent, or, whatever the parent and
    /// the fields below, the screen's safe area (inside its notch and home-bar insets) or the
    /// whole screen. The node's children lay out in it as usual.
    enum class Fit { Anchors, SafeArea, Screen };
    Fit fit = Fit::Anchors;
    /// Shrunk about its pivot and moved, as little as it takes, to lie wholly inside the
    /// parent's rectangle (a card on a screen too small or too cut by a notch for it).
    bool keepInside = false;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    /// Edges relative to the anchor box: bottom-left corner offset and top-right corner offset.
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1, 1) - pivot); }
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);

    /// Anchors at a point of the parent (0…1) with the pivot there too: a fixed-size box
    /// placed relative to a corner, edge or the centre.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    /// Fills the parent with margins: left, bottom, right, top.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    /// The rectangle on screen in pixels; empty when the node is under no canvas.
    Rect ScreenRect() const;
};

}  // namespace platform
