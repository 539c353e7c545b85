// Cost of the bot's kick plans: the coarse look it takes at each place along a rod, and the
// fine plan it aims with, over a table of sweeping and standing rods.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "autoplay/kick_planner.h"
#include "autoplay/motion_tracker.h"

namespace {

using namespace autoplay;

/// A rod swept `travel` wide once every `period` seconds, learned over five seconds.
MotionTracker Sweeping(double period, float travel) {
    MotionTracker tracker;
    for (int f = 0; f <= 300; ++f) {
        const double phase = std::fmod(f / 60.0, period) / period;
        const double u = phase < 0.5 ? 2 * phase : 2 - 2 * phase;
        tracker.Add(f / 60.0, static_cast<float>(travel * (u - 0.5)));
    }
    return tracker;
}

struct Table {
    MotionTracker keeper = Sweeping(1.7, 0.2f), defence = Sweeping(2.3, 0.3f), own = Sweeping(1.1, 0.25f);
    Field field;
    std::vector<PlanRod> rods;

    Table() {
        field.coins = {{0.1f, 0.2f}, {-0.2f, 0.45f}};
        rods.push_back(Rod(true, 0.1f, {-0.2f, 0, 0.2f}, &own));
        rods.push_back(Rod(false, 0.3f, {-0.3f, 0, 0.3f}, nullptr));
        rods.push_back(Rod(false, 0.5f, {-0.25f, 0.25f}, &defence));
        rods.push_back(Rod(false, 0.7f, {0}, &keeper));
        rods[1].shift = 0.08f;
    }
    static PlanRod Rod(bool isPlayer, float z, std::vector<float> men, const MotionTracker* motion) {
        PlanRod r;
        r.isPlayer = isPlayer;
        r.z = z;
        r.men = std::move(men);
        r.playerIndex = 2;
        if (motion) {
            r.motion = motion;
            r.minShift = motion->MinShift();
            r.maxShift = motion->MaxShift();
        }
        return r;
    }
};

/// One coarse look, as the bot takes at each place it could stop the ball.
void BM_PlanCoarse(benchmark::State& state) {
    const Table table;
    PlanRequest q;
    q.degreesPerPixel = -2.5f;
    q.maxAngle = 63;
    q.frameTime = 2.0 / 60;
    q.firstRelease = 5.4;
    q.releaseFrames = 70;
    q.timeSpread = 0.05f;
    float x = -0.4f;
    for (auto _ : state) {
        q.origin = platform::Vec2(x, -0.1f);
        benchmark::DoNotOptimize(PlanKick(table.field, table.rods, BallModel(), q));
        x = x > 0.4f ? -0.4f : x + 0.05f;
    }
}
BENCHMARK(BM_PlanCoarse);

/// The plan the bot aims with: every pixel and every frame.
void BM_PlanFine(benchmark::State& state) {
    const Table table;
    PlanRequest q;
    q.origin = platform::Vec2(0.05f, -0.1f);
    q.firstRelease = 5.4;
    q.releaseFrames = 140;
    q.timeSpread = 0.05f;
    for (auto _ : state) benchmark::DoNotOptimize(PlanKick(table.field, table.rods, BallModel(), q));
}
BENCHMARK(BM_PlanFine);

}  // namespace
