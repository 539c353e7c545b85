#include "platform/graphics/render_scale.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Slower than 50 fps is slow, faster than 58 quick.
constexpr double kSlow = 1.0 / 50;
constexpr double kQuick = 1.0 / 58;
// A trial counts when the mean frame moved by more than this share: less is the noise of a
// browser's frame pacing, where intervals of one and two vsyncs alternate.
constexpr double kClearly = 0.08;
constexpr double kDown = 0.85;
constexpr double kUp = 1.15;
// A failed trial holds that direction for 10 s, then 20 s, ... at most 160 s.
constexpr int kFirstHold = 20;
constexpr int kLongestHold = 320;

int NextHold(int& hold) {
    hold = hold == 0 ? kFirstHold : std::min(kLongestHold, hold * 2);
    return hold;
}
}  // namespace

void RenderScale::Start(double screenPixels) {
    scale_ =
        screenPixels > kPixelBudget ? std::max(kDenseStart, std::sqrt(kPixelBudget / screenPixels)) : 1.0;
    sum_ = 0;
    count_ = 0;
    trial_ = Trial::None;
    downHeld_ = upHeld_ = downHold_ = upHold_ = 0;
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
    Judge(mean);
    return scale_;
}

void RenderScale::TryAt(double scale, double mean, Trial trial) {
    trial_ = trial;
    trialFrom_ = scale_;
    trialBefore_ = mean;
    scale_ = scale;
}

void RenderScale::Judge(double mean) {
    if (downHeld_ > 0) --downHeld_;
    if (upHeld_ > 0) --upHeld_;
    const Trial trial = trial_;
    trial_ = Trial::None;
    if (trial == Trial::Down) {
        if (mean < trialBefore_ * (1 - kClearly)) {
            downHold_ = 0;  // fewer pixels made the frame shorter: kept
        } else {
            scale_ = trialFrom_;  // the pixels were not what cost the time
            downHeld_ = NextHold(downHold_);
        }
        return;
    }
    if (trial == Trial::Up) {
        if (mean > kSlow && mean > trialBefore_ * (1 + kClearly)) {
            scale_ = trialFrom_;  // the pixels cost the time after all
            upHeld_ = NextHold(upHold_);
        } else {
            upHold_ = 0;
        }
        return;
    }
    if (mean > kSlow && scale_ > kMin && downHeld_ == 0)
        TryAt(std::max(kMin, scale_ * kDown), mean, Trial::Down);
    else if (scale_ < 1 && upHeld_ == 0 && (mean < kQuick || (mean > kSlow && downHeld_ > 0)))
        // Quick frames have time for more pixels; slow ones that fewer pixels did not help get
        // their sharpness back.
        TryAt(std::min(1.0, scale_ * kUp), mean, Trial::Up);
}

}  // namespace platform
