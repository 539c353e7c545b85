/*
 * Finds the scene's main camera and converts points between world, viewport and screen space.
 * Viewport coordinates run from 0 to 1 across the picture, and z carries the depth along the
 * camera's forward axis in world units. Conversions read the node's pose and the screen size at
 * each call, so nothing here is cached.
 */
#include "platform/camera/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene.h"

namespace platform {

Camera* Camera::Main() {
    const Scene* scene = Scene::Current();
    return scene ? Main(*scene) : nullptr;
}

Camera* Camera::Main(const Scene& scene) {
    // Creation order, so the first camera the scene made wins.
    Camera* first = nullptr;
    // A camera with the main role wins at once, wherever it stands in the order; the first camera
    // is only the fallback, and a scene without cameras gives nullptr.
    for (Camera& c : scene.Each<Camera>()) {
        if (c.role == kMainRole) return &c;
        if (!first) first = &c;
    }
    return first;
}

float Camera::FieldOfViewToFocalLength(float fov) {
    // The angle is the vertical one, in degrees. At 90 the tangent is 1, so the focal length
    // equals half the sensor height.
    return kSensorHeight * 0.5f / std::tan(fov * 0.5f * math::kDegToRad);
}

float Camera::FocalLengthToFieldOfView(float focalLength) {
    return 2.0f * std::atan(kSensorHeight * 0.5f / focalLength) * math::kRadToDeg;
}

int Camera::PixelWidth() const {
    return GetScene().GetInput().screen.width;
}

int Camera::PixelHeight() const {
    return GetScene().GetInput().screen.height;
}

float Camera::Aspect() const {
    const int h = PixelHeight();
    return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
    const Mat4 cameraToWorld = glm::translate(Mat4(1), Node().Position()) * glm::mat4_cast(Node().Rotation());
    // The camera looks along its local +z, while glm::perspective by default expects the view
    // along -z, hence the flip after the inverse. The node's scale is left out.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(fieldOfView * math::kDegToRad, Aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    // At least one pixel, so a screen of zero size causes no division by zero.
    const float w = static_cast<float>(std::max(PixelWidth(), 1));
    const float h = static_cast<float>(std::max(PixelHeight(), 1));
    return Vec3(screen.x / w, screen.y / h, screen.z);
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    return Vec3(viewport.x * static_cast<float>(PixelWidth()),
                viewport.y * static_cast<float>(PixelHeight()),
                viewport.z);
}

// The result is not normalised: its z is exactly 1, so multiplying it by a depth gives the local
// point at that depth. The viewport centre (0.5, 0.5) gives (0, 0, 1).
Vec3 Camera::LocalDirection(Vec2 viewport) const {
    const float tanHalf = std::tan(fieldOfView * 0.5f * math::kDegToRad);
    return Vec3((2 * viewport.x - 1) * tanHalf * Aspect(), (2 * viewport.y - 1) * tanHalf, 1);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    // In the camera's own frame the perspective divide is by the forward depth.
    const Vec3 local = glm::inverse(Node().Rotation()) * (world - Node().Position());
    const float tanHalf = std::tan(fieldOfView * 0.5f * math::kDegToRad);
    const float depth = local.z;
    // A point in the camera's own plane has no projection; it gets the viewport centre with depth
    // 0.
    if (std::fabs(depth) < 1e-12f) return Vec3(0.5f, 0.5f, 0);
    const float x = local.x / (depth * tanHalf * Aspect());
    const float y = local.y / (depth * tanHalf);
    // Behind the camera the depth is negative and x and y come out mirrored, so callers must check
    // z before using them.
    return Vec3((x + 1) * 0.5f, (y + 1) * 0.5f, depth);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return Node().Position() + Node().Rotation() * (LocalDirection(Vec2(viewport)) * viewport.z);
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    const Vec3 local = LocalDirection(Vec2(viewport));
    const Quat rotation = Node().Rotation();
    // The ray starts on the near plane, not at the camera; only its direction is normalised.
    return Ray{Node().Position() + rotation * (local * nearClipPlane), glm::normalize(rotation * local)};
}

}  // namespace platform
