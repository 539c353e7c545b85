/*
 * Picks one of two placements from the current screen size on each late update, so resizing or
 * rotating the screen needs no event.
 */
#include "match/presentation/looks/aspect_placement.h"

#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"

void AspectPlacement::LateUpdate() {
    platform::RectTransform* rect = Node().GetComponent<platform::RectTransform>();
    if (!rect) return;
    const platform::Screen& screen = GetScene().GetInput().screen;
    // A square screen counts as portrait.
    const Placement& p = IsLandscape(screen.width, screen.height) ? landscape : portrait;
    rect->anchorMin = rect->anchorMax = rect->pivot = p.anchor;
    rect->anchoredPosition = p.position;
    Node().SetLocalScale(platform::Vec3(p.scale, p.scale, 1));
}
