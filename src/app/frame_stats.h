// Frame times of a windowed run (--fps): the rate of presented frames and the percentiles of
// the time between them, kept in a fixed histogram so recording never allocates.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class FrameStats {
public:
    /// Seconds on a monotonic clock at the end of each presented frame.
    void FrameEnded(double nowSeconds);

    int64_t Frames() const { return frames_; }
    double FramesPerSecond() const;
    /// Milliseconds that the share q (0..1) of the frames took at most; resolution 0.05 ms.
    double PercentileMs(double q) const;
    double MaxMs() const { return maxMs_; }

    /// "fps 143.2 (600 frames in 4.19 s), frame ms p50 6.90 p90 7.40 p99 9.10 max 12.30"
    std::string Report() const;

private:
    static constexpr double kBinMs = 0.05;
    static constexpr int kBins = 8000;  // up to 400 ms; longer frames land in the last bin

    std::array<uint32_t, kBins> bins_{};
    int64_t frames_ = 0;  // frames timed (the first one only starts the clock)
    double first_ = -1, last_ = -1;
    double maxMs_ = 0;
};
