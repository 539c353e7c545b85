// Renderer cost: offscreen frames of the table scene at 540x960 on two llvmpipe threads (at
// full scale and with the scene at half the pixels each way), and
// the time from process start to the first presented frame.
// Run with --benchmark_min_time=0.5; each reports a median over repetitions.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "offscreen_target.h"
#include "table_scene.h"

extern char** environ;

namespace {

void BM_RenderTableFrame(benchmark::State& state) {
    OffscreenTarget target;
    if (!target.Open(state)) return;
    platform::Window& w = *target.window;
    platform::Renderer& r = *target.renderer;
    r.samples = static_cast<int>(state.range(0));
    r.sceneScale = static_cast<double>(state.range(1)) / 100;
    platform::Scene scene;
    w.PumpEvents(scene.GetInput());
    const int meshes = bench_scene::Build(scene, true);
    for (int i = 0; i < 10; ++i) {  // warm: uploads, glyphs, shader variants
        scene.Tick();
        r.Render(scene, w.Width(), w.Height());
        w.Present();
    }
    r.Finish();
    for (auto _ : state) {
        scene.Tick();
        r.Render(scene, w.Width(), w.Height());
        w.Present();
        r.Finish();  // count the rasterising, not only the submission
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = meshes;
    state.counters["drawCalls"] = r.Stats().drawCalls;
    state.counters["samples"] = r.Stats().samples;
    state.counters["sceneWidth"] = r.Stats().sceneWidth;
}
// Arguments: samples per pixel, 0 for the renderer's own choice (none on llvmpipe); the scene
// scale in percent (below 100 the table is drawn smaller and stretched under a full-size UI).
BENCHMARK(BM_RenderTableFrame)
    ->Args({0, 100})
    ->Args({4, 100})
    ->Args({0, 50})
    ->Args({4, 50})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

/// Spawns the first-frame program and times it until it reports the frame presented.
void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    OffscreenDefaults();
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("pipe failed");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char program[] = TABLEFOOT_FIRST_FRAME;
        char* args[] = {program, nullptr};
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, program, &actions, nullptr, args, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            state.SkipWithError("cannot start " TABLEFOOT_FIRST_FRAME);
            return;
        }
        char buffer[64];
        const ssize_t got = read(out[0], buffer, sizeof buffer);  // blocks until "presented"
        const auto end = std::chrono::steady_clock::now();
        close(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the first-frame program failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_ProcessStartToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
