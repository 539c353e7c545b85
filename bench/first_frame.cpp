// Opens a window, builds the benchmark table scene and presents one frame, then says so on
// stdout: the start-up benchmark times this process from spawn to that line.
// Usage: tablefoot_first_frame [--screenshot FILE] [--size WxH]
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "table_scene.h"

int main(int argc, char** argv) {
    std::string screenshot;
    platform::WindowOptions options;
    options.vsync = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--screenshot")) screenshot = argv[i + 1];
        if (!std::strcmp(argv[i], "--size") &&
            std::sscanf(argv[i + 1], "%dx%d", &options.width, &options.height) != 2) {
            std::fprintf(stderr, "first_frame: bad --size '%s' (want WxH)\n", argv[i + 1]);
            return 2;
        }
    }
    auto window = platform::Window::Open(options);
    if (!window) {
        std::fprintf(stderr, "first_frame: %s\n", window.Error().c_str());
        return 1;
    }
    auto renderer = platform::Renderer::Create();
    if (!renderer) {
        std::fprintf(stderr, "first_frame: %s\n", renderer.Error().c_str());
        return 1;
    }
    platform::Scene scene;
    (*window)->PumpEvents(scene.GetInput());
    bench_scene::Build(scene, true);
    scene.Tick();
    if (!screenshot.empty()) (*renderer)->RequestScreenshot(screenshot);
    (*renderer)->Render(scene, (*window)->Width(), (*window)->Height());
    (*window)->Present();
    (*renderer)->Finish();
    std::puts("presented");
    std::fflush(stdout);
    return 0;
}
