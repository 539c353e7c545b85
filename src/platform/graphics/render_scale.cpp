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
// A lowered scale costs a pass of its own (the table stretched onto the screen): a step up that
// comes this close to full size goes all the way.
constexpr double kNearlyFull = 0.9;

// A failed trial holds that direction off for 20 s, then 40 s, ... at most 160 s.
constexpr int kFirstHold = 40;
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
    trial_ = Trial::Idle;
    settling_ = false;
    warmUp_ = kWarmUp;
    previous_ = 0;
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
    if (trial == Trial::Up && scale > kNearlyFull) scale = 1;
    trial_ = trial;
    trialFrom_ = scale_;
    trialBefore_ = mean;
    trialWindows_ = 0;
    trialFailures_ = 0;
    scale_ = scale;
    settling_ = true;
    previous_ = 0;
}

void RenderScale::Judge(double mean) {
    if (warmUp_ > 0) {
        --warmUp_;
        return;
    }
    if (settling_) {
        settling_ = false;
        return;
    }
    if (downHeld_ > 0) --downHeld_;
    if (upHeld_ > 0) --upHeld_;
    if (trial_ != Trial::Idle) {
        // A trial takes two windows, and the scale moves only if both say so: one is too often
        // the browser's doing (a collection, another tab), not the scale's.
        const bool down = trial_ == Trial::Down;
        // A step down must make the frame clearly shorter; a step up is taken back only when
        // it makes slow frames clearly longer.
        const bool failed = down ? mean >= trialBefore_ * (1 - kClearly)
                                 : mean > kSlow && mean > trialBefore_ * (1 + kClearly);
        trialFailures_ += failed ? 1 : 0;
        if (++trialWindows_ < 2) return;
        const bool keep = down ? trialFailures_ == 0 : trialFailures_ < 2;
        trial_ = Trial::Idle;
        if (keep) {
            (down ? downHold_ : upHold_) = 0;
        } else {
            scale_ = trialFrom_;
            (down ? downHeld_ : upHeld_) = NextHold(down ? downHold_ : upHold_);
            settling_ = true;
            previous_ = 0;
        }
        return;
    }
    // A trial is judged against the better (a step down) or the worse (a step up) of the latest
    // two windows: one slow or quick window is too often the browser's doing, not the scale's.
    const bool two = previous_ > 0;
    const double best = two ? std::min(previous_, mean) : mean;
    const double worst = two ? std::max(previous_, mean) : mean;
    previous_ = mean;
    const bool canUp = scale_ < 1 && upHeld_ == 0;
    const bool canDown = scale_ > kMin && downHeld_ == 0;
    if (mean > kSlow && canUp)
        TryAt(std::min(1.0, scale_ * kUp), worst, Trial::Up);  // sharpness first
    else if (mean > kSlow && canDown)
        TryAt(std::max(kMin, scale_ * kDown), best, Trial::Down);
    else if (mean < kQuick && canUp)
        TryAt(std::min(1.0, scale_ * kUp), worst, Trial::Up);  // time to spare for pixels
}

}  // namespace platform
