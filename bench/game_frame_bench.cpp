// The real game's frame in a window: one tick and one render of level 1 at 540x960, offscreen
// on two llvmpipe threads, with the HUD and the hint up.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_session.h"
#include "offscreen_target.h"
#include "platform/core/scene.h"

namespace {

void BM_GameFrameLevel1(benchmark::State& state) {
    OffscreenTarget target;
    if (!target.Open(state)) return;
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "tablefoot_bench_game";
    std::filesystem::remove_all(data);
    Options o;
    o.dataDir = data.string();
    o.assetsDir = TABLEFOOT_SOURCE_DIR "/assets";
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
    for (auto _ : state) {
        session->Tick();
        r.Render(scene, w.Width(), w.Height());
        w.Present();
        r.Finish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = r.Stats().opaqueDraws + r.Stats().transparentDraws;
    session.reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_GameFrameLevel1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
