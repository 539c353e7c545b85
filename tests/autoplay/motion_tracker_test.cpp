// Learning a rod's motion from its shift, frame by frame.
#include "autoplay/motion_tracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using autoplay::MotionTracker;

namespace {

/// A curve over one cycle (0..1) played with a period, as a pattern rod plays it.
std::function<float(double)> Pattern(std::function<float(double)> curve, double period, float travel) {
    // The curve is captured by copy because the parameter is gone once Pattern returns. The shift
    // swings around 0: with PingPong, period 1.7 and travel 0.42, t = 0.85 gives phase 0.5, curve
    // 1 and shift +0.21.
    return [=](double t) {
        const double phase = std::fmod(t, period) / period;
        return -travel / 2 + travel * curve(phase);
    };
}

float PingPong(double u) {
    return static_cast<float>(u < 0.5 ? 2 * u : 2 - 2 * u);
}
// Stands still for a fifth of the cycle at either end, 0.66 s each at period 3.3, so a pause
// within the pattern must not hide the repeat.
float Dwell(double u) {
    if (u < 0.2) return 0;
    if (u < 0.5) return static_cast<float>((u - 0.2) / 0.3);
    if (u < 0.7) return 1;
    return static_cast<float>(1 - (u - 0.7) / 0.3);
}
float Smooth(double u) {
    return static_cast<float>(0.5 - 0.5 * std::cos(u * 6.283185307));
}

TEST(MotionTrackerTest, LearnsTheRepeatOfEachKindOfPatternAndForeseesIt) {
    const struct {
        const char* name;
        std::function<float(double)> curve;
        double period;
        float travel;
    } cases[] = {
        {"ping-pong", PingPong, 1.7, 0.42f},
        {"dwell", Dwell, 3.3, 0.52f},
        {"smooth", Smooth, 0.9, 0.12f},
        {"slow", Smooth, 5.5, 0.42f},
    };
    for (const auto& c : cases) {
        const auto shift = Pattern(c.curve, c.period, c.travel);
        MotionTracker m;
        double t = 0;
        // Stops at the first frame that reports a repeat, which leaves t as the moment of learning
        // for the time limit below. That limit is 9.4 s for the slowest case (5.5 * 1.6 + 0.6),
        // inside the 12 s fed here.
        for (int f = 0; f < 60 * 12 && !m.Periodic(); ++f) {
            t = f / 60.0;
            m.Add(t, shift(t));
        }
        ASSERT_TRUE(m.Periodic()) << c.name;
        EXPECT_NEAR(m.Period(), c.period, 0.01) << c.name;
        EXPECT_LT(t, c.period * 1.6 + 0.6) << c.name << ": a cycle and a half is enough to see it";
        // The furthest look ahead, 2.5 s, is nearly three cycles of the 0.9 s pattern, so the
        // forecast has to wrap round the period.
        for (double ahead : {0.05, 0.4, 1.3, 2.5}) {
            float predicted = 0;
            ASSERT_TRUE(m.Predict(t + ahead, predicted)) << c.name;
            EXPECT_NEAR(predicted, shift(t + ahead), 0.006f) << c.name << " " << ahead << " s ahead";
        }
    }
}

TEST(MotionTrackerTest, AStillRodStaysWhereItIsAndAnUnknownMotionIsNotGuessed) {
    MotionTracker still;
    for (int f = 0; f < 120; ++f) still.Add(f / 60.0, 0.21f);
    float x = 0;
    EXPECT_TRUE(still.Still());
    ASSERT_TRUE(still.Predict(10, x));
    EXPECT_FLOAT_EQ(x, 0.21f);
    // The span runs from the first sample to the last, so 120 frames make 119 steps.
    EXPECT_NEAR(still.Seen(), 119 / 60.0, 1e-9);

    MotionTracker sliding;
    for (int f = 0; f < 40; ++f) sliding.Add(f / 60.0, static_cast<float>(f) * 0.002f);
    EXPECT_FALSE(sliding.Still());
    // A refused forecast is reported by the return value; the range seen so far, 0 to 0.078, is
    // still available.
    EXPECT_FALSE(sliding.Predict(1, x));
    EXPECT_FLOAT_EQ(sliding.MinShift(), 0);
    EXPECT_FLOAT_EQ(sliding.MaxShift(), 39 * 0.002f);
}

TEST(MotionTrackerTest, ARodThatStopsIsLearnedAnew) {
    const auto shift = Pattern(PingPong, 1.2, 0.4f);
    MotionTracker m;
    int f = 0;
    // f lives outside the loop so that the clock runs on without a gap into the standing frames.
    for (; f < 300; ++f) m.Add(f / 60.0, shift(f / 60.0));
    ASSERT_TRUE(m.Periodic());
    // Its man took the ball: it stands still from here on.
    const float stopped = shift(f / 60.0);
    // Half a second of standing must outweigh the four cycles learned before. The rod stops at
    // about -0.067, in mid-travel, so the forecast of a standstill cannot pass by matching an end
    // of the sweep.
    for (int k = 0; k < 30; ++k, ++f) m.Add(f / 60.0, stopped);
    EXPECT_FALSE(m.Periodic());
    float x = 0;
    ASSERT_TRUE(m.Predict(f / 60.0 + 1, x));
    EXPECT_FLOAT_EQ(x, stopped);
}

}  // namespace
