#include "app/window/windowed_run.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/frame_stats.h"
#include "app/game_session.h"
#include "app/watch_command.h"
#include "flow/game_controller.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sdl/audio_device.h"
#include "platform/core/host.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/graphics/screen_capture.h"
#include "platform/render/frame_fence.h"
#include "platform/render/frame_pacer.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/storage/storage.h"

namespace {

/// The window at the options' size and screen, or null after saying why not.
std::unique_ptr<platform::Window> OpenWindow(const Options& options) {
    platform::WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.dpi = options.dpi;
    auto window = platform::Window::Open(wo);
    if (!window) {
        std::fprintf(
            stderr,
            "tablefoot: cannot open a window (%s).\n"
            "Without a display, run headless: build/tablefoot --headless [--frames N] [--autoplay]\n",
            window.Error().c_str());
        return nullptr;
    }
    std::unique_ptr<platform::Window> w = std::move(window).Value();
    w->safeArea = options.safeArea;
    w->reducedMotion = options.reducedMotion;
    return w;
}

/// The renderer with the game's fonts, or null after saying why not.
std::unique_ptr<platform::Renderer> OpenRenderer(const Options& options) {
    // The fonts ship with the game's content, cut to the characters it shows.
    auto renderer =
        platform::Renderer::Create(platform::FontPaths::InFolder((AssetsFolder(options) / "fonts").string()));
    if (!renderer) {
        std::fprintf(stderr, "tablefoot: %s\n", renderer.Error().c_str());
        return nullptr;
    }
    std::unique_ptr<platform::Renderer> r = std::move(renderer).Value();
    r->sceneScale = options.renderScale.value_or(1.0);
    return r;
}

/// The first session's options: the window's screen, unless a watch plays at the screen the
/// attempt was made on (the window opened at that size).
Options FirstSessionOptions(const Options& options, const platform::Window& w) {
    Options sessionOptions = options;
    if (!options.watchLink) {
        sessionOptions.width = w.Width();
        sessionOptions.height = w.Height();
        sessionOptions.dpi = w.Dpi();
    }
    return sessionOptions;
}

/// The session after a watch ends: the watch again in a fresh folder, or the viewer's own game.
Options AfterWatchOptions(const Options& options, bool again, const platform::Window& w) {
    if (again) {
        auto watch = PrepareWatch(options);
        return watch ? *watch : options;
    }
    Options sessionOptions = options;
    sessionOptions.watch.reset();
    sessionOptions.watchLink.reset();
    // --watch takes no data folder or level: the viewer's game is the default one.
    sessionOptions.dataDir.clear();
    sessionOptions.level.reset();
    sessionOptions.kickPowerLevel = 0;
    sessionOptions.seed = 0;
    sessionOptions.width = w.Width();
    sessionOptions.height = w.Height();
    sessionOptions.dpi = w.Dpi();
    return sessionOptions;
}

/// The scene's screenshots go into its own data folder.
void SaveScreenshotsIn(platform::Scene& scene, platform::Renderer* r) {
    const std::filesystem::path shots = scene.DataFolder() / "screenshots";
    scene.Capture().SetHandler([r, shots](const std::string& name) {
        // A link in the folder's place is not followed: the picture would land in its target.
        if (platform::IoStatus made = platform::Storage::CreateDataSubfolder(shots); !made) {
            platform::Log::Warning("screenshot not saved: ", made.error);
            return;
        }
        const std::string path = platform::ScreenCapture::UnusedPath((shots / name).string());
        r->RequestScreenshot(path);
        std::fprintf(stderr, "screenshot %s\n", path.c_str());
    });
}

/// Ticks the session up to `ticks` steps, taking the screenshots asked for at each, and stops
/// early once a watch's end is chosen; false when the run should end (--frames played, or the
/// game quit).
bool TickSteps(GameSession& session,
               const Options& options,
               int ticks,
               const std::optional<bool>& watchChoice,
               platform::Renderer& r) {
    platform::Scene& scene = session.GetScene();
    bool running = true;
    for (int i = 0; i < ticks && running && !watchChoice; ++i) {
        session.Tick();
        for (const ScreenshotRequest& shot : options.screenshots)
            if (shot.frame == session.Frames()) r.RequestScreenshot(shot.file);
        if (options.frames && session.Frames() >= *options.frames) running = false;
        if (scene.QuitRequested()) running = false;
    }
    return running;
}

/// Ends the watch and starts the session the viewer chose; false after saying why it could not.
bool StartChosenSession(const Options& options,
                        const platform::Window& w,
                        std::optional<bool>& watchChoice,
                        Options& sessionOptions,
                        std::unique_ptr<GameSession>& session,
                        SessionError& error) {
    session.reset();
    EndWatch(sessionOptions);
    sessionOptions = AfterWatchOptions(options, *watchChoice, w);
    watchChoice.reset();
    session = GameSession::Start(sessionOptions, error);
    if (!session) {
        std::fprintf(stderr, "tablefoot: %s\n", error.message.c_str());
        return false;
    }
    return true;
}

/// After the first frame is on screen: says so with --fps, and opens the sound device.
void FirstFramePresented(const Options& options,
                         platform::audio::Mixer& mixer,
                         std::unique_ptr<platform::audio::AudioDevice>& audioDevice) {
    if (options.fps) {
        std::printf("first frame presented\n");
        std::fflush(stdout);
    }
    audioDevice = platform::audio::AudioDevice::Open(mixer);
}

/// Ends the run: the figures asked for, the session's own end and the shared attempt; the
/// process exit code.
int EndRun(const Options& options,
           const Options& sessionOptions,
           std::unique_ptr<GameSession>& session,
           const FrameStats& stats,
           platform::audio::Mixer& mixer) {
    session->GetScene().Capture().SetHandler(nullptr);
    if (options.fps) std::printf("%s\n", stats.Report().c_str());
    mixer.StopAll();  // the clips go with the session
    if (options.frames) std::printf("%s\n", session->Summary().c_str());
    const int code = session->Finish();
    const int shared = WriteShareLast(sessionOptions);
    session.reset();
    EndWatch(sessionOptions);
    return shared != 0 ? 1 : code;
}

}  // namespace

