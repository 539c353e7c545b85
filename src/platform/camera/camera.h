// The view of the scene: a perspective camera at its node's world pose.
//
// Frames: the scene is x right, y up, z forward, so a camera looks along its node's
// +z with +x to the right of the screen. ViewMatrix maps into OpenGL eye space
// (looking down -z), which mirrors z: triangle winding flips between the two.
//
// Points: screen points are pixels with the origin at the bottom left, y up (as the
// pointer reports them); viewport points run 0…1 across the view, y up. In both,
// z is the depth in world units along the camera's forward axis.
#pragma once

#include <string>

#include "platform/camera/ray.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class Scene;

class Camera : public Component {
public:
    /// Role of the camera that Main() prefers.
    static constexpr const char* kMainRole = "MainCamera";
    /// Sensor height in mm of the focal-length convention (a 35 mm film frame is 36 × 24).
    static constexpr float kSensorHeight = 24.0f;

    /// The current scene's first active camera with the main role, else its first active camera.
    static Camera* Main();
    static Camera* Main(const Scene& scene);

    /// Focal length in mm that gives a vertical field of view (degrees) on the 24 mm sensor:
    /// 12 / tan(fov / 2).
    static float FieldOfViewToFocalLength(float fieldOfView);
    static float FocalLengthToFieldOfView(float focalLength);

    float FocalLength() const { return FieldOfViewToFocalLength(fieldOfView); }
    void SetFocalLength(float millimetres) { fieldOfView = FocalLengthToFieldOfView(millimetres); }

    /// Screen size in pixels, from the scene's input.
    int PixelWidth() const;
    int PixelHeight() const;
    /// Width over height of the screen.
    float Aspect() const;

    /// World to eye space (OpenGL convention); the node's scale is ignored.
    Mat4 ViewMatrix() const;
    /// Eye space to clip space, depth -1…1.
    Mat4 ProjectionMatrix() const;

    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec2 screen) const { return ScreenToViewportPoint(Vec3(screen, 0)); }
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The world point at a viewport point whose z is the depth along the forward axis.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

    /// Ray from the near plane through a viewport point (its z is ignored); unit direction.
    Ray ViewportPointToRay(Vec3 viewport) const;
    Ray ScreenPointToRay(Vec3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }
    Ray ScreenPointToRay(Vec2 screen) const { return ScreenPointToRay(Vec3(screen, 0)); }

    /// Vertical field of view in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// Colour the renderer clears the frame with.
    Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};
    /// "MainCamera" marks the camera Main() prefers.
    std::string role;

private:
    /// Direction in the camera's local frame through a viewport point, with z = 1.
    Vec3 LocalDirection(Vec2 viewport) const;
};

}  // namespace platform
