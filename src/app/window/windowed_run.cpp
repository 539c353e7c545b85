#include "app/window/windowed_run.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/frame_stats.h"
#include "app/game_session.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sdl/audio_device.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/graphics/screen_capture.h"
#include "platform/render/frame_fence.h"
#include "platform/render/frame_pacer.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/storage/storage.h"

int RunWindowed(const Options& options) {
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
        return 1;
    }
    (*window)->safeArea = options.safeArea;
    (*window)->reducedMotion = options.reducedMotion;
    // The fonts ship with the game's content, cut to the characters it shows.
    auto renderer =
        platform::Renderer::Create(platform::FontPaths::InFolder((AssetsFolder(options) / "fonts").string()));
    if (!renderer) {
        std::fprintf(stderr, "tablefoot: %s\n", renderer.Error().c_str());
        return 1;
    }
    (*renderer)->sceneScale = options.renderScale.value_or(1.0);

    // The device opens once the first frame is on screen: opening it may wait on the sound
    // system. The sound component takes the output up when it appears.
    platform::audio::Mixer mixer;
    std::unique_ptr<platform::audio::AudioDevice> audioDevice;
    bool firstFrame = true;

    Options sessionOptions = options;
    sessionOptions.width = (*window)->Width();
    sessionOptions.height = (*window)->Height();
    sessionOptions.dpi = (*window)->Dpi();
    SessionError error;
    auto session = GameSession::Start(sessionOptions, error);
    if (!session) {
        std::fprintf(stderr, "tablefoot: %s\n", error.message.c_str());
        return error.exitCode;
    }
    platform::Scene& scene = session->GetScene();
    platform::Renderer* r = renderer->get();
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

    platform::FramePacer pacer;
    platform::FrameFence fence;
    FrameStats stats;
    platform::Window& w = **window;
    bool running = true;
    while (running && w.PumpEvents(scene.GetInput()) && !scene.QuitRequested()) {
        const int ticks = pacer.Advance(platform::Window::Seconds());
        for (int i = 0; i < ticks && running; ++i) {
            session->Tick();
            for (const ScreenshotRequest& shot : options.screenshots)
                if (shot.frame == session->Frames()) r->RequestScreenshot(shot.file);
            if (options.frames && session->Frames() >= *options.frames) running = false;
            if (scene.QuitRequested()) running = false;
        }
        fence.WaitForRoom();
        r->Render(scene, w.Width(), w.Height());
        w.Present();
        fence.FramePresented();
        if (firstFrame) {
            firstFrame = false;
            if (options.fps) {
                std::printf("first frame presented\n");
                std::fflush(stdout);
            }
            audioDevice = platform::audio::AudioDevice::Open(mixer);
        }
        if (options.fps) stats.FrameEnded(platform::Window::Seconds());
    }
    scene.Capture().SetHandler(nullptr);
    if (options.fps) std::printf("%s\n", stats.Report().c_str());
    mixer.StopAll();  // the clips go with the session
    if (options.frames) std::printf("%s\n", session->Summary().c_str());
    return session->Finish();
}
