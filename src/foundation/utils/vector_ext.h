// Copies of vectors with one component changed, point reflection and magnitude clamping.
#pragma once

#include <glm/geometric.hpp>

#include "platform/core/math.h"

namespace ExtensionMethods {

inline platform::Vec3 WithX(platform::Vec3 v, float x) {
    return {x, v.y, v.z};
}
inline platform::Vec3 WithY(platform::Vec3 v, float y) {
    return {v.x, y, v.z};
}
inline platform::Vec3 WithZ(platform::Vec3 v, float z) {
    return {v.x, v.y, z};
}
inline platform::Vec2 WithX(platform::Vec2 v, float x) {
    return {x, v.y};
}
inline platform::Vec2 WithY(platform::Vec2 v, float y) {
    return {v.x, y};
}
/// The Vec3 (x, y, z).
inline platform::Vec3 WithZ(platform::Vec2 v, float z) {
    return {v.x, v.y, z};
}
inline platform::Vec2 toVector2(platform::Vec3 v) {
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
