// Tunable parameters: the formulas of each kind, rounding, and the draws.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "foundation/params/param_const.h"
#include "foundation/params/param_progress_const.h"
#include "foundation/params/param_progress_range.h"
#include "foundation/params/param_range.h"
#include "platform/core/random.h"

namespace {

// Checks how the kinds of parameter turn a progress value into a number: constants, ranges, and
// lists of keys that are interpolated. The range kinds draw from the shared platform::Random, so
// their tests seed it first and then check bounds, coverage or repetition instead of fixed
// numbers. Where a value is rounded to an integer, halves go to the even neighbour. This helper
// builds the ramp from 1 at progress 0 to 2 at progress 10.
ParamProgressConst OneToTwo() {
    ParamProgressConst p;
    p.values = {{0, 1}, {10, 2}};
    return p;
}

TEST(RoundHalfToEvenTest, HalvesGoToTheEvenNeighbour) {
    // Values beyond the int range stop at INT_MAX or INT_MIN, and NaN gives 0; a plain cast of
    // these would be undefined.
    const struct {
        float in;
        int out;
    } cases[] = {{2.5f, 2},
                 {3.5f, 4},
                 {-2.5f, -2},
                 {0.5f, 0},
                 {1.5f, 2},
                 {-0.5f, 0},
                 {2.49f, 2},
                 {2.51f, 3},
                 {-3.5f, -4},
                 {7.0f, 7},
                 {1e10f, INT_MAX},
                 {-1e10f, INT_MIN},
                 {NAN, 0}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfToEven(c.in), c.out) << c.in;
}

TEST(ParamProgressConstTest, InterpolatesBetweenKeysAndClampsOutside) {
    const ParamProgressConst p = OneToTwo();
    // At 2.5 a quarter of the way is done, so the value is 1 + 0.25 * (2 - 1) = 1.25. Outside the
    // keys the end values hold.
    const struct {
        float progress;
        float value;
    } cases[] = {{-5, 1}, {0, 1}, {2.5f, 1.25f}, {5, 1.5f}, {10, 2}, {20, 2}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(p.GetValue(c.progress), c.value) << c.progress;
    EXPECT_EQ(p.GetValueInt(5), 2);  // 1.5 rounds to the even 2
    EXPECT_EQ(p.GetValueInt(15), 2);
    EXPECT_FLOAT_EQ(p.GetAverage(5), 1.5f);
}

TEST(ParamProgressConstTest, SingleKeyAndEmptyList) {
    ParamProgressConst single;
    single.values = {{3, 7}};
    for (float progress : {-1.0f, 3.0f, 100.0f}) EXPECT_FLOAT_EQ(single.GetValue(progress), 7);
    // An empty list gives 0.
    EXPECT_FLOAT_EQ(ParamProgressConst().GetValue(4), 0);
}

TEST(ParamProgressRangeTest, DrawsFromTheInterpolatedRange) {
    ParamProgressRange p;
    p.values = {{0, {1, 2}}, {10, {3, 6}}};
    // Both bounds are interpolated separately: halfway, the low one is between 1 and 3 and the
    // high one between 2 and 6, which gives 2 and 4.
    const struct {
        float progress;
        platform::Vec2 range;
    } cases[] = {{5, {2, 4}}, {-1, {1, 2}}, {12, {3, 6}}, {10, {3, 6}}};
    platform::Random::Seed(3);
    for (const auto& c : cases) {
        EXPECT_EQ(p.RangeAt(c.progress), c.range) << c.progress;
        for (int i = 0; i < 200; ++i) {
            const float v = p.GetValue(c.progress);
            EXPECT_GE(v, c.range.x);
            EXPECT_LE(v, c.range.y);
        }
    }
    EXPECT_FLOAT_EQ(ParamProgressRange().GetValue(3), 0);
}

TEST(ParamProgressRangeTest, AverageIsADrawNotTheMiddle) {
    ParamProgressRange p;
    p.values = {{0, {1, 3}}};
    platform::Random::Seed(5);
    std::set<float> averages;
    // The set keeps distinct results only, so a computed middle would leave a single entry.
    for (int i = 0; i < 10; ++i) averages.insert(p.GetAverage(0));
    EXPECT_GT(averages.size(), 1u);
}

TEST(ParamRangeTest, AverageIsTheMiddleAndIntegersCoverTheRange) {
    ParamRange p;
    p.value = {1, 3};
    for (float progress : {0.0f, 50.0f}) EXPECT_FLOAT_EQ(p.GetAverage(progress), 2);
    platform::Random::Seed(9);
    std::set<int> seen;
    // With three possible values, 500 draws leave practically no chance of missing a bound, and
    // the seed makes the result repeatable.
    for (int i = 0; i < 500; ++i) seen.insert(p.GetValueInt());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(ParamRangeTest, BoundsInTheOtherOrderStillBoundTheDraw) {
    ParamRange p;
    p.value = {3, 1};
    platform::Random::Seed(11);
    for (int i = 0; i < 200; ++i) {
        const float v = p.GetValue();
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 3);
    }
}

TEST(ParamRangeTest, DrawsComeFromTheSharedGenerator) {
    ParamRange p;
    p.value = {0, 100};
    platform::Random::Seed(21);
    const float first = p.GetValue();
    const float second = p.GetValue();
    EXPECT_NE(first, second);  // every call draws anew
    // Seeding again replays both draws, which works only if the parameter takes them from this
    // generator.
    platform::Random::Seed(21);
    EXPECT_EQ(p.GetValue(), first);
    EXPECT_EQ(p.GetValue(), second);
}

TEST(ParamConstTest, RoundsHalfToEven) {
    ParamConst p;
    p.value = 2.5f;
    EXPECT_EQ(p.GetValueInt(), 2);
    p.value = 3.5f;
    EXPECT_EQ(p.GetValueInt(), 4);
    EXPECT_FLOAT_EQ(p.GetValue(1000), 3.5f);
}

TEST(ParamBaseTest, IntegerAndAverageFormsFollowAnOverriddenValue) {
    // Overriding GetValue alone is enough, because the other forms in the base call it: 0.5 * 3
    // gives 1.5, which rounds to 2.
    struct Tripled : ParamBase {
        float GetValue(float progress) const override { return progress * 3; }
    };
    const Tripled p;
    const ParamBase& base = p;
    EXPECT_EQ(base.GetValueInt(0.5f), 2);  // 1.5 -> 2
    EXPECT_FLOAT_EQ(base.GetAverage(2), 6);
}

}  // namespace
