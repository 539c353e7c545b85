#include "platform/render/render_scale.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Judged over half a second of frames: slower than 50 fps steps down, faster than 58 up.
constexpr int kWindow = 30;
constexpr double kSlow = 1.0 / 50;
constexpr double kQuick = 1.0 / 58;
}  // namespace

void RenderScale::Start(double screenPixels) {
    scale_ = screenPixels > kPixelBudget ? std::max(kMin, std::sqrt(kPixelBudget / screenPixels)) : 1.0;
    sum_ = 0;
    count_ = 0;
}

void RenderScale::Fix(double scale) {
    scale_ = std::clamp(scale, kMin, 1.0);
    fixed_ = true;
}

double RenderScale::Update(double seconds, bool pointerHeld) {
    // A stall (a hidden tab, a garbage collection) says nothing about drawing cost.
    if (fixed_ || pointerHeld || seconds <= 0 || seconds > 0.25) return scale_;
    sum_ += seconds;
    if (++count_ < kWindow) return scale_;
    const double mean = sum_ / count_;
    sum_ = 0;
    count_ = 0;
    if (mean > kSlow)
        scale_ = std::max(kMin, scale_ * 0.85);
    else if (mean < kQuick && scale_ < 1)
        scale_ = std::min(1.0, scale_ * 1.1);
    return scale_;
}

}  // namespace platform
