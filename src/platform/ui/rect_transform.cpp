/*
 * Converts edge offsets and margins into the stored anchors, position and size, and resolves the
 * resulting rectangle on screen through UIFrame.
 */
#include "platform/ui/rect_transform.h"

#include "platform/ui/ui_frame.h"

namespace platform {

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    sizeDelta = offsetMax - offsetMin;
    // Inverse of OffsetMin: offsets (10, 20) and (110, 70) with a centred pivot give size (100,
    // 50) and position (60, 45).
    anchoredPosition = offsetMin + sizeDelta * pivot;
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = Vec2(0, 0);
    anchorMax = Vec2(1, 1);
    // Right and top are negated because the maximum offset points outwards from the parent's
    // top-right corner.
    SetOffsets(Vec2(left, bottom), Vec2(-right, -top));
}

Rect RectTransform::ScreenRect() const {
    UIFrame frame;
    return UIFrame::Resolve(Node(), frame) ? frame.ScreenRect() : Rect{};
}

}  // namespace platform
