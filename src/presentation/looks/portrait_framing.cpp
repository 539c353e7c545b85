/*
 * Each frame widens the camera's field of view on screens narrower than the reference aspect, so
 * they show the same width as the reference screen. The result is worked out from this component's
 * own fieldOfView, not the camera's, so it does not build up over frames.
 */
#include "presentation/looks/portrait_framing.h"

#include <cmath>

#include "platform/camera/virtual_camera.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"

float PortraitFraming::FitFieldOfView(float fieldOfView, float aspect, float referenceAspect) {
    if (aspect <= 0 || referenceAspect <= 0 || aspect >= referenceAspect) return fieldOfView;
    // Keep the horizontal angle of the reference screen.
    const float halfWidth = std::tan(fieldOfView * 0.5f * math::kDegToRad) * referenceAspect;
    // With 60 degrees and a 16:9 reference, halfWidth is about 1.026, so a square screen gets
    // about 91.5 degrees.
    return 2 * std::atan(halfWidth / aspect) * math::kRadToDeg;
}

void PortraitFraming::Update() {
    VirtualCamera* camera = Node().GetComponent<VirtualCamera>();
    const Screen& screen = GetScene().GetInput().screen;
    if (!camera || screen.width <= 0 || screen.height <= 0) return;
    camera->fieldOfView = FitFieldOfView(
        fieldOfView, static_cast<float>(screen.width) / static_cast<float>(screen.height), referenceAspect);
}
