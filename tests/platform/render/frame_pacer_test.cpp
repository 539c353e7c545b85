// Fixed-rate ticks against real time at various frame rates.
#include "platform/render/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// Ticks given for frames presented at these intervals, after the first frame.
std::vector<int> Pace(platform::FramePacer& pacer, const std::vector<double>& intervals) {
    // The clock starts at an arbitrary time, and the first tick is thrown away, so the result
    // holds one entry for each interval.
    double now = 100;
    pacer.Advance(now);
    std::vector<int> ticks;
    // Advance takes absolute time, so the intervals are added up in now as the loop runs.
    for (double dt : intervals) ticks.push_back(pacer.Advance(now += dt));
    return ticks;
}

int Sum(const std::vector<int>& v) {
    int s = 0;
    for (int x : v) s += x;
    return s;
}

}  // namespace

TEST(FramePacerTest, FirstFrameTicksOnce) {
    platform::FramePacer pacer;
    EXPECT_EQ(pacer.Advance(5.0), 1);
    // The same timestamp again means no time has passed, so no tick is due.
    EXPECT_EQ(pacer.Advance(5.0), 0);
}

TEST(FramePacerTest, GameTimeFollowsRealTimeAtAnyFrameRate) {
    for (double hz : {30.0, 50.0, 60.0, 75.0, 120.0, 144.0, 240.0}) {
        platform::FramePacer pacer;
        // Ten seconds of frames at each rate: 144 Hz gives 1440 frames, which should still add up
        // to 600 ticks of 1/60 s, give or take one at the ends.
        const int frames = static_cast<int>(hz * 10);
        const std::vector<int> ticks =
            Pace(pacer, std::vector<double>(static_cast<size_t>(frames), 1.0 / hz));
        EXPECT_NEAR(Sum(ticks), 600, 1) << hz << " Hz";
        // The slowest rate, 30 Hz, spans two ticks per frame, so no frame here should need more.
        for (int t : ticks) EXPECT_LE(t, 2) << hz << " Hz";
    }
}

TEST(FramePacerTest, VsyncJitterAroundOneTickGivesExactlyOneTickEachFrame) {
    platform::FramePacer pacer;
    std::vector<double> intervals;
    // Intervals alternate between about 15.87 ms and 17.47 ms, so each pair still lasts two ticks.
    // Plain accumulation would sometimes give 0 and then 2.
    for (int i = 0; i < 120; ++i) intervals.push_back(1.0 / 60 + (i % 2 ? 0.0008 : -0.0008));
    for (int t : Pace(pacer, intervals)) EXPECT_EQ(t, 1);
}

TEST(FramePacerTest, StallIsCappedAndNotCaughtUpAfterwards) {
    platform::FramePacer pacer(1.0 / 60, 4);
    // Two seconds are worth 120 ticks, but the cap of 4 applies and the rest is dropped, so the
    // next frames give 1 each.
    const std::vector<int> ticks = Pace(pacer, {2.0, 1.0 / 60, 1.0 / 60});
    EXPECT_EQ(ticks, (std::vector<int>{4, 1, 1}));
}

TEST(FramePacerTest, ClockGoingBackwardsTicksNothing) {
    platform::FramePacer pacer;
    pacer.Advance(10.0);
    EXPECT_EQ(pacer.Advance(9.0), 0);
    // Time is measured from the earlier reading of 9.0 at once, without waiting for the clock to
    // pass 10.0 again.
    EXPECT_EQ(pacer.Advance(9.0 + 1.0 / 60), 1);
}
