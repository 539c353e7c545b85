// An infinite plane, normal · p + distance = 0, and the ray cast against it.
#pragma once

#include <cmath>

#include "platform/camera/ray.h"
#include "platform/core/math.h"

namespace platform {

struct Plane {
    Vec3 normal{0, 1, 0};
    /// Signed distance of the origin from the plane, along the normal.
    float distance = 0;

    Plane() = default;
    Plane(Vec3 inNormal, float d) : normal(glm::normalize(inNormal)), distance(d) {}
    /// The plane through a point with the given normal (normalised here).
    Plane(Vec3 inNormal, Vec3 inPoint)
        : normal(glm::normalize(inNormal)), distance(-glm::dot(normal, inPoint)) {}

    /// Signed distance of a point: positive on the side the normal points to.
    float GetDistanceToPoint(Vec3 point) const { return glm::dot(normal, point) + distance; }

    /// Distance along the ray to the plane in `enter`. False for a ray parallel to the plane
    /// (enter 0) or one that meets it behind its origin (enter then is that negative distance,
    /// which callers may still use to reach the plane backwards).
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = glm::dot(ray.direction, normal);
        const float gap = -glm::dot(ray.origin, normal) - distance;
        if (std::fabs(along) < 1e-6f) {
            enter = 0;
            return false;
        }
        enter = gap / along;
        return enter > 0;
    }
};

}  // namespace platform
