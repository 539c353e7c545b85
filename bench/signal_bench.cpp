// Cost of one channel fire with eight subscribers.
#include <benchmark/benchmark.h>

#include "foundation/signals/signal.h"

// Eight handlers each add the fired value to one sum, and only Fire is timed; the vector holds the
// subscriptions through the whole loop.
static void BM_SignalFire8Subscribers(benchmark::State& state) {
    Signal<float> channel;
    float sink = 0;
    std::vector<platform::Subscription> subs;
    for (int i = 0; i < 8; ++i) subs.push_back(channel.Subscribe([&sink](float v) { sink += v; }));
    for (auto _ : state) {
        channel.Fire(1.0f);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_SignalFire8Subscribers);
