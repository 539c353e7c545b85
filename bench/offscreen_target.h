// An offscreen window and renderer for benchmarks: 540x960, no vsync, two llvmpipe threads
// unless the caller's environment says otherwise.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/render/renderer.h"
#include "platform/render/window.h"

/// Offscreen rendering with two rasteriser threads unless the caller chose otherwise.
inline void OffscreenDefaults() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "2", 0);
}

struct OffscreenTarget {
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;

    /// False, with the benchmark skipped and the reason given, when either cannot be made.
    bool Open(benchmark::State& state) {
        OffscreenDefaults();
        platform::WindowOptions options;
        options.vsync = false;
        auto w = platform::Window::Open(options);
        if (!w) {
            state.SkipWithError(w.Error().c_str());
            return false;
        }
        window = std::move(w).Value();
        auto r = platform::Renderer::Create();
        if (!r) {
            state.SkipWithError(r.Error().c_str());
            return false;
        }
        renderer = std::move(r).Value();
        return true;
    }
    ~OffscreenTarget() { renderer.reset(); }  // the renderer goes before its window
};
