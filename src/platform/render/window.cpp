/*
 * Opens an SDL window with a current OpenGL context and keeps its pixel size and density up to
 * date. Open starts the video subsystem, creates the window and then the context, and finishes
 * with RefreshSize. PumpEvents feeds SDL's events through the translator into the caller's Input
 * and stamps the current screen on it; Present then swaps the buffers. Opening, resizing and size
 * events share RefreshSize, so the drawable size, the density and the translator's sizes change
 * together.
 */
#include "platform/render/window.h"

#include <SDL2/SDL.h>

#include "platform/render/sdl_input.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/canvas.h"
#endif

namespace platform {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    render::SdlInputTranslator translator;

    // Releases in reverse order of creation: the context needs its window, and the window needs
    // the video subsystem. The null checks let an Open that failed halfway clean up here too.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
Window::~Window() = default;

namespace {

// Must run before SDL_CreateWindow, which chooses the pixel format from these attributes. The
// reset drops what an earlier Open asked for.
void SetContextAttributes(bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    if (!gles) SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // RGBA8 like the renderer's multisampled buffers: a resolve blit needs matching formats.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

Expected<std::unique_ptr<Window>> Window::Open(const WindowOptions& options) {
    using Result = Expected<std::unique_ptr<Window>>;
    // Touches come as finger events; mouse clicks must not be copied into touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return Result::Failure(std::string("cannot open a window: ") + SDL_GetError());
    // From here on, destroying w balances SDL_InitSubSystem through ~Impl. The failure above
    // returns before a Window exists, so it quits nothing.
    std::unique_ptr<Window> w(new Window());
    Impl& impl = *w->impl_;

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SetContextAttributes(options.gles);
    impl.window = SDL_CreateWindow(options.title.c_str(),
                                   SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED,
                                   options.width,
                                   options.height,
                                   flags);
    // Not tried without a window, so that SDL_GetError still holds the reason the window failed.
    if (impl.window) impl.context = SDL_GL_CreateContext(impl.window);
    if (!impl.window || !impl.context) {
        const std::string why = SDL_GetError();
        return Result::Failure(std::string("cannot create an OpenGL ") +
                               (options.gles ? "ES 3.0" : "3.3 core") + " window: " + why);
    }
    SDL_GL_MakeCurrent(impl.window, impl.context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);  // refused offscreen: harmless

    // Set before RefreshSize, which reads it to choose the density.
    w->dpiOverride_ = options.dpi;
    w->RefreshSize();
    return Result(std::move(w));
}

void Window::RefreshSize() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
#ifdef __EMSCRIPTEN__
    // The page sets the canvas's pixels (render scale); SDL only knows its size on the page.
    web::CanvasPixelSize(drawableWidth_, drawableHeight_);
#else
    SDL_GL_GetDrawableSize(impl_->window, &drawableWidth_, &drawableHeight_);
#endif
    // The translator needs both sizes to relate points to pixels: a 540-point window with a
    // 1080-pixel drawable has two pixels per point.
    impl_->translator.SetSizes(ww, wh, drawableWidth_, drawableHeight_);
    float ddpi = 0;
    const int display = SDL_GetWindowDisplayIndex(impl_->window);
    // The first usable source wins, and an override of zero or less is ignored. On the web, a
    // 1080-pixel drawable shown 540 wide doubles the CSS density; the width check there prevents a
    // division by zero.
    if (dpiOverride_ && *dpiOverride_ > 0) dpi_ = *dpiOverride_;
#ifdef __EMSCRIPTEN__
    else if (ww > 0)
        dpi_ = web::CssPixelsPerInch() * static_cast<float>(drawableWidth_) / static_cast<float>(ww);
#endif
    else if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        dpi_ = ddpi;
    else
        dpi_ = 96;
}

bool Window::PumpEvents(Input& input) {
#ifdef __EMSCRIPTEN__
    RefreshSize();  // the page resizes the canvas without telling SDL
#endif
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Sizes are refreshed before Handle, so this event and those after it are translated with
        // the new ones.
        if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED))
            RefreshSize();
        // The loop keeps draining after a quit, and quit_ is not cleared again, so later calls
        // return false as well.
        if (impl_->translator.Handle(e, input)) quit_ = true;
    }
    impl_->translator.Flush(input);
    // Taken on each call, even without events, because the app may have changed safeArea or
    // reducedMotion.
    input.screen = GetScreen();
    return !quit_;
}

void Window::Present() {
    SDL_GL_SwapWindow(impl_->window);
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(impl_->window, width, height);
    // Updates Width and Height at once instead of at the next size event; input.screen follows at
    // the next PumpEvents.
    RefreshSize();
}

std::string Window::Driver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    // SDL returns null when no video driver is initialized, and a std::string must not be built
    // from null.
    return d ? d : "";
}

double Window::Seconds() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

}  // namespace platform

namespace platform {

bool Window::CopyToClipboard(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace platform
