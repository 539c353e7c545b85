// Copies of vectors with one component changed, point reflection and magnitude clamping.
#pragma once

#include <glm/geometric.hpp>

#include "platform/core/math.h"

namespace ExtensionMethods {

inline Vec3 WithX(Vec3 v, float x) {
    return {x, v.y, v.z};
}
inline Vec3 WithY(Vec3 v, float y) {
    return {v.x, y, v.z};
}
inline Vec3 WithZ(Vec3 v, float z) {
    return {v.x, v.y, z};
}
inline Vec2 WithX(Vec2 v, float x) {
    return {x, v.y};
}
inline Vec2 WithY(Vec2 v, float y) {
    return {v.x, y};
}
/// The Vec3 (x, y, z).
inline Vec3 WithZ(Vec2 v, float z) {
    return {v.x, v.y, z};
}
inline Vec2 toVector2(Vec3 v) {
    return {v.x, v.y};
}

/// The point reflection of `direction` through `anchorPoint`.
template <class V>
V GetOppositeDirection(V direction, V anchorPoint) {
    return 2.0f * anchorPoint - direction;
}

/// v scaled to length max when longer, to length min when shorter, else unchanged.
/// A zero vector has no direction to scale along and stays zero.
template <class V>
V ClampMagnitude(V v, float min, float max) {
    const float length = glm::length(v);
    if (length > max) return v * (max / length);
    if (length < min && length > 0.0f) return v * (min / length);
    return v;
}

}  // namespace ExtensionMethods
