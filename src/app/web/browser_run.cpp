// The game in a web page: the browser's animation frames drive the loop, the canvas follows the
// page, and a hidden page puts up the game's pause panel and stops everything (frames, sound)
// until it is shown again, where the panel waits for Resume as on the desktop after focus loss.
// A lost WebGL context stops it the same way; once the context is back the renderer makes its
// GL objects again and the panel waits over the table as it was.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/watch_command.h"
#include "app/window/windowed_run.h"
#include "flow/game_controller.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sdl/audio_device.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/graphics/render_scale.h"
#include "platform/graphics/screen_capture.h"
#include "platform/render/frame_pacer.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/web/canvas.h"
#include "platform/web/context_loss.h"
#include "platform/web/device_screen.h"
#include "platform/web/download.h"
#include "platform/web/gpu_info.h"
#include "platform/web/idb_sync.h"
#include "platform/web/page_visibility.h"

// clang-format off
EM_JS(void, ReportToHook, (const char* state, const char* controls, int width, int height, double top, double right,
                           double bottom, double left, int reducedMotion), {
    var t = window.tablefootTestHook;
    t.state = UTF8ToString(state);
    t.controls = JSON.parse(UTF8ToString(controls));
    t.screen = { width: width, height: height, insets: [top, right, bottom, left], reducedMotion: reducedMotion != 0 };
});
// clang-format on

