// The game's window: an SDL2 window with an OpenGL context, whose events feed the scene's Input.
//
// With SDL_VIDEODRIVER=offscreen the same window renders through EGL with no display at all
// (tests, benchmarks, screenshots). Its framebuffer is single-sampled RGBA with depth: the
// renderer multisamples into its own buffers when that is affordable.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/input/input.h"
#include "platform/storage/result.h"

namespace platform {

struct WindowOptions {
    std::string title = "tablefoot";
    /// Size in points; the drawable may have more pixels on high-density screens.
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    /// Dots per inch to report instead of the display's own.
    std::optional<float> dpi;
    /// An OpenGL ES 3.0 context instead of desktop 3.3 core (to check the ES path).
    bool gles = false;
};

class Window {
public:
    /// Opens the window and makes its context current; fails with SDL's reason (no display,
    /// no OpenGL 3.3).
    static Expected<std::unique_ptr<Window>> Open(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Drains the pending events into input and keeps input.screen current.
    /// False once Escape, a close or a quit was seen.
    bool PumpEvents(Input& input);
    bool QuitRequested() const { return quit_; }

    /// Shows the frame drawn since the last call (waits for vsync when on).
    void Present();

    /// Drawable size in pixels: the viewport and the Input coordinate space.
    int Width() const { return drawableWidth_; }
    int Height() const { return drawableHeight_; }
    float Dpi() const { return dpi_; }
    Screen GetScreen() const {
        Screen s(drawableWidth_, drawableHeight_, dpi_);
        s.safeArea = safeArea;
        s.reducedMotion = reducedMotion;
        return s;
    }
    /// Reported with the screen: set by the app (from the page, or the command line).
    Insets safeArea;
    bool reducedMotion = false;

    /// Resizes in points (as a user dragging the border would).
    void SetSize(int width, int height);

    /// The SDL video driver in use ("x11", "wayland", "offscreen").
    std::string Driver() const;

    /// Seconds on a monotonic clock, for frame pacing.
    static double Seconds();
    /// Puts the text on the system clipboard; false when there is none.
    static bool CopyToClipboard(const std::string& text);

private:
    struct Impl;
    Window();
    void RefreshSize();

    std::unique_ptr<Impl> impl_;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    float dpi_ = 96;
    std::optional<float> dpiOverride_;
    bool quit_ = false;
};

}  // namespace platform
