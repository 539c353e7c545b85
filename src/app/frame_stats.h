// Frame times of a windowed run (--fps): the rate of presented frames and the percentiles of
// the time between them, and the renderer's draw calls per frame, kept in fixed histograms so
// recording never allocates.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class FrameStats {
public:
    /// Seconds on a monotonic clock at the end of each presented frame.
    void FrameEnded(double nowSeconds);
    /// The draw calls of a frame just rendered.
    void FrameDrawn(int drawCalls);

    int64_t Frames() const { return frames_; }
    double FramesPerSecond() const;
    /// Milliseconds that the share q (0..1) of the frames took at most; resolution 0.05 ms.
    double PercentileMs(double q) const;
    double MaxMs() const { return maxMs_; }
    /// The median and the most of the draw calls given to FrameDrawn; 0 before any.
    int MedianDrawCalls() const;
    int MaxDrawCalls() const { return maxDrawCalls_; }

    /// "fps 143.2 (600 frames in 4.19 s), frame ms p50 6.90 p90 7.40 p99 9.10 max 12.30,
    /// draw calls p50 21 max 25"
    std::string Report() const;

private:
    static constexpr double kBinMs = 0.05;
    static constexpr int kBins = 8000;  // up to 400 ms; longer frames land in the last bin

    static constexpr int kDrawBins = 1024;  // more calls land in the last bin

    std::array<uint32_t, kBins> bins_{};
    std::array<uint32_t, kDrawBins> drawBins_{};
    int64_t framesDrawn_ = 0;
    int maxDrawCalls_ = 0;
    int64_t frames_ = 0;  // frames timed (the first one only starts the clock)
    double first_ = -1, last_ = -1;
    double maxMs_ = 0;
};
