/*
 * Plane geometry on Vec2 built from dot and cross products, plus directions made from angles in
 * degrees.
 */
#include "foundation/utils/vector_helper.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/math.h"
#include "platform/core/random.h"

namespace VectorHelper {

platform::Vec2 GetVectorFromAngle(float angle) {
    const float a = angle * platform::math::kDegToRad;
    return {std::cos(a), std::sin(a)};
}

platform::Vec2 GetRandomDirectionNormalizedVector2(float minAngle, float maxAngle) {
    return GetVectorFromAngle(platform::Random::Range(minAngle, maxAngle));
}

platform::Vec2 GetClosestPointOnLineSegment(platform::Vec2 a, platform::Vec2 b, platform::Vec2 p) {
    const platform::Vec2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared == 0.0f) return a;  // avoids 0/0
    // Position of p's projection along the segment, 0 at a and 1 at b: for a (0, 0), b (4, 0), p
    // (1, 3) it is 4 / 16 = 0.25, giving (1, 0).
    const float t = glm::dot(p - a, ab) / lengthSquared;
    if (t < 0.0f) return a;
    if (t > 1.0f) return b;
    return a + ab * t;
}

bool FasterLineSegmentIntersection(platform::Vec2 p1,
                                   platform::Vec2 p2,
                                   platform::Vec2 p3,
                                   platform::Vec2 p4) {
    const platform::Vec2 a = p2 - p1;
    const platform::Vec2 b = p3 - p4;
    const platform::Vec2 c = p1 - p3;
    const float d = a.y * b.x - a.x * b.y;
    // The cross product of the directions is zero for parallel segments and for one without
    // length.
    if (d == 0.0f) return false;
    const float alpha = b.y * c.x - b.x * c.y;
    const float beta = a.x * c.y - a.y * c.x;
    // alpha / d and beta / d are the crossing's positions along the two segments and must lie in 0
    // to 1. Comparing with d avoids the division, but a negative d turns the inequalities round.
    if (d > 0.0f) return alpha >= 0.0f && alpha <= d && beta >= 0.0f && beta <= d;
    return alpha <= 0.0f && alpha >= d && beta <= 0.0f && beta >= d;
}

}  // namespace VectorHelper
