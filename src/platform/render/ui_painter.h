// Draws the scene's UI canvases into an overlay: images as shapes, labels as text.
#pragma once

#include <vector>

namespace platform {

class Canvas;
class Overlay;
class Scene;

namespace render {

class GlyphAtlas;

class UiPainter {
public:
    UiPainter() { canvases_.reserve(16); }

    /// Every active canvas of the scene in draw order, each element in hierarchy order.
    void Paint(const Scene& scene, Overlay& overlay);
    /// Notes in the atlas the glyphs of every label Paint would draw now.
    void NoteGlyphs(const Scene& scene, GlyphAtlas& atlas);

private:
    /// Calls paint(node, index, view) for each live, enabled component of each visible element.
    template <class Fn>
    void Walk(const Scene& scene, Fn&& paint);

    std::vector<Canvas*> canvases_;  // scratch, kept warm
};

}  // namespace render

}  // namespace platform
