// Keyframed curves: Hermite evaluation, key insertion and the ready-made shapes.
#include "platform/tween/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// An infinite tangent on either side of a segment turns it into a step: the left value holds until
// the right key's time.
constexpr float kInf = std::numeric_limits<float>::infinity();
// Tangents a segment must not read: the in-tangent of its left key and the out-tangent of its right key.
constexpr float kUnread = 100.0f;

struct EvalCase {
    std::string name;
    // Keys are written as time, value, in-tangent, out-tangent.
    platform::Curve curve;
    float time;
    float expected;
};

class CurveEvaluate : public ::testing::TestWithParam<EvalCase> {};

// Outside its keys a curve holds the nearest key's value. The tangents of 5 in the two held cases
// make extrapolation visible: at time 0, one second before a key of value 2, it would give −3.
TEST_P(CurveEvaluate, MatchesHandComputedValue) {
    const EvalCase& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f);
}

// Hermite basis at s: h00 = 2s³−3s²+1, h10 = s³−2s²+s, h01 = −2s³+3s², h11 = s³−s²;
// value = h00·v0 + h10·dt·out0 + h01·v1 + h11·dt·in1.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    CurveEvaluate,
    ::testing::Values(
        EvalCase{"Empty", platform::Curve{}, 0.5f, 0.0f},
        EvalCase{"SingleKey", platform::Curve{{2, 7, 1, 1}}, -3.0f, 7.0f},
        EvalCase{"HeldBeforeFirstKey", platform::Curve{{1, 2, 5, 5}, {3, 4, 5, 5}}, 0.0f, 2.0f},
        EvalCase{"HeldAfterLastKey", platform::Curve{{1, 2, 5, 5}, {3, 4, 5, 5}}, 9.0f, 4.0f},
        EvalCase{"AtInteriorKey", platform::Curve{{0, 0, 0, 0}, {1, 3, 0, 0}, {2, 0, 0, 0}}, 1.0f, 3.0f},
        // s = 0.5, dt = 2: 0.125·2·1 + 0.5·1 = 0.75 (0.625 if tangents were not scaled by dt).
        EvalCase{"TangentScaledBySegmentLength",
                 platform::Curve{{0, 0, kUnread, 1}, {2, 1, 0, kUnread}},
                 1.0f,
                 0.75f},
        // s = 0.25, dt = 2: 0.84375·2 + 0.140625·2·(−1) + 0.15625·0 − 0.046875·2·3 = 1.125.
        EvalCase{
            "OutOfLeftAndInOfRight", platform::Curve{{1, 2, kUnread, -1}, {3, 0, 3, kUnread}}, 1.5f, 1.125f},
        // Second segment, s = 0.5, flat tangents: smoothstep halfway between 3 and 1.
        EvalCase{"PicksTheSegmentAroundTheTime",
                 platform::Curve{{0, 0, 0, 0}, {1, 3, 0, 0}, {2, 1, 0, 0}},
                 1.5f,
                 2.0f},
        EvalCase{"InfiniteOutTangentIsAStep", platform::Curve{{0, 1, 0, kInf}, {1, 5, 0, 0}}, 0.99f, 1.0f},
        EvalCase{"InfiniteInTangentIsAStep", platform::Curve{{0, 1, 0, 0}, {1, 5, -kInf, 0}}, 0.5f, 1.0f},
        EvalCase{"StepReachesTheRightKeyAtItsTime",
                 platform::Curve{{0, 1, 0, kInf}, {1, 5, 0, 0}, {2, 6, 0, 0}},
                 1.0f,
                 5.0f}),
    [](const auto& param_info) { return param_info.param.name; });

TEST(CurveAddKey, KeepsKeysSortedAndReturnsTheIndex) {
    platform::Curve c;
    EXPECT_EQ(c.AddKey(1, 10), 0);
    EXPECT_EQ(c.AddKey(3, 30), 1);
    // The index is the place after insertion. Time 2 lands between 1 and 3 and gets 1, which moves
    // the key at time 3 on to index 2, so indices returned earlier can go stale.
    EXPECT_EQ(c.AddKey(2, 20), 1);
    EXPECT_EQ(c.AddKey(0, 0), 0);
    ASSERT_EQ(c.length(), 4);
    for (int i = 0; i < c.length(); ++i)
        EXPECT_EQ(c.keys()[static_cast<size_t>(i)].time, static_cast<float>(i));
}

