#include "platform/render/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr double kSnap = 0.06;  // of a tick
}

FramePacer::FramePacer(double tickSeconds, int maxTicksPerFrame)
    : tick_(tickSeconds > 0 ? tickSeconds : 1.0 / 60.0), maxTicks_(std::max(maxTicksPerFrame, 1)) {}

int FramePacer::Advance(double now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        return 1;
    }
    double elapsed = std::max(now - last_, 0.0);
    last_ = now;
    // A frame within a millisecond of whole ticks counts as exactly those ticks: vsync jitter
    // around 1/60 s must not alternate between zero and two ticks.
    const double ratio = elapsed / tick_;
    const double whole = std::round(ratio);
    if (whole >= 1 && std::fabs(ratio - whole) < kSnap) elapsed = whole * tick_;
    owed_ += elapsed;
    int due = static_cast<int>(owed_ / tick_);
    if (due > maxTicks_) {
        owed_ = 0;  // too far behind: slow the game down rather than spiral
        return maxTicks_;
    }
    owed_ -= due * tick_;
    return due;
}

}  // namespace platform
