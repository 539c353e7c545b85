// Draws the scene's UI canvases into an overlay: images as shapes, labels as text.
#pragma once

#include <vector>

namespace platform {

class Canvas;
class Overlay;
class Scene;

namespace render {

class UiPainter {
public:
    UiPainter() { canvases_.reserve(16); }

    /// Every active canvas of the scene in draw order, each element in hierarchy order.
    void Paint(const Scene& scene, Overlay& overlay);

private:
    std::vector<Canvas*> canvases_;  // scratch, kept warm
};

}  // namespace render

}  // namespace platform
