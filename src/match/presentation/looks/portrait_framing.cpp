/*
 * Recomputes the camera's vertical field of view on each update, starting from the authored value
 * so that results do not compound.
 */
#include "match/presentation/looks/portrait_framing.h"

#include <cmath>

#include "platform/camera/virtual_camera.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"

float PortraitFraming::FitFieldOfView(float fieldOfView, float aspect, float referenceAspect) {
    // Returning early for non-positive ratios also keeps the division below away from zero.
    if (aspect <= 0 || referenceAspect <= 0 || aspect >= referenceAspect) return fieldOfView;
    // Keep the horizontal angle of the reference screen.
    const float halfWidth = std::tan(fieldOfView * 0.5f * platform::math::kDegToRad) * referenceAspect;
    // An authored 60 degrees at 9:16 becomes about 71.6 on a 9:20 screen.
    return 2 * std::atan(halfWidth / aspect) * platform::math::kRadToDeg;
}

void PortraitFraming::Update() {
    platform::VirtualCamera* camera = Node().GetComponent<platform::VirtualCamera>();
    const platform::Screen& screen = GetScene().GetInput().screen;
    if (!camera || screen.width <= 0 || screen.height <= 0) return;
    camera->fieldOfView = FitFieldOfView(
        fieldOfView, static_cast<float>(screen.width) / static_cast<float>(screen.height), referenceAspect);
}
