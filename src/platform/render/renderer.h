// Draws a scene with OpenGL 3.3 core (or ES 3.0): its mesh renderers, particles, UI canvases
// and a free screen overlay, into the current context's framebuffer.
//
// Contents: view | lighting | renderer (create, render, overlay, read back).
// Order of a frame: opaque meshes front to back; transparent meshes by sorting order, then
// back to front (back faces culled, depth not written); particles; the UI
// canvases; the overlay. Once warm, a frame allocates nothing.
// Few calls draw it: the copies of one mesh go out as one instanced draw (the blended ones
// only where no overlapping draw would change places), static meshes merged into one buffer
// draw in one call, the camera and the lights are one uniform buffer, the UI one draw.
// With a scene scale below 1 the meshes and particles are drawn into a smaller offscreen
// target, which is stretched over the frame; the UI and the overlay are drawn on top at every
// pixel, so text stays sharp however coarse the table is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/fonts.h"
#include "platform/render/image.h"
#include "platform/render/overlay.h"
#include "platform/storage/result.h"

namespace platform {

class Camera;
class Scene;

// View

/// Where the scene is seen from, and the colour behind it.
struct RenderView {
    Mat4 view{1};
    Mat4 projection{1};
    Vec4 clearColor{0.10f, 0.12f, 0.15f, 1};

    /// The camera's matrices and background colour.
    static RenderView FromCamera(const Camera& camera);
};

// Lighting

/// Light on the sRGB colours as authored, evaluated per vertex; the defaults give a warm key
/// light from above and behind the viewer over a cool sky.
struct Lighting {
    /// Direction towards the light, world space.
    Vec3 towardsLight = glm::normalize(Vec3(-0.35f, 1.0f, 0.45f));
    Vec3 color{0.60f, 0.58f, 0.54f};
    /// Ambient from above and from below, blended by the normal.
    Vec3 sky{0.60f, 0.62f, 0.68f};
    Vec3 ground{0.34f, 0.32f, 0.31f};
};

struct RenderStats {
    /// Samples per pixel of the last frame (1: no multisampling).
    int samples = 1;
    /// Pixels of the last frame's scene, before it was stretched to the frame (see sceneScale).
    int sceneWidth = 0, sceneHeight = 0;
    /// Mesh renderers drawn (after culling), opaque and transparent.
    int opaqueDraws = 0;
    int transparentDraws = 0;
    /// GL draw calls of the last frame, every pass included (meshes, particles, UI, stretch).
    int drawCalls = 0;
    int particles = 0;
    /// Mesh uploads since the renderer was made (first uploads and re-uploads).
    uint64_t meshUploads = 0;
    /// Merges of the static meshes since the renderer was made (each change to them merges).
    uint64_t staticMerges = 0;
};

// Renderer

class Renderer {
public:
    /// Needs a current OpenGL context (a Window's), and must be destroyed before that window.
    /// Fails with a message when a shader does not build or no UI font is found.
    static Expected<std::unique_ptr<Renderer>> Create(const FontPaths& fonts = FontPaths::Defaults());
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws one frame of the scene as its main camera sees it into a viewport of this many
    /// pixels, then the overlay (cleared afterwards). Without a camera only the overlay shows.
    void Render(const Scene& scene, int width, int height);
    /// The same from an explicit view.
    void Render(const Scene& scene, const RenderView& view, int width, int height);

    /// Deletes every GL object the renderer holds (programs, buffers, the glyph atlas's texture,
    /// mesh copies, render targets), as when the context is lost; frames draw nothing until
    /// RebuildGl. Meshes, glyphs and settings stay, to build from again.
    void ReleaseGl();
    /// Makes every GL object again in the current context (a restored one, or a new one) from
    /// what the renderer holds; the next frame draws as before the loss. False, with a message,
    /// when a shader does not build; the renderer then stays released.
    bool RebuildGl(std::string& error);
    /// False between ReleaseGl and a successful RebuildGl.
    bool HasGl() const;

    /// Saves the next frame drawn as a PNG at this path (the screenshot key, --screenshot).
    /// Failures are logged as warnings.
    void RequestScreenshot(std::string path);

    /// Shapes and text for the next frame, in pixels with y up.
    Overlay& ScreenOverlay();

    /// The frame just drawn; read it after Render and before the window presents it.
    Image ReadPixels() const;
    IoStatus SavePng(const std::string& path) const;
    /// Waits until the GPU finished every command (benchmarks).
    void Finish() const;

    Lighting lighting;
    /// Samples per pixel for anti-aliasing; 0 picks 4 on a GPU and none on a software
    /// rasteriser, where 4x cuts the frame rate to about a third. Clamped to what the context
    /// offers.
    int samples = 0;
    /// Samples of frames saved as screenshots, whatever the above: pictures should look finished.
    int screenshotSamples = 4;
    /// Share of the frame's pixels each way the scene (not the UI) is drawn at, 0.25 to 1.
    double sceneScale = 1;
    /// True on a software rasteriser (llvmpipe and the like).
    bool IsSoftware() const;

    const RenderStats& Stats() const;

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    void SaveScreenshots();
    int FrameSamples() const;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
