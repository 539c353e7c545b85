// Vector and rotation types of the scene, and Euler conversions in degrees.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegToRad = kPi / 180;
constexpr float kRadToDeg = 57.29578f;

/// Rotation from Euler angles in degrees, applied z, then x, then y (about fixed axes).
Quat EulerToQuat(Vec3 degrees);
/// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 QuatToEuler(Quat q);
/// An angle in degrees brought into [0, 360).
float Repeat360(float degrees);
Vec3 Repeat360(Vec3 degrees);

}  // namespace math

}  // namespace platform
