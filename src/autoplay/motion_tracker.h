// Watches one rod's sideways shift frame by frame and learns its motion the way a person does:
// still, or repeating with some period. Once a repeat has been seen, it tells where the rod
// will be at a later time by looking back whole periods.
#pragma once

#include <cmath>
#include <vector>

#include "autoplay/steady_math.h"

namespace autoplay {

class MotionTracker {
public:
    /// Samples must come at a steady frame time.
    explicit MotionTracker(double frameTime = 1.0 / 60);

    void Clear();
    /// As new, for a rod of a new table, keeping the room it has grown.
    void Restart(double frameTime);
    /// The shift seen at clock time `t`, one call per frame.
    void Add(double t, float shift);

    /// Seconds of history since the rod was first seen.
    double Seen() const;
    /// No motion seen at all.
    bool Still() const { return !moved_; }
    /// Moving, with a repeat found; the period in seconds.
    bool Periodic() const { return period_ > 0; }
    double Period() const { return period_; }
    /// The whole span the rod has been seen to cover.
    float MinShift() const { return min_; }
    float MaxShift() const { return max_; }
    float LastShift() const { return samples_.empty() ? 0.0f : samples_.back(); }
    /// Sideways speed over the last frame.
    float Speed() const;

    /// Where the rod will be at time `t` (not before the last sample): the same place for a
    /// still rod, a whole number of periods back for a repeating one. False while the motion is
    /// not known yet.
    bool Predict(double t, float& shift) const;
    /// Predict at each of the `count` times `t`: `known[i]` tells whether `shift[i]` was set.
    /// The same answers as one call per time; the planner asks for a whole row of releases.
    void PredictAll(const double* t, size_t count, float* shift, char* known) const;
    /// Predict gives the same answer at every time: still, or moving with no repeat found yet.
    bool Timeless() const { return samples_.empty() || !moved_ || period_ <= 0; }

private:
    void FindPeriod();
    /// Fills tailMin_ and tailMax_ for the history as it stands.
    void FindTailSpans();
    /// Variance of the last `window` samples.
    double Spread(int window) const;
    /// The period where the mismatch dips to `d1` at `lag`, `d0` and `d2` beside it (an infinite
    /// one worked out in full), to a fraction of a frame.
    double RefinedPeriod(int lag, int window, double d0, double d1, double d2) const;
    /// Linear interpolation of the history at time `t` inside it.
    float At(double t) const;
    /// At over `n` samples from `first`, `frameTime` apart.
    static float At(const float* samples, int n, double first, double frameTime, double t);
    /// Mean squared difference over the last `window` samples to those `lagFrames` before;
    /// infinite once the sum passes `limit`.
    double Mismatch(double lagFrames, int window, double limit) const;

    double frameTime_;
    std::vector<float> samples_;
    double firstSeen_ = 0;
    /// Time of samples_[0].
    double firstTime_ = 0;
    double lastTime_ = 0;
    bool moved_ = false;
    float min_ = 0, max_ = 0;
    double period_ = 0;
    long sinceSearch_ = 0;
    /// Scratch of FindPeriod: the least and most shift from each sample on.
    std::vector<float> tailMin_, tailMax_;
};

// Inline: the planner asks for thousands of places per plan.
inline float MotionTracker::At(const float* samples, int n, double first, double frameTime, double t) {
    const double pos = (t - first) / frameTime;
    if (pos <= 0) return samples[0];
    if (pos >= n - 1) return samples[n - 1];
    const int i = static_cast<int>(pos);
    const float f = static_cast<float>(pos - i);
    return samples[i] * (1 - f) + samples[i + 1] * f;
}

inline float MotionTracker::At(double t) const {
    return At(samples_.data(), static_cast<int>(samples_.size()), firstTime_, frameTime_, t);
}

inline bool MotionTracker::Predict(double t, float& shift) const {
    if (samples_.empty()) return false;
    if (!moved_) {
        shift = samples_.back();
        return true;
    }
    if (period_ <= 0) return false;
    double back = t;
    if (back > lastTime_) back -= steady::Ceil((t - lastTime_) / period_ - 1e-9) * period_;
    if (back < firstTime_) return false;
    shift = At(back);
    return true;
}

inline void MotionTracker::PredictAll(const double* t, size_t count, float* shift, char* known) const {
    if (samples_.empty() || !moved_ || period_ <= 0) {
        for (size_t i = 0; i < count; ++i) known[i] = Predict(t[i], shift[i]);
        return;
    }
    // The history in locals: stores to `shift` cannot then make the loop read it again.
    const float* samples = samples_.data();
    const int n = static_cast<int>(samples_.size());
    const double first = firstTime_, last = lastTime_, period = period_, frameTime = frameTime_;
    for (size_t i = 0; i < count; ++i) {
        double back = t[i];
        if (back > last) back -= steady::Ceil((t[i] - last) / period - 1e-9) * period;
        known[i] = !(back < first);
        if (known[i]) shift[i] = At(samples, n, first, frameTime, back);
    }
}

}  // namespace autoplay