namespace {

/// Screenshots wait here between the frame that draws them and the download.
constexpr const char* kShotFolder = "/tmp";
/// The start's parts: the renderer, the assets, the scene (StartStep).
constexpr int kStartSteps = 3;

struct BrowserGame {
    Options options;
    platform::audio::Mixer mixer;  // before the device, which feeds from it
    std::unique_ptr<platform::audio::AudioDevice> audio;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
    std::unique_ptr<GameSession> session;
    /// The start's parts done so far, one per animation frame (StartStep).
    int startSteps = 0;
    bool audioOpened = false;  // tried: a page without audio output stays silent
    platform::FramePacer pacer;
    platform::RenderScale scale;
    double lastFrame = 0;
    bool hidden = false;
    bool contextLost = false;
    bool halted = false;  // hidden or without a context: nothing runs
    int drawn = 0;
    std::vector<std::string> downloads;  // names of screenshots drawn this frame
    platform::Input ignored;             // the viewer's input while a watched attempt plays
    bool canvasAtReplay = false;         // the canvas has the watched attempt's screen
    platform::Subscription watchChoice;
};

BrowserGame* game = nullptr;

void Stop(BrowserGame& g) {
    emscripten_cancel_main_loop();
    platform::web::WatchVisibility(nullptr);
    platform::web::WatchContextLoss(nullptr, nullptr);
    g.session->GetScene().Capture().SetHandler(nullptr);
    if (g.options.frames) std::printf("%s\n", g.session->Summary().c_str());
    // clang-format off
    EM_ASM({ if (Module.onGameEnd) Module.onGameEnd(); });
    // clang-format on
}

void ReportToTest(BrowserGame& g);

/// Runs the game while the page is shown and has its context; stops it otherwise.
void UpdateRunning(BrowserGame& g) {
    const bool halt = g.hidden || g.contextLost;
    if (halt == g.halted) return;
    g.halted = halt;
    if (halt) {
        // The game pauses as on the desktop's focus loss, in one frame run now: the player comes
        // back to the pause panel, not to a ball already moving.
        g.session->GetScene().GetInput().QueueFocusLost();
        g.session->Tick();
        // Nothing runs while away; what was written is already on its way to IndexedDB.
        if (g.audio) g.audio->SetPaused(true);
        emscripten_pause_main_loop();
        platform::web::PersistDataFolder();
        ReportToTest(g);  // the state it stopped in
        platform::Log::Line(g.hidden ? "page hidden: game paused" : "drawing context lost: game paused");
    } else {
        // Back where it was, under the pause panel: no catch-up for the time away.
        g.pacer = platform::FramePacer();
        g.lastFrame = 0;
        if (g.audio) g.audio->SetPaused(false);
        emscripten_resume_main_loop();
        platform::Log::Line("game back: the pause panel waits for Resume");
    }
    // clang-format off
    EM_ASM({ if (Module.onPause) Module.onPause($0 != 0); }, halt ? 1 : 0);
    // clang-format on
}

void OnVisibility(bool hidden) {
    game->hidden = hidden;
    UpdateRunning(*game);
}

void OnContextLost() {
    BrowserGame& g = *game;
    g.contextLost = true;
    g.renderer->ReleaseGl();
    UpdateRunning(g);
}

void OnContextRestored() {
    BrowserGame& g = *game;
    std::string error;
    const double start = platform::Window::Seconds();
    if (!g.renderer->RebuildGl(error)) {
        platform::Log::Warning("drawing context back but not usable: ", error);
        return;  // stays halted: a later restore may do
    }
    const int ms = static_cast<int>((platform::Window::Seconds() - start) * 1000 + 0.5);
    platform::Log::Line("drawing context restored, its objects made again in ", ms, " ms");
    g.contextLost = false;
    UpdateRunning(g);
}

/// What the browser test reads of the game when it has switched the hook on before the page
/// loaded, as window.tablefootTestHook (a player's address cannot): the state hash, the screen
/// as the game sees it and every shown control's rectangle (pixels, y up).
void ReportToTest(BrowserGame& g) {
    // clang-format off
    if (!EM_ASM_INT({ return typeof window !== 'undefined' && window.tablefootTestHook ? 1 : 0; })) return;
    // clang-format on
    std::string controls = "[";
    std::vector<platform::Canvas*> canvases;
    platform::Canvas::Collect(g.session->GetScene(), canvases);
    for (const platform::Canvas* canvas : canvases)
        canvas->Walk([&](const platform::UIElementView& view) {
            if (view.alpha <= 0 || !view.node->GetComponent<platform::UIButton>()) return;
            char item[256];
            std::snprintf(item,
                          sizeof item,
                          "%s{\"name\":\"%s\",\"x\":%.1f,\"y\":%.1f,\"w\":%.1f,\"h\":%.1f}",
                          controls.size() > 1 ? "," : "",
                          view.node->Name().c_str(),
                          static_cast<double>(view.rect.x),
                          static_cast<double>(view.rect.y),
                          static_cast<double>(view.rect.width),
                          static_cast<double>(view.rect.height));
            controls += item;
        });
    controls += "]";
    const platform::Screen& screen = g.session->GetScene().GetInput().screen;
    const platform::Insets& in = screen.safeArea;
    ReportToHook(g.session->StateHash().c_str(),
                 controls.c_str(),
                 screen.width,
                 screen.height,
                 in.top,
                 in.right,
                 in.bottom,
                 in.left,
                 screen.reducedMotion ? 1 : 0);
}

bool StartStep(BrowserGame& g);
void OpenAudio(BrowserGame& g);

void Frame(void*) {
    BrowserGame& g = *game;
    if (!StartStep(g)) {
        emscripten_cancel_main_loop();
        return;
    }
    if (g.startSteps < kStartSteps) return;
    if (g.drawn >= 1 && !g.audioOpened) {
        // The first frame is on the screen: now the output, in a frame of its own (making an
        // AudioContext takes a tenth of a second or more).
        OpenAudio(g);
        return;
    }
    platform::Window& w = *g.window;
    platform::Scene& scene = g.session->GetScene();
    const double now = platform::Window::Seconds();
    // The scale holds under a finger: the table's sharpness does not change mid-aim.
    if (g.lastFrame > 0) g.scale.Update(now - g.lastFrame, scene.GetInput().GetMouseButton());
    g.lastFrame = now;
    // The canvas keeps every pixel of the screen, for the UI; only the table is drawn smaller.
    // A watched attempt is drawn at the screen it was played on, as large as the page allows.
    const bool replaying = StillReplaying(g.options, g.session->Frames());
    if (replaying != g.canvasAtReplay) {
        g.canvasAtReplay = replaying;
        platform::web::ShowCanvasAt(replaying ? g.options.watchLink->width : 0,
                                    replaying ? g.options.watchLink->height : 0);
    }
    if (!replaying) platform::web::FitCanvas();
    g.renderer->sceneScale = g.scale.Value();

    w.safeArea = platform::web::SafeAreaInsets();
    w.reducedMotion = platform::web::PrefersReducedMotion();
    // Escape ends nothing on a page. The viewer's input waits for the watched attempt's end.
    w.PumpEvents(replaying ? g.ignored : scene.GetInput());
    const int ticks = g.pacer.Advance(now);
    bool done = false;
    for (int i = 0; i < ticks && !done; ++i) {
        g.session->Tick();
        for (const ScreenshotRequest& shot : g.options.screenshots)
            if (shot.frame == g.session->Frames()) g.renderer->RequestScreenshot(shot.file);
        if (g.options.frames && g.session->Frames() >= *g.options.frames) done = true;
    }
    g.renderer->Render(scene, w.Width(), w.Height());
    // Whoever reads the events file (the browser test) sees it twice a second.
    if (g.drawn % 30 == 0) g.session->FlushEvents();
    for (const std::string& name : g.downloads)
        if (!platform::web::OfferDownload(std::string(kShotFolder) + "/" + name, name))
            platform::Log::Warning("screenshot not offered: ", name);
    g.downloads.clear();
    ++g.drawn;
    ReportToTest(g);
    // clang-format off
    EM_ASM({ if (Module.onFrame) Module.onFrame($0, $1, $2, $3, $4); }, g.drawn, g.session->Frames(), w.Width(),
           w.Height(), g.scale.Value());
    // clang-format on
    if (done) Stop(g);
}

}  // namespace

