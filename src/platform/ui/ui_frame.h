// A UI node's resolved layout: its rectangle in its own units and how those map to pixels.
#pragma once

#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace platform {

class SceneNode;

struct UIFrame {
    /// screen = origin + scale * local
    Vec2 origin{0, 0};
    Vec2 scale{1, 1};
    /// The node's rectangle in its own units (reference pixels times its scales).
    Rect local;

    Vec2 ToScreen(Vec2 p) const { return origin + scale * p; }
    Rect ScreenRect() const;

    /// The frame of a child node: laid out by its RectTransform, or the parent's own frame
    /// when it has none (a plain grouping node).
    UIFrame Child(const SceneNode& child) const;

    /// The frame of any node, from the nearest canvas above it (or on it); false outside one.
    static bool Resolve(const SceneNode& node, UIFrame& out);
};

}  // namespace platform
