/*
 * Sorts frame times and draw calls into fixed bins and reads the median and percentiles back by
 * adding up bins from the lowest until enough frames are counted. Maxima are kept apart from the
 * bins, exactly.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void FrameStats::FrameEnded(double now) {
    if (first_ < 0) {
        first_ = last_ = now;
        return;
    }
    const double ms = std::max(0.0, (now - last_) * 1000.0);
    last_ = now;
    ++frames_;
    maxMs_ = std::max(maxMs_, ms);
    // A frame of 6.93 ms lands in bin 138, which covers 6.90 to 6.95 ms.
    const int bin = std::min(kBins - 1, static_cast<int>(ms / kBinMs));
    ++bins_[static_cast<size_t>(bin)];
}

void FrameStats::FrameDrawn(int drawCalls) {
    ++drawBins_[static_cast<size_t>(std::clamp(drawCalls, 0, kDrawBins - 1))];
    ++framesDrawn_;
    maxDrawCalls_ = std::max(maxDrawCalls_, drawCalls);
}

int FrameStats::MedianDrawCalls() const {
    int64_t seen = 0;
    for (int i = 0; i < kDrawBins; ++i) {
        seen += drawBins_[static_cast<size_t>(i)];
        // The doubling avoids halving an odd count: of 5 frames the third decides, of 4 the
        // second.
        if (seen * 2 >= framesDrawn_ && seen > 0) return i;
    }
    return 0;
}

double FrameStats::FramesPerSecond() const {
    const double elapsed = last_ - first_;
    return frames_ > 0 && elapsed > 0 ? static_cast<double>(frames_) / elapsed : 0.0;
}

double FrameStats::PercentileMs(double q) const {
    if (frames_ == 0) return 0;
    const auto want = static_cast<int64_t>(std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(frames_)));
    int64_t seen = 0;
    for (int i = 0; i < kBins; ++i) {
        seen += bins_[static_cast<size_t>(i)];
        // At least one frame is wanted, or q = 0 would stop at an empty first bin. The last bin
        // has no upper edge, so the maximum stands in for it.
        if (seen >= std::max<int64_t>(want, 1))
            return i == kBins - 1 ? maxMs_ : std::min(maxMs_, (i + 1) * kBinMs);
    }
    return maxMs_;
}

std::string FrameStats::Report() const {
    char line[200];
    std::snprintf(line,
                  sizeof line,
                  "fps %.1f (%lld frames in %.2f s), frame ms p50 %.2f p90 %.2f p99 %.2f max %.2f, "
                  "draw calls p50 %d max %d",
                  FramesPerSecond(),
                  static_cast<long long>(frames_),
                  last_ - first_,
                  PercentileMs(0.5),
                  PercentileMs(0.9),
                  PercentileMs(0.99),
                  MaxMs(),
                  MedianDrawCalls(),
                  MaxDrawCalls());
    return line;
}
