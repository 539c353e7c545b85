// Cost of one headless frame of a real level: opponents in their patterns, the ball juggled by
// a player rod, and a frame of aiming. Built from the game's own assets.
#include <benchmark/benchmark.h>

#include "match_world.h"

namespace {

using bench_match::Match;

// The authored base level: every opponent rod in a pattern, the ball passed and juggled.
void BM_MatchFrameJuggling(benchmark::State& state) {
    Match m;
    m.match.table->StartLevel(m.Base(), 20);
    m.Ticks(300);
    for (auto _ : state) m.scene.Tick();
    state.counters["possession"] = m.match.table->Possession();
}
BENCHMARK(BM_MatchFrameJuggling);

// The same level while the finger drags: the rod tracks the ball every frame.
void BM_MatchFrameAiming(benchmark::State& state) {
    Match m;
    m.match.table->StartLevel(m.Base(), 20);
    m.Ticks(300);
    m.Pointer(platform::PointerAction::Down, 0, 0);
    m.Ticks(30);
    int i = 0;
    for (auto _ : state) {
        // Back and forth sideways, never rising: the aim lasts.
        m.Pointer(platform::PointerAction::Move, static_cast<float>(i % 40 - 20), -static_cast<float>(i % 7));
        ++i;
        m.scene.Tick();
    }
    state.counters["aiming"] = m.match.table->Aiming();
}
BENCHMARK(BM_MatchFrameAiming);

}  // namespace
