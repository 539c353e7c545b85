/*
 * Turns a chain of UI nodes into pixel rectangles. Resolve climbs to the nearest canvas, whose
 * root frame starts the chain, and a Child call on the way back down applies each node's anchors,
 * pivot and scale to the frame above.
 */
#include "platform/ui/ui_frame.h"

#include <algorithm>

#include "platform/core/scene_node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace platform {

Rect UIFrame::ScreenRect() const {
    // A negative scale mirrors the box; the rectangle stays well-formed.
    const Vec2 a = ToScreen(local.Min());
    const Vec2 b = ToScreen(local.Max());
    const Vec2 lo = glm::min(a, b);
    const Vec2 hi = glm::max(a, b);
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

UIFrame UIFrame::Child(const SceneNode& child) const {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    if (!rt) return *this;
    const Vec2 anchorLo = local.Min() + rt->anchorMin * local.Size();
    const Vec2 anchorHi = local.Min() + rt->anchorMax * local.Size();
    // Stretched and fixed sizes share this sum: in a parent 100 wide, anchors 0 and 1 with
    // sizeDelta -20 give 80, while equal anchors leave sizeDelta alone.
    const Vec2 size = anchorHi - anchorLo + rt->sizeDelta;
    const Vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * rt->pivot + rt->anchoredPosition;
    UIFrame out;
    out.origin = ToScreen(pivotAt);
    out.scale = scale * Vec2(child.LocalScale());
    // The pivot is the local origin, so scale grows the node about it: pivot 0.5 and width 80
    // start at -40.
    out.local = Rect{-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    return out;
}

bool UIFrame::Resolve(const SceneNode& node, UIFrame& out) {
    if (const Canvas* canvas = node.GetComponent<Canvas>()) {
        out = canvas->RootFrame();
        return true;
    }
    const SceneNode* parent = node.Parent();
    if (!parent) return false;
    UIFrame above;
    if (!Resolve(*parent, above)) return false;
    out = above.Child(node);
    return true;
}

}  // namespace platform
