// The --fps report: rate over the timed frames, percentiles from the histogram, draw calls.
#include "app/frame_stats.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameStatsTest, RateAndPercentilesOfKnownFrames) {
    FrameStats s;
    EXPECT_EQ(s.FramesPerSecond(), 0);
    EXPECT_EQ(s.PercentileMs(0.5), 0);
    double t = 10;
    s.FrameEnded(t);  // the first frame only starts the clock
    for (int i = 0; i < 98; ++i) s.FrameEnded(t += 0.010);
    s.FrameEnded(t += 0.030);
    s.FrameEnded(t += 1.0);  // one stall longer than the histogram
    EXPECT_EQ(s.Frames(), 100);
    EXPECT_NEAR(s.FramesPerSecond(), 100 / (0.98 + 0.03 + 1.0), 1e-9);
    EXPECT_NEAR(s.PercentileMs(0.5), 10.0, 0.06);
    EXPECT_NEAR(s.PercentileMs(0.99), 30.0, 0.06);
    EXPECT_NEAR(s.PercentileMs(1.0), 1000.0, 1e-9);
    EXPECT_NEAR(s.MaxMs(), 1000.0, 1e-6);
    EXPECT_NE(s.Report().find("fps 49.8 (100 frames"), std::string::npos) << s.Report();
}

TEST(FrameStatsTest, MedianOfTheDrawCallsPerFrame) {
    FrameStats s;
    EXPECT_EQ(s.MedianDrawCalls(), 0);
    for (const int calls : {20, 22, 19, 5000, 21, 22, 20})  // the outlier lands in the last bin
        s.FrameDrawn(calls);
    EXPECT_EQ(s.MedianDrawCalls(), 21);
    EXPECT_EQ(s.MaxDrawCalls(), 5000);
    EXPECT_NE(s.Report().find("draw calls p50 21 max 5000"), std::string::npos) << s.Report();
}

TEST(FrameStatsTest, ClockGoingBackCountsAsZero) {
    FrameStats s;
    s.FrameEnded(5);
    s.FrameEnded(4);
    EXPECT_EQ(s.Frames(), 1);
    EXPECT_EQ(s.MaxMs(), 0);
}

}  // namespace
