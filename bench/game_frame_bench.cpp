// The real game's frame in a window: one tick and one render of a level at 540x960, offscreen
// on two llvmpipe threads, with the HUD and the hint up. Beside the frame rate, the median GL
// draw calls per frame, the number a browser pays for most.
//
// Args: {level index} (0 is level 1, 39 is level 40).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "offscreen_target.h"
#include "platform/core/scene.h"

namespace {

void BM_GameFrame(benchmark::State& state) {
    OffscreenTarget target;
    if (!target.Open(state)) return;
    const int level = static_cast<int>(state.range(0));
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tablefoot_bench_game_" + std::to_string(level));
    std::filesystem::remove_all(data);
    Options o;
    o.dataDir = data.string();
    o.assetsDir = TABLEFOOT_SOURCE_DIR "/assets";
    if (level > 0) o.level = level;
    SessionError error;
    auto session = GameSession::Start(o, error);
    if (!session) {
        state.SkipWithError(error.message.c_str());
        return;
    }
    platform::Window& w = *target.window;
    platform::Renderer& r = *target.renderer;
    platform::Scene& scene = session->GetScene();
    for (int i = 0; i < 30; ++i) {  // warm: level built, meshes uploaded, glyphs baked
        w.PumpEvents(scene.GetInput());
        session->Tick();
        r.Render(scene, w.Width(), w.Height());
        w.Present();
    }
    r.Finish();
    std::vector<int> drawCalls;
    drawCalls.reserve(1 << 16);
    for (auto _ : state) {
        session->Tick();
        r.Render(scene, w.Width(), w.Height());
        w.Present();
        r.Finish();
        if (drawCalls.size() < drawCalls.capacity()) drawCalls.push_back(r.Stats().drawCalls);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (!drawCalls.empty()) {
        const auto middle = drawCalls.begin() + static_cast<std::ptrdiff_t>(drawCalls.size() / 2);
        std::nth_element(drawCalls.begin(), middle, drawCalls.end());
        state.counters["drawCalls"] = *middle;
    }
    state.counters["meshes"] = r.Stats().opaqueDraws + r.Stats().transparentDraws;
    state.counters["staticMerges"] = static_cast<double>(r.Stats().staticMerges);
    session.reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_GameFrame)
    ->Arg(0)
    ->Arg(39)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
