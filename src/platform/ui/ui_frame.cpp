/*
 * Resolves where a UI node lies on screen by composing frames from the canvas downwards. Resolve
 * climbs to the nearest canvas, takes its root frame, then applies Child once per level on the way
 * back. Each frame holds a rectangle in the node's own units plus the origin and scale that
 * ScreenRect uses to reach pixels.
 */
#include "platform/ui/ui_frame.h"

#include <algorithm>

#include "platform/core/scene.h"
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
    if (rt->fit != RectTransform::Fit::Anchors) {
        // Screen pixels, turned into this frame's units: the node's scale carries on below it.
        const Screen& screen = child.GetScene().GetInput().screen;
        Vec2 lo(0, 0), hi(static_cast<float>(screen.width), static_cast<float>(screen.height));
        if (rt->fit == RectTransform::Fit::SafeArea) {
            const Insets& in = screen.safeArea;
            lo += Vec2(in.left, in.bottom);
            hi -= Vec2(in.right, in.top);
            // Insets that add up to more than the screen leave an empty area rather than a
            // negative size.
            hi = glm::max(hi, lo);
        }
        UIFrame out;
        out.origin = lo;
        out.scale = scale;
        out.local = Rect{0, 0, (hi.x - lo.x) / scale.x, (hi.y - lo.y) / scale.y};
        return out;
    }
    const Vec2 anchorLo = local.Min() + rt->anchorMin * local.Size();
    const Vec2 anchorHi = local.Min() + rt->anchorMax * local.Size();
    // Anchors 0 and 1 in a parent 100 wide with sizeDelta −20 give a width of 80.
    const Vec2 size = anchorHi - anchorLo + rt->sizeDelta;
    Vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * rt->pivot + rt->anchoredPosition;
    Vec2 childScale = Vec2(child.LocalScale());
    if (rt->keepInside && size.x > 0 && size.y > 0) {
        const Vec2 extent = size * glm::abs(childScale);
        // Capped at 1, so it can shrink but not enlarge: a card 200 wide in a parent 100 wide gets
        // 0.5.
        const float fit = std::min({1.0f, local.width / extent.x, local.height / extent.y});
        childScale *= fit;
        const Vec2 lo = pivotAt - rt->pivot * size * glm::abs(childScale);
        const Vec2 hi = lo + size * glm::abs(childScale);
        pivotAt += glm::max(local.Min() - lo, Vec2(0)) - glm::max(hi - local.Max(), Vec2(0));
    }
    UIFrame out;
    out.origin = ToScreen(pivotAt);
    out.scale = scale * childScale;
    // Local zero is the pivot, so scaling leaves the pivot in place: width 100 with pivot 0.5
    // spans −50 to 50.
    out.local = Rect{-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    return out;
}

bool UIFrame::Resolve(const SceneNode& node, UIFrame& out) {
    if (const Canvas* canvas = node.GetComponent<Canvas>()) {
        out = canvas->RootFrame();
        return true;
    }
    const SceneNode* parent = node.Parent();
    // Running out of parents means no canvas was found; out is then left unwritten.
    if (!parent) return false;
    UIFrame above;
    if (!Resolve(*parent, above)) return false;
    out = above.Child(node);
    return true;
}

}  // namespace platform
