// Cost of one tween step with 100 running tweens of every kind.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/scene.h"
#include "platform/tween/tween_engine.h"

namespace {

// Each of the 20 nodes gets five endless tweens, 20 × 5 = 100, all started before the timed loop
// so that only Step is measured.
void BM_TweenStep100(benchmark::State& state) {
    platform::Scene scene;
    platform::TweenEngine tweens;
    std::vector<platform::SceneNode*> nodes;
    for (int i = 0; i < 20; ++i) nodes.push_back(&scene.CreateNode("n"));
    const platform::Curve pattern{{0, 0, 0, 0}, {0.3f, 0.8f, 1, 1}, {0.7f, 0.2f, -1, -1}, {1, 0, 0, 0}};
    float sink = 0;
    // Endless tweens, so every measured step does the same work.
    for (int i = 0; i < 20; ++i) {
        platform::SceneNode* n = nodes[static_cast<size_t>(i)];
        // Durations run from 0.5 for the first node to 0.5 + 0.05 × 19 = 1.45 for the last, so the
        // nodes do not all start a new repeat in the same step.
        const float d = 0.5f + 0.05f * static_cast<float>(i);
        tweens.LocalX(n, 0.2f, d)
            .From(-0.2f)
            .Ease(pattern)
            .Repeat()
            .OnUpdate([&sink](float x) { sink += x; })
            .Start();
        tweens.LocalEulerAngles(n, {90, 0, 0}, d)
            .From({0, 0, 0})
            .Repeat()
            .OnUpdate([&sink](platform::Vec3 v) { sink += v.x; })
            .Start();
        tweens.RotateAround(n, {1, 0, 0}, 360, d).Repeat().Start();
        tweens.LocalScale(n, {2, 2, 2}, d).Ease(platform::Easing::OutBounce).Repeat().Start();
        tweens.Value(0, 1, d)
            .Target(n)
            .Ease(platform::Easing::OutCirc)
            .Repeat()
            .OnUpdate([&sink](float v) { sink += v; })
            .Start();
    }
    for (auto _ : state) {
        tweens.Step(1 / 60.0f, 1 / 60.0f);
        // Keeps the sums made by the update callbacks observable, so the compiler cannot drop them
        // as dead work.
        benchmark::DoNotOptimize(sink);
    }
    // Read after the loop: anything other than 100 means the measured steps did not carry the full
    // load.
    state.counters["tweens"] = tweens.RunningCount();
}
BENCHMARK(BM_TweenStep100)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
