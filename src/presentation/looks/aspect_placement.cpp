/*
 * Each late update picks the landscape or portrait placement from the current screen size and
 * rewrites the rectangle and scale, so values set on them elsewhere do not last.
 */
#include "presentation/looks/aspect_placement.h"

#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"

void AspectPlacement::LateUpdate() {
    RectTransform* rect = Node().GetComponent<RectTransform>();
    if (!rect) return;
    const Screen& screen = GetScene().GetInput().screen;
    const Placement& p = IsLandscape(screen.width, screen.height) ? landscape : portrait;
    rect->anchorMin = rect->anchorMax = rect->pivot = p.anchor;
    rect->anchoredPosition = p.position;
    Node().SetLocalScale(Vec3(p.scale, p.scale, 1));
}
