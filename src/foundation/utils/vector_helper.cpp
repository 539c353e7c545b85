#include "foundation/utils/vector_helper.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/math.h"
#include "platform/core/random.h"

namespace VectorHelper {

Vec2 GetVectorFromAngle(float angle) {
    const float a = angle * math::kDegToRad;
    return {std::cos(a), std::sin(a)};
}

Vec2 GetRandomDirectionNormalizedVector2(float minAngle, float maxAngle) {
    return GetVectorFromAngle(Random::Range(minAngle, maxAngle));
}

Vec2 GetClosestPointOnLineSegment(Vec2 a, Vec2 b, Vec2 p) {
    const Vec2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared == 0.0f) return a;  // avoids 0/0
    const float t = glm::dot(p - a, ab) / lengthSquared;
    if (t < 0.0f) return a;
    if (t > 1.0f) return b;
    return a + ab * t;
}

bool FasterLineSegmentIntersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) {
    const Vec2 a = p2 - p1;
    const Vec2 b = p3 - p4;
    const Vec2 c = p1 - p3;
    const float d = a.y * b.x - a.x * b.y;
    if (d == 0.0f) return false;
    const float alpha = b.y * c.x - b.x * c.y;
    const float beta = a.x * c.y - a.y * c.x;
    if (d > 0.0f) return alpha >= 0.0f && alpha <= d && beta >= 0.0f && beta <= d;
    return alpha <= 0.0f && alpha >= d && beta <= 0.0f && beta >= d;
}

}  // namespace VectorHelper
