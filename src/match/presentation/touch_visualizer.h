// The finger stretch band: a translucent band across the screen whose top edge lies on the
// release line and is pulled down to the finger. Fades in each time an aim begins.
//
// The band's node is a child of the camera (local axes match the screen) and faces along the
// camera's forward axis; its mesh is a flat grid spanning -0.5..0.5 in x and y.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/graphics/material.h"
#include "platform/tween/curve.h"

namespace platform {
class Camera;
}  // namespace platform
class TouchVisualizerDeformer;

class TouchVisualizer : public platform::Component {
public:
    // Set in the scene
    /// Fade-in over normalised time 0..1; scales both the opacity and the release-line height.
    platform::Curve appearCurve;
    /// Fade-in length in seconds of the wall clock.
    float appearDuration = 0;
    /// The band's full opacity.
    float alpha = 0.32f;

    /// Stores the release height in pixels as a fraction of the screen height.
    void Init(float maxDeltaHeight);
    /// Finds the camera, the band's own material and the deformer, then fits the band.
    void Init();
    void Show();
    void Hide();
    /// Fits the band to the visible screen on its own plane.
    void UpdateSize();
    /// Places the band, fades it in and tells the deformer where the finger is.
    void UpdatePosition();

    const platform::MaterialRef& BandMaterial() const { return material; }

protected:
    void LateUpdate() override;

private:
    platform::Camera* camera = nullptr;
    platform::MaterialRef material;
    TouchVisualizerDeformer* deformer = nullptr;
    platform::Vec3 diff{0};
    platform::Vec3 bottomLeftPoint{0};
    float widthScale = 1.1f;
    float maxDeltaHeight = 0;
    /// The release height in pixels until the screen has a height to take its fraction of. The
    /// fraction is taken once, when the aim begins: the pixels are those of that moment, and a
    /// render size changed later (pixels and density together) leaves the fraction as it was.
    float maxDeltaHeightPixels = 0;
    void TakeScreenFraction();
    platform::Vec3 startPosition{0};
    double startDate = 0;
    float prevFocalLength = 0;
};
