/*
 * Checks the vector helpers: replacing components, mirroring, clamping a length, angles, and
 * segment geometry. Computed vectors are mostly compared by distance with a small tolerance, while
 * results that are exact in float use plain equality. Many of the cases are degenerate ones, such
 * as zero vectors, segments without length and parallel lines.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/utils/vector_ext.h"
#include "foundation/utils/vector_helper.h"
#include "glm_print.h"
#include "platform/core/random.h"

using namespace ExtensionMethods;
using namespace VectorHelper;

namespace {

::testing::AssertionResult Near(platform::Vec2 actual, platform::Vec2 expected, float tolerance = 1e-5f) {
    // Compares the distance between the points, not each component. A NaN in the result makes the
    // comparison false, so it is reported as a failure.
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", " << expected.y << ")";
}

}  // namespace

TEST(VectorExt, WithReplacesOneComponent) {
    const platform::Vec3 v(1, 2, 3);
    EXPECT_EQ(WithX(v, 9), platform::Vec3(9, 2, 3));
    EXPECT_EQ(WithY(v, 9), platform::Vec3(1, 9, 3));
    EXPECT_EQ(WithZ(v, 9), platform::Vec3(1, 2, 9));
    const platform::Vec2 w(1, 2);
    EXPECT_EQ(WithX(w, 9), platform::Vec2(9, 2));
    EXPECT_EQ(WithY(w, 9), platform::Vec2(1, 9));
    // Giving a Vec2 a z yields a Vec3, unlike the other replacements, which keep the type.
    EXPECT_EQ(WithZ(w, 9), platform::Vec3(1, 2, 9));
    EXPECT_EQ(toVector2(v), platform::Vec2(1, 2));
}

// The result is twice the anchor minus the point: for (3, 1) about (1, 1) that is (2 - 3, 2 - 1) =
// (-1, 1).
TEST(VectorExt, OppositeDirectionReflectsThroughTheAnchor) {
    EXPECT_EQ(GetOppositeDirection(platform::Vec2(3, 1), platform::Vec2(1, 1)), platform::Vec2(-1, 1));
    EXPECT_EQ(GetOppositeDirection(platform::Vec3(1, 2, 3), platform::Vec3(0, 0, 0)),
              platform::Vec3(-1, -2, -3));
}

// The direction is kept and only the length changes. (3, 4) has length 5 and is scaled by 2/5;
// (0.3, 0.4) has length 0.5 and is doubled. The zero vector stays zero although it is shorter than
// min, since normalising it would divide by zero.
TEST(VectorExt, ClampMagnitude) {
    struct Case {
        platform::Vec2 v;
        float min, max;
        platform::Vec2 expected;
    };
    const Case cases[] = {
        {{3, 4}, 1, 2, {1.2f, 1.6f}},        // too long
        {{0.3f, 0.4f}, 1, 2, {0.6f, 0.8f}},  // too short
        {{0.6f, 0.8f}, 1, 2, {0.6f, 0.8f}},  // length exactly min
        {{1.2f, 1.6f}, 1, 2, {1.2f, 1.6f}},  // length exactly max
        {{0, -1.5f}, 1, 2, {0, -1.5f}},      // inside
        {{0, 0}, 1, 2, {0, 0}},              // no direction to scale along
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(ClampMagnitude(c.v, c.min, c.max), c.expected)) << "v = " << c.v.x << ", " << c.v.y;

    const platform::Vec3 long3 = ClampMagnitude(platform::Vec3(0, 0, 10), 0, 2);
    EXPECT_FLOAT_EQ(long3.z, 2);
}

// Angles run from the x axis towards the y axis. Negative angles and those past a full turn are
// accepted: 405 is 360 + 45 and gives the same vector as 45.
TEST(VectorHelper, VectorFromAngleInDegrees) {
    struct Case {
        float degrees;
        platform::Vec2 expected;
    };
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {0, {1, 0}}, {90, {0, 1}}, {180, {-1, 0}}, {-90, {0, -1}}, {45, {h, h}}, {405, {h, h}}};
    for (const Case& c : cases) EXPECT_TRUE(Near(GetVectorFromAngle(c.degrees), c.expected)) << c.degrees;
}

TEST(VectorHelper, RandomDirectionStaysWithinTheAngles) {
    platform::Random::Seed(7);
    for (int i = 0; i < 200; ++i) {
        const platform::Vec2 v = GetRandomDirectionNormalizedVector2(10, 80);
        EXPECT_NEAR(glm::length(v), 1, 1e-5f);
        // Turns the vector back into degrees. The range 10 to 80 stays far from the jump of atan2
        // at 180, so plain comparisons work; the slack allows for float rounding.
        const float degrees = std::atan2(v.y, v.x) * 180.0f / 3.14159265f;
        EXPECT_GE(degrees, 10 - 1e-3f);
        EXPECT_LE(degrees, 80 + 1e-3f);
    }
    // Equal bounds leave one possible direction, so this result does not depend on the seed.
    EXPECT_TRUE(Near(GetRandomDirectionNormalizedVector2(90, 90), platform::Vec2(0, 1)));
}

// The point is projected onto the line and the position along it is held between 0 and 1. In the
// slanted case (2, 0) · (2, 2) = 4 over the squared length 8 gives 0.5, hence (2, 2). When a
// equals b that division has a zero divisor, and the answer must be a.
TEST(VectorHelper, ClosestPointOnSegment) {
    struct Case {
        platform::Vec2 a, b, p, expected;
    };
    const Case cases[] = {
        {{0, 0}, {2, 0}, {3, 1}, {2, 0}},    // past b
        {{0, 0}, {2, 0}, {1, 5}, {1, 0}},    // above the middle
        {{0, 0}, {2, 0}, {-4, -1}, {0, 0}},  // before a
        {{1, 1}, {3, 3}, {3, 1}, {2, 2}},    // slanted
        {{1, 1}, {1, 1}, {5, 5}, {1, 1}},    // no length
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(GetClosestPointOnLineSegment(c.a, c.b, c.p), c.expected))
            << "p = " << c.p.x << ", " << c.p.y;
}

// Touching counts as meeting, but parallel segments never do, even when they overlap or are
// identical. In the fourth case the lines cross at (1.5, 1.5), past the end of both segments, so
// the answer is false.
TEST(VectorHelper, SegmentIntersection) {
    struct Case {
        const char* what;
        platform::Vec2 p1, p2, p3, p4;
        bool meet;
    };
    const Case cases[] = {
        {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
        {"touching end to end", {0, 0}, {1, 1}, {1, 1}, {2, 0}, true},
        {"an end on the other's middle", {0, 0}, {2, 0}, {1, 0}, {1, 3}, true},
        {"lines cross beyond the segments", {0, 0}, {1, 1}, {3, 0}, {2, 1}, false},
        {"one stops short", {0, 0}, {2, 0}, {1, 0.5f}, {1, 3}, false},
        {"parallel apart", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false},
        {"parallel overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false},
        {"same segment", {0, 0}, {2, 0}, {0, 0}, {2, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reversing a segment or swapping the two flips the determinant's sign: both branches.
        EXPECT_EQ(FasterLineSegmentIntersection(c.p1, c.p2, c.p3, c.p4), c.meet);
        EXPECT_EQ(FasterLineSegmentIntersection(c.p2, c.p1, c.p3, c.p4), c.meet);
        EXPECT_EQ(FasterLineSegmentIntersection(c.p1, c.p2, c.p4, c.p3), c.meet);
        EXPECT_EQ(FasterLineSegmentIntersection(c.p3, c.p4, c.p1, c.p2), c.meet);
    }
}
