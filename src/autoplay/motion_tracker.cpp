#include "autoplay/motion_tracker.h"

#include <algorithm>
#include <cmath>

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

double MotionTracker::Mismatch(double lagFrames, int window) const {
    const int n = static_cast<int>(samples_.size());
    const int lag = static_cast<int>(lagFrames);
    double sum = 0;
    for (int i = n - window; i < n; ++i) {
        const double d = samples_[static_cast<size_t>(i)] - samples_[static_cast<size_t>(i - lag)];
        sum += d * d;
    }
    return sum / window;
}

void MotionTracker::FindPeriod() {
    const int n = static_cast<int>(samples_.size());
    // Neighbouring lags share their window (and so its spread) and two of their three
    // mismatches: each is worked out once.
    int statsWindow = -1;
    double var = 0;
    int cachedWindow = -1, cachedLag = 0;
    double cached[3] = {0, 0, 0};  // mismatches at cachedLag - 1, cachedLag, cachedLag + 1
    for (int lag = kMinLag; lag + 1 < n; ++lag) {
        // The compared stretch must show at least a third of a cycle of motion.
        const int window = std::min(n - (lag + 1), 240);
        if (window < std::max(30, lag / 3)) break;
        if (window != statsWindow) {
            statsWindow = window;
            double mean = 0;
            var = 0;
            for (int i = n - window; i < n; ++i) mean += samples_[static_cast<size_t>(i)];
            mean /= window;
            for (int i = n - window; i < n; ++i) {
                const double d = samples_[static_cast<size_t>(i)] - mean;
                var += d * d;
            }
            var /= window;
        }
        if (var < 1e-6) continue;
        double d0, d1;
        if (window == cachedWindow && lag == cachedLag + 1) {
            d0 = cached[1];
            d1 = cached[2];
        } else {
            d0 = Mismatch(lag - 1, window);
            d1 = Mismatch(lag, window);
        }
        const double d2 = Mismatch(lag + 1, window);
        cachedWindow = window;
        cachedLag = lag;
        cached[0] = d0;
        cached[1] = d1;
        cached[2] = d2;
        if (d1 > 0.02 * var || d1 > d0 || d1 > d2) continue;
        // The mismatch grows with the square of the lag error: a parabola finds the fraction.
        const double curvature = d0 - 2 * d1 + d2;
        const double offset = curvature > 0 ? 0.5 * (d0 - d2) / curvature : 0.0;
        period_ = (lag + std::clamp(offset, -0.5, 0.5)) * frameTime_;
        return;
    }
}

float MotionTracker::At(double t) const {
    const double pos = (t - firstTime_) / frameTime_;
    const int n = static_cast<int>(samples_.size());
    if (pos <= 0) return samples_.front();
    if (pos >= n - 1) return samples_.back();
    const int i = static_cast<int>(pos);
    const float f = static_cast<float>(pos - i);
    return samples_[static_cast<size_t>(i)] * (1 - f) + samples_[static_cast<size_t>(i + 1)] * f;
}

bool MotionTracker::Predict(double t, float& shift) const {
    if (samples_.empty()) return false;
    if (!moved_) {
        shift = samples_.back();
        return true;
    }
    if (period_ <= 0) return false;
    double back = t;
    if (back > lastTime_) back -= std::ceil((t - lastTime_) / period_ - 1e-9) * period_;
    if (back < firstTime_) return false;
    shift = At(back);
    return true;
}

}  // namespace autoplay
