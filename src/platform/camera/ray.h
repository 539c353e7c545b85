// A half-line in world space: picking and screen-to-world conversions.
#pragma once

#include "platform/core/math.h"

namespace platform {

struct Ray {
    Vec3 origin{0, 0, 0};
    /// Unit length when made by a camera.
    Vec3 direction{0, 0, 1};

    /// The point at a distance along the ray.
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