/// Another tab took the game over: this one stops for good, silent, and writes nothing more
/// (the page has stopped its copies to IndexedDB).
extern "C" EMSCRIPTEN_KEEPALIVE void tablefoot_stop_here() {
    if (!game) return;
    emscripten_cancel_main_loop();
    platform::web::WatchVisibility(nullptr);
    if (game->audio) game->audio->SetPaused(true);
    platform::Log::Line("another tab took the game over: stopped");
}

int RunWindowed(const Options& options) {
    auto g = std::make_unique<BrowserGame>();
    g->options = options;
    if (g->options.dataDir.empty()) g->options.dataDir = platform::web::kDataFolder;

    double cssW = 0, cssH = 0;
    platform::web::CanvasCssSize(cssW, cssH);
    const double ratio = platform::web::DevicePixelRatio();
    g->scale.Start(cssW * cssH * ratio * ratio);
    if (options.renderScale) g->scale.Fix(*options.renderScale);
    platform::web::FitCanvas();

    platform::WindowOptions wo;
    wo.width = static_cast<int>(cssW > 0 ? cssW : options.width);
    wo.height = static_cast<int>(cssH > 0 ? cssH : options.height);
    wo.dpi = options.dpi;
    wo.gles = true;
    auto window = platform::Window::Open(wo);
    if (!window) {
        std::fprintf(stderr,
                     "tablefoot: cannot draw in this browser (%s); it needs WebGL 2\n",
                     window.Error().c_str());
        return 1;
    }
    g->window = std::move(window).Value();
    platform::web::FitCanvas();

    // The renderer, the assets and the scene come on the next animation frames: the start is
    // several tasks, not one that holds the page for half a second.
    game = g.release();
    // Never returns: the browser calls Frame at each animation frame.
    emscripten_set_main_loop_arg(Frame, nullptr, 0, true);
    return 0;
}

namespace {

/// One part of the start per animation frame, so that the page draws its loading screen and
/// handles its events between them: the renderer (shaders, fonts), the assets, the scene. False
/// when the game cannot start.
bool StartStep(BrowserGame& g) {
    if (g.startSteps >= kStartSteps) return true;
    const int step = g.startSteps++;
    if (step == 0) {
        auto renderer = platform::Renderer::Create(
            platform::FontPaths::InFolder((AssetsFolder(g.options) / "fonts").string()));
        if (!renderer) {
            std::fprintf(stderr, "tablefoot: %s\n", renderer.Error().c_str());
            return false;
        }
        g.renderer = std::move(renderer).Value();
        g.renderer->sceneScale = g.scale.Value();
        // Multisampling costs a software rasterizer more than the edges are worth.
        if (platform::web::SoftwareRenderer()) g.renderer->samples = 1;
    } else if (step == 1) {
        Options sessionOptions = g.options;
        // A watched attempt keeps the screen it was played on.
        if (!g.options.watchLink) {
            sessionOptions.width = g.window->Width();
            sessionOptions.height = g.window->Height();
            sessionOptions.dpi = g.window->Dpi();
        }
        sessionOptions.safeArea = platform::web::SafeAreaInsets();
        sessionOptions.reducedMotion = platform::web::PrefersReducedMotion();
        SessionError error;
        g.session = GameSession::Begin(sessionOptions, error);
        if (!g.session) {
            std::fprintf(stderr, "tablefoot: %s\n", error.message.c_str());
            return false;
        }
    } else {
        SessionError error;
        if (!g.session->Finish(error)) {
            std::fprintf(stderr, "tablefoot: %s\n", error.message.c_str());
            return false;
        }
        platform::Renderer* r = g.renderer.get();
        BrowserGame* raw = &g;
        g.session->GetScene().Capture().SetHandler([r, raw](const std::string& name) {
            // A browser keeps no screenshot folder: the picture becomes a download.
            r->RequestScreenshot(std::string(kShotFolder) + "/" + name);
            raw->downloads.push_back(name);
            platform::Log::Line("screenshot offered as download ", name);
        });
        platform::web::WatchVisibility(OnVisibility);
        platform::web::WatchContextLoss(OnContextLost, OnContextRestored);
        if (platform::web::PageHidden()) OnVisibility(true);
        // The page starts over: the same link again, or the viewer's own game without it.
        g.watchChoice = GameController::EvWatchChoice.Subscribe([](bool again) {
            // clang-format off
            EM_ASM({ if (Module.onWatchChoice) Module.onWatchChoice($0 != 0); }, again ? 1 : 0);
            // clang-format on
        });
    }
    return true;
}

void OpenAudio(BrowserGame& g) {
    // The sound component finds the output on its next update. WebAudio starts on the page's
    // first gesture that ends.
    g.audioOpened = true;
    g.audio = platform::audio::AudioDevice::Open(g.mixer);
    if (g.halted && g.audio) g.audio->SetPaused(true);
}

}  // namespace