TEST(CurveAddKey, RefusesASecondKeyAtTheSameTime) {
    platform::Curve c{{0, 1, 0, 0}, {1, 2, 0, 0}};
    // A refused key leaves the existing one fully as it was; both its value and its tangent are
    // checked for traces of the new one.
    EXPECT_EQ(c.AddKey({1, 99, 5, 5}), -1);
    ASSERT_EQ(c.length(), 2);
    EXPECT_EQ(c.keys()[1].value, 2);
    EXPECT_EQ(c.keys()[1].inTangent, 0);
}

TEST(CurveAddKey, ListConstructorSortsAndKeepsTheFirstKeyOfATime) {
    // Of the two keys at time 2 the one listed first, with value 20, stays. Sorting must therefore
    // not swap keys of equal time.
    const platform::Curve c{{2, 20, 0, 0}, {0, 0, 0, 0}, {2, 99, 0, 0}};
    ASSERT_EQ(c.length(), 2);
    EXPECT_EQ(c.keys()[0].time, 0);
    EXPECT_EQ(c.keys()[1].value, 20);
}

struct ShapeCase {
    std::string name;
    platform::Curve curve;
    // A plain function pointer, so the formulas below must be lambdas without captures.
    float (*exact)(float s);
};

class CurveShape : public ::testing::TestWithParam<ShapeCase> {};

// The formulas are polynomials of degree three at most, which a cubic Hermite segment can match
// exactly. The tolerance is there only for float rounding.
TEST_P(CurveShape, FollowsItsFormulaOverTheUnitInterval) {
    const ShapeCase& c = GetParam();
    // An eighth is exact in binary, so the sum reaches 1 without drift and the end point is
    // sampled too.
    for (float s = 0; s <= 1.0f; s += 0.125f)
        EXPECT_NEAR(c.curve.Evaluate(s), c.exact(s), 1e-5f) << "s = " << s;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes,
    CurveShape,
    ::testing::Values(
        ShapeCase{"Linear", platform::Curve::Linear(), [](float s) { return s; }},
        ShapeCase{"EaseIn", platform::Curve::EaseIn(), [](float s) { return s * s; }},
        ShapeCase{"EaseOut", platform::Curve::EaseOut(), [](float s) { return 1 - (1 - s) * (1 - s); }},
        ShapeCase{"EaseInOut", platform::Curve::EaseInOut(), [](float s) { return s * s * (3 - 2 * s); }},
        ShapeCase{"ThereAndBack", platform::Curve::ThereAndBack(), [](float s) { return 4 * s * (1 - s); }}),
    [](const auto& param_info) { return param_info.param.name; });

TEST(CurveShape, TakesItsEndPointsFromTheArguments) {
    // The arguments are start time, start value, end time, end value. Time 2 lies halfway between
    // 1 and 3 and gives 15, while time 0 lies before the start and holds 10.
    const platform::Curve line = platform::Curve::Linear(1, 10, 3, 20);
    EXPECT_FLOAT_EQ(line.Evaluate(2), 15);
    EXPECT_FLOAT_EQ(line.Evaluate(0), 10);
    // The peak value 3 is reached at the middle, time 3, and the curve is back at its start value
    // 1 at time 4.
    const platform::Curve bump = platform::Curve::ThereAndBack(2, 1, 4, 3);
    EXPECT_FLOAT_EQ(bump.Evaluate(3), 3);
    EXPECT_FLOAT_EQ(bump.Evaluate(4), 1);
    EXPECT_FLOAT_EQ(platform::Curve::EaseIn(0, 2, 2, 0).Evaluate(1), 1.5f);  // 2 − 2·0.5²
}

}  // namespace
