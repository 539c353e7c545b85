// Moves and scales a UI node between two placements by the screen's shape: one for portrait screens and
// one for landscape ones, where the table leaves room at the sides.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class AspectPlacement : public platform::Component {
public:
    /// Anchor (also the pivot) and position in reference pixels, as RectTransform::Place, and
    /// the node's scale.
    struct Placement {
        platform::Vec2 anchor{0.5f, 0.5f};
        platform::Vec2 position{0, 0};
        float scale = 1;
    };
    Placement portrait;
    Placement landscape;

    /// Whether a screen of this size uses the landscape placement.
    static bool IsLandscape(int width, int height) { return width > height; }

protected:
    void LateUpdate() override;
};