int RunWindowed(const Options& options) {
    std::unique_ptr<platform::Window> window = OpenWindow(options);
    if (!window) return 1;
    std::unique_ptr<platform::Renderer> renderer = OpenRenderer(options);
    if (!renderer) return 1;

    // The device opens once the first frame is on screen: opening it may wait on the sound
    // system. The sound component takes the output up when it appears.
    platform::audio::Mixer mixer;
    std::unique_ptr<platform::audio::AudioDevice> audioDevice;
    bool firstFrame = true;

    platform::host::SetClipboard(&platform::Window::CopyToClipboard);
    Options sessionOptions = FirstSessionOptions(options, *window);
    SessionError error;
    auto session = GameSession::Start(sessionOptions, error);
    if (!session) {
        std::fprintf(stderr, "tablefoot: %s\n", error.message.c_str());
        EndWatch(sessionOptions);
        return error.exitCode;
    }
    // The watch's end: again in a fresh folder, or the viewer's own game where they are.
    std::optional<bool> watchChoice;
    platform::Subscription choice =
        GameController::EvWatchChoice.Subscribe([&watchChoice](bool again) { watchChoice = again; });
    platform::Input ignored;  // the viewer's input while the attempt plays
    platform::Renderer* r = renderer.get();
    SaveScreenshotsIn(session->GetScene(), r);

    platform::FramePacer pacer;
    platform::FrameFence fence;
    FrameStats stats;
    platform::Window& w = *window;
    bool running = true;
    while (running) {
        platform::Scene& scene = session->GetScene();
        const bool replaying = StillReplaying(sessionOptions, session->Frames());
        if (!w.PumpEvents(replaying ? ignored : scene.GetInput()) || scene.QuitRequested()) break;
        if (replaying) scene.GetInput().screen.safeArea = ignored.screen.safeArea;
        running = TickSteps(*session, options, pacer.Advance(platform::Window::Seconds()), watchChoice, *r);
        if (watchChoice) {
            if (!StartChosenSession(options, w, watchChoice, sessionOptions, session, error))
                return error.exitCode;
            SaveScreenshotsIn(session->GetScene(), r);
            continue;
        }
        fence.WaitForRoom();
        r->Render(session->GetScene(), w.Width(), w.Height());
        w.Present();
        fence.FramePresented();
        if (firstFrame) {
            firstFrame = false;
            FirstFramePresented(options, mixer, audioDevice);
        }
        if (options.fps) {
            stats.FrameEnded(platform::Window::Seconds());
            stats.FrameDrawn(r->Stats().drawCalls);
        }
    }
    return EndRun(options, sessionOptions, session, stats, mixer);
}
