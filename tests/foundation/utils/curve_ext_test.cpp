// Inverting and solving monotonic curves.
#include "foundation/utils/curve_ext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using ExtensionMethods::ReverseCurve;
using ExtensionMethods::TimeFromValue;

/// The line through (0, 0) and (1, 2), slope 2 at both keys.
platform::Curve Line() {
    // Each key lists time, value, in tangent and out tangent, in that order.
    return platform::Curve{{0, 0, 2, 2}, {1, 2, 2, 2}};
}

// The key (1, 2) turns into (2, 1) and slope 2 into 1/2. The result is again a straight line, so
// at 1, halfway along its new time axis, it gives 0.5.
TEST(ReverseCurve, SwapsTimeAndValueAndInvertsTheSlopes) {
    const platform::Curve r = ReverseCurve(Line());
    ASSERT_EQ(r.length(), 2);
    const platform::Keyframe& a = r.keys()[0];
    const platform::Keyframe& b = r.keys()[1];
    EXPECT_EQ(a.time, 0);
    EXPECT_EQ(a.value, 0);
    EXPECT_EQ(b.time, 2);
    EXPECT_EQ(b.value, 1);
    for (const platform::Keyframe& k : r.keys()) {
        EXPECT_FLOAT_EQ(k.inTangent, 0.5f);
        EXPECT_FLOAT_EQ(k.outTangent, 0.5f);
    }
    EXPECT_NEAR(r.Evaluate(1), 0.5f, 1e-6f);
}

TEST(ReverseCurve, FallingCurveExchangesInAndOut) {
    // Each key's in and out differ, so a missing exchange shows.
    const platform::Curve falling{{0, 1, -2, -1}, {1, 0, -3, -4}};
    // Old values become times, and times must ascend, so the last key comes first. Walking the
    // curve backwards also turns each old out tangent into the new in tangent: the key (1, 0) with
    // in -3 and out -4 gets in 1/-4 and out 1/-3.
    const platform::Curve r = ReverseCurve(falling);
    ASSERT_EQ(r.length(), 2);
    const platform::Keyframe& first = r.keys()[0];   // from the key (1, 0)
    const platform::Keyframe& second = r.keys()[1];  // from the key (0, 1)
    EXPECT_EQ(first.time, 0);
    EXPECT_EQ(first.value, 1);
    EXPECT_FLOAT_EQ(first.inTangent, 1 / -4.0f);
    EXPECT_FLOAT_EQ(first.outTangent, 1 / -3.0f);
    EXPECT_EQ(second.time, 1);
    EXPECT_EQ(second.value, 0);
    EXPECT_FLOAT_EQ(second.inTangent, 1 / -1.0f);
    EXPECT_FLOAT_EQ(second.outTangent, 1 / -2.0f);
}

// The eased ends are flat, and the inverse of slope 0 is infinite. A segment with an infinite
// tangent holds its left key's value, so the reversed curve still reads 0 at 0.7.
TEST(ReverseCurve, ZeroTangentBecomesInfiniteAndTheSegmentSteps) {
    const platform::Curve r = ReverseCurve(platform::Curve::EaseInOut());
    ASSERT_EQ(r.length(), 2);
    EXPECT_TRUE(std::isinf(r.keys()[0].outTangent));
    EXPECT_TRUE(std::isinf(r.keys()[1].inTangent));
    EXPECT_EQ(r.Evaluate(0.7f), 0);
}

// The keys (1, 1) and (2, 1) would both land on time 1 after the swap. The earlier one survives,
// so the value there is 1 and not 2.
TEST(ReverseCurve, KeysOfEqualValueKeepOnlyTheFirst) {
    const platform::Curve plateau{{0, 0, 1, 1}, {1, 1, 1, 1}, {2, 1, 1, 1}};
    const platform::Curve r = ReverseCurve(plateau);
    ASSERT_EQ(r.length(), 2);
    EXPECT_EQ(r.keys()[1].time, 1);
    EXPECT_EQ(r.keys()[1].value, 1);
}

// The name becomes the last part of the test's name, so it must be unique in the list and made of
// letters, digits or underscores.
struct SolveCase {
    const char* name;
    platform::Curve curve;
    float value;
    float precision;
    float expected;
};

class TimeFromValueCases : public ::testing::TestWithParam<SolveCase> {};

TEST_P(TimeFromValueCases, FindsTheTime) {
    const SolveCase& c = GetParam();
    EXPECT_NEAR(TimeFromValue(c.curve, c.value, c.precision), c.expected, 1e-6f);
}

// A value outside the curve's range gives the time of the nearer end. The falling line is 4 - 2t,
// so value 1 is at 1.5, while 9 lies above its start and gives 0. With a single key both ends are
// the same, so the answer is that key's time, 3.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    TimeFromValueCases,
    ::testing::Values(SolveCase{"Inside", Line(), 1, 1e-6f, 0.5f},
                      SolveCase{"AboveTheRange", Line(), 3, 1e-6f, 1},
                      SolveCase{"BelowTheRange", Line(), -1, 1e-6f, 0},
                      // Runs until the bounds meet or 1000 halvings, and still lands on the answer.
                      SolveCase{"ZeroPrecision", Line(), 1, 0, 0.5f},
                      SolveCase{"Falling", platform::Curve::Linear(0, 4, 2, 0), 1, 1e-6f, 1.5f},
                      SolveCase{"FallingAboveTheRange", platform::Curve::Linear(0, 4, 2, 0), 9, 1e-6f, 0},
                      // Equal end values count as rising.
                      SolveCase{"FlatCountsAsRising", platform::Curve::Linear(0, 1, 1, 1), 2, 1e-6f, 1},
                      SolveCase{"SingleKey", platform::Curve{{3, 5, 0, 0}}, 1, 1e-6f, 3},
                      SolveCase{"EasedCurve", platform::Curve::EaseIn(), 0.25f, 1e-6f, 0.5f}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The exact answer is 0.65. The bracket goes from 0.5…1 to 0.5…0.75 and 0.625…0.75; width 0.25 is
// still above the precision of 0.2, 0.125 is not, and the middle is 0.6875.
TEST(TimeFromValue, CoarsePrecisionStopsEarly) {
    // Bounds 0…1 halve to width 0.125 after three steps; the answer is the middle of the last bracket.
    EXPECT_FLOAT_EQ(TimeFromValue(Line(), 1.3f, 0.2f), 0.6875f);
}

}  // namespace
