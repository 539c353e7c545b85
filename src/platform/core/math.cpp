/*
 * Converts Euler degrees to quaternions and back under one convention, R = Ry * Rx * Rz, so both
 * directions must change together.
 */
#include "platform/core/math.h"

#include <cmath>

namespace platform {

namespace math {

Quat EulerToQuat(Vec3 degrees) {
    const Vec3 r = degrees * kDegToRad;
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 QuatToEuler(Quat q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.999999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        x = sx > 0 ? 1.5707964f : -1.5707964f;
        // Only y - z (at x = 90) or y + z (at x = -90) can be recovered: x = 90, y = 50, z = 20
        // gives y = 30.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return Repeat360(Vec3(x, y, z) * kRadToDeg);
}

float Repeat360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative such as -1e-6 plus 360 rounds to 360.0f, which must wrap to 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

Vec3 Repeat360(Vec3 degrees) {
    return Vec3(Repeat360(degrees.x), Repeat360(degrees.y), Repeat360(degrees.z));
}

}  // namespace math

}  // namespace platform
