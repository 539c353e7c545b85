/*
 * Derives a canvas's scale and root frame from the screen's pixel size, and lists a scene's
 * canvases in draw order. RootFrame builds on ScaleFactor, which builds on ScreenSize. No result
 * is cached, so a resized screen or a changed field counts from the next call.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"

namespace platform {

Vec2 Canvas::ScreenSize() const {
    const Screen& s = GetScene().GetInput().screen;
    return Vec2(static_cast<float>(s.width), static_cast<float>(s.height));
}

float Canvas::ScaleFactor() const {
    const Vec2 screen = ScreenSize();
    // Falling back to 1 keeps zero out of the logarithms below and out of the division in Size().
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const Vec2 ratio = screen / referenceResolution;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink:
            return std::max(ratio.x, ratio.y);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blended in log space, so a match of 0.5 treats halving and doubling alike.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Ratios 2 and 0.5 at match 0.5 give exponents 1 and −1, hence scale 1; a plain average would
    // give 1.25.
    return std::exp2(std::log2(ratio.x) * (1 - match) + std::log2(ratio.y) * match);
}

UIFrame Canvas::RootFrame() const {
    UIFrame frame;
    const float s = ScaleFactor();
    frame.scale = Vec2(s, s);
    const Vec2 size = Size();
    frame.local = Rect{0, 0, size.x, size.y};
    return frame;
}

void Canvas::Collect(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas& c : scene.Each<Canvas>()) out.push_back(&c);
    // Insertion sort: stable, few canvases, and unlike std::stable_sort it never allocates.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j)
            std::swap(out[j - 1], out[j]);
}

}  // namespace platform
