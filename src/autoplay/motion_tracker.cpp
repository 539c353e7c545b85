#include "autoplay/motion_tracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace autoplay {
namespace {

/// Twenty seconds of frames: longer than any cycle the content gives a rod.
constexpr size_t kHistory = 1200;
/// Below this a shift counts as unchanged.
constexpr float kStill = 1e-5f;
/// A prediction this far off means the rod's motion changed (it stopped, or was rebuilt).
constexpr float kSurprise = 0.01f;
/// Shortest repeat looked for, and the frames between searches while none is found.
constexpr int kMinLag = 12;
constexpr long kSearchEvery = 20;

}  // namespace

MotionTracker::MotionTracker(double frameTime) : frameTime_(frameTime) {
    samples_.reserve(kHistory + 1);
    tailMin_.reserve(kHistory + 1);
    tailMax_.reserve(kHistory + 1);
}

void MotionTracker::Restart(double frameTime) {
    Clear();
    frameTime_ = frameTime;
    firstSeen_ = firstTime_ = lastTime_ = 0;
    min_ = max_ = 0;
}

void MotionTracker::Clear() {
    samples_.clear();
    moved_ = false;
    period_ = 0;
    sinceSearch_ = 0;
}

double MotionTracker::Seen() const {
    return samples_.empty() ? 0.0 : lastTime_ - firstSeen_;
}

float MotionTracker::Speed() const {
    const size_t n = samples_.size();
    if (n < 2) return 0;
    return static_cast<float>((samples_[n - 1] - samples_[n - 2]) / frameTime_);
}

void MotionTracker::Add(double t, float shift) {
    if (samples_.empty()) {
        firstSeen_ = firstTime_ = lastTime_ = t;
        samples_.push_back(shift);
        min_ = max_ = shift;
        return;
    }
    if (period_ > 0) {
        float expected = 0;
        if (Predict(t, expected) && std::fabs(expected - shift) > kSurprise) {
            // The motion changed: learn it anew from here.
            const float last = samples_.back();
            samples_.assign(1, last);
            firstTime_ = lastTime_;
            period_ = 0;
            moved_ = false;
            min_ = max_ = last;
        }
    }
    if (!moved_) {
        if (std::fabs(shift - samples_.back()) < kStill) {
            // Still so far: only the latest place matters.
            lastTime_ = t;
            firstTime_ = t;
            samples_.back() = shift;
            return;
        }
        moved_ = true;
    }
    samples_.push_back(shift);
    lastTime_ = t;
    min_ = std::min(min_, shift);
    max_ = std::max(max_, shift);
    if (samples_.size() > kHistory) {
        const size_t drop = samples_.size() - kHistory;
        samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(drop));
        firstTime_ += static_cast<double>(drop) * frameTime_;
    }
    if (period_ <= 0 && ++sinceSearch_ >= kSearchEvery) {
        sinceSearch_ = 0;
        FindPeriod();
    }
}

double MotionTracker::Mismatch(double lagFrames, int window, double limit) const {
    const int n = static_cast<int>(samples_.size());
    const int lag = static_cast<int>(lagFrames);
    double sum = 0;
    for (int i = n - window; i < n; ++i) {
        const double d = samples_[static_cast<size_t>(i)] - samples_[static_cast<size_t>(i - lag)];
        sum += d * d;
        // The terms are never negative: past the limit the sum only grows.
        if (sum > limit) return std::numeric_limits<double>::infinity();
    }
    return sum / window;
}

void MotionTracker::FindPeriod() {
    const int n = static_cast<int>(samples_.size());
    FindTailSpans();
    // Neighbouring lags share their window and two of their three mismatches: each is worked
    // out once. A mismatch above the bound counts as infinite (no repeat there, and no dip
    // next to it), and the spread is worked out only at a dip (once per window).
    int statsWindow = -1;
    double var = 0;
    int boundWindow = -1;
    double limit = 0;
    bool flat = false;
    int cachedWindow = -1, cachedLag = 0;
    double cached[3] = {0, 0, 0};  // mismatches at cachedLag - 1, cachedLag, cachedLag + 1
    for (int lag = kMinLag; lag + 1 < n; ++lag) {
        // The compared stretch must show at least a third of a cycle of motion.
        const int window = std::min(n - (lag + 1), 240);
        if (window < std::max(30, lag / 3)) break;
        if (window != boundWindow) {
            boundWindow = window;
            const size_t from = static_cast<size_t>(n - window);
            const double half = 0.5 * (static_cast<double>(tailMax_[from]) - tailMin_[from]);
            const double most = half * half;  // the spread is at most this
            flat = most < 0.9e-6;
            limit = 0.021 * most * window;
        }
        if (flat) continue;  // too little motion to time
        double d0, d1;
        if (window == cachedWindow && lag == cachedLag + 1) {
            d0 = cached[1];
            d1 = cached[2];
        } else {
            d0 = Mismatch(lag - 1, window, limit);
            d1 = Mismatch(lag, window, limit);
        }
        const double d2 = Mismatch(lag + 1, window, limit);
        cachedWindow = window;
        cachedLag = lag;
        cached[0] = d0;
        cached[1] = d1;
        cached[2] = d2;
        if (d1 > d0 || d1 > d2 || std::isinf(d1)) continue;
        if (window != statsWindow) {
            statsWindow = window;
            var = Spread(window);
        }
        if (var < 1e-6 || d1 > 0.02 * var) continue;
        period_ = RefinedPeriod(lag, window, d0, d1, d2);
        return;
    }
}

// The span of every tail of the history: a window's spread is at most a quarter of its span
// squared, which bounds the mismatch a repeat may have without working the spread out.
void MotionTracker::FindTailSpans() {
    const int n = static_cast<int>(samples_.size());
    tailMin_.resize(samples_.size());
    tailMax_.resize(samples_.size());
    for (int i = n - 1; i >= 0; --i) {
        const float v = samples_[static_cast<size_t>(i)];
        const bool last = i == n - 1;
        tailMin_[static_cast<size_t>(i)] = last ? v : std::min(v, tailMin_[static_cast<size_t>(i + 1)]);
        tailMax_[static_cast<size_t>(i)] = last ? v : std::max(v, tailMax_[static_cast<size_t>(i + 1)]);
    }
}

double MotionTracker::Spread(int window) const {
    const int n = static_cast<int>(samples_.size());
    double mean = 0;
    double var = 0;
    for (int i = n - window; i < n; ++i) mean += samples_[static_cast<size_t>(i)];
    mean /= window;
    for (int i = n - window; i < n; ++i) {
        const double d = samples_[static_cast<size_t>(i)] - mean;
        var += d * d;
    }
    return var / window;
}

double MotionTracker::RefinedPeriod(int lag, int window, double d0, double d1, double d2) const {
    const double inf = std::numeric_limits<double>::infinity();
    if (std::isinf(d0)) d0 = Mismatch(lag - 1, window, inf);
    if (std::isinf(d2)) d2 = Mismatch(lag + 1, window, inf);
    // The mismatch grows with the square of the lag error: a parabola finds the fraction.
    const double curvature = d0 - 2 * d1 + d2;
    const double offset = curvature > 0 ? 0.5 * (d0 - d2) / curvature : 0.0;
    return (lag + std::clamp(offset, -0.5, 0.5)) * frameTime_;
}

}  // namespace autoplay
