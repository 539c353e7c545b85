// Fits a camera set-up's view to the screen's shape. The field of view is authored for a
// portrait phone (9:16); a narrower screen widens it so the table's width still fits, and a
// wider one (landscape) keeps the authored height of the view, showing more at the sides.
#pragma once

#include "platform/core/component.h"

namespace platform {
class VirtualCamera;
}  // namespace platform

class PortraitFraming : public platform::Component {
public:
    /// Vertical field of view on the reference screen, in degrees.
    float fieldOfView = 60;
    /// Width over height of the screen the view is authored for.
    float referenceAspect = 9.0f / 16.0f;

    /// Vertical field of view for a screen of this width over height.
    static float FitFieldOfView(float fieldOfView, float aspect, float referenceAspect);

protected:
    void Update() override;
};
