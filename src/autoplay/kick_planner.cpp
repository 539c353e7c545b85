#include "autoplay/kick_planner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "autoplay/flight_path.h"
#include "autoplay/motion_tracker.h"
#include "platform/core/math.h"

namespace autoplay {
namespace {

/// Weights of a Gaussian over whole steps, cut at three spreads.
std::vector<float> Kernel(float spreadSteps) {
    if (spreadSteps < 0.3f) return {1.0f};
    const int half = static_cast<int>(std::ceil(spreadSteps * 3));
    std::vector<float> k(static_cast<size_t>(2 * half + 1));
    float sum = 0;
    for (int i = -half; i <= half; ++i) {
        const float w =
            std::exp(-0.5f * (static_cast<float>(i) / spreadSteps) * (static_cast<float>(i) / spreadSteps));
        k[static_cast<size_t>(i + half)] = w;
        sum += w;
    }
    for (float& w : k) w /= sum;
    return k;
}

}  // namespace

Flight Fly(const Field& field,
           const std::vector<PlanRod>& rods,
           const BallModel& ball,
           platform::Vec2 origin,
           float angle,
           double launch) {
    FlightPath path(field, rods, ball, origin);
    path.Trace(angle);
    return path.Meet(launch);
}

float Worth(const Flight& flight, const std::vector<PlanRod>& rods) {
    switch (flight.outcome) {
        case Outcome::Goal:
            return 1;
        case Outcome::Caught: {
            const PlanRod& rod = rods[static_cast<size_t>(flight.rod)];
            return rod.catchWorth >= 0 ? rod.catchWorth : 0.4f + 0.15f * static_cast<float>(rod.playerIndex);
        }
        default:
            return 0;
    }
}

Plan PlanKick(const Field& field,
              const std::vector<PlanRod>& rods,
              const BallModel& ball,
              const PlanRequest& request) {
    const float perPixel = std::fabs(request.degreesPerPixel) > 1e-6f ? request.degreesPerPixel : 1.0f;
    const int maxPixels = static_cast<int>(std::ceil(request.maxAngle / std::fabs(perPixel)));
    const int columns = 2 * maxPixels + 1;
    const int frames = std::max(1, request.releaseFrames);
    auto angleOf = [&](int pixels) {
        return std::clamp(static_cast<float>(pixels) * perPixel, -request.maxAngle, request.maxAngle);
    };

    // Worth of every choice as aimed, then as the bot's unsteady hand would deliver it.
    std::vector<float> worth(static_cast<size_t>(columns * frames));
    std::vector<float> tie(worth.size());
    FlightPath path(field, rods, ball, request.origin);
    std::vector<double> launches(static_cast<size_t>(frames));
    for (int j = 0; j < frames; ++j)
        launches[static_cast<size_t>(j)] = request.firstRelease + j * request.frameTime + ball.kickDelay;
    std::vector<Flight> flights;
    for (int p = 0; p < columns; ++p) {
        path.Trace(angleOf(p - maxPixels));
        // Nothing to weigh: its worth and ties stay zero at every release.
        if (path.Barren()) continue;
        path.MeetAll(launches, flights);
        for (int j = 0; j < frames; ++j) {
            const Flight& f = flights[static_cast<size_t>(j)];
            const size_t at = static_cast<size_t>(p * frames + j);
            worth[at] = Worth(f, rods);
            // Among equal chances: more room, more coins, sooner.
            tie[at] = worth[at] > 0
                          ? 0.01f * std::clamp(f.clearance / 0.05f, 0.0f, 1.0f) +
                                0.015f * static_cast<float>(f.coins) - 0.0002f * static_cast<float>(j)
                          : 0.0f;
        }
    }
    const std::vector<float> aimKernel = Kernel(request.aimSpread / std::fabs(perPixel));
    const std::vector<float> timeKernel = Kernel(request.timeSpread / static_cast<float>(request.frameTime));
    const int ah = static_cast<int>(aimKernel.size() / 2), th = static_cast<int>(timeKernel.size() / 2);
    std::vector<float> along(worth.size());
    std::vector<char> live(static_cast<size_t>(columns), 0);  // a column with any worth
    for (int p = 0; p < columns; ++p)
        for (int j = 0; j < frames && !live[static_cast<size_t>(p)]; ++j)
            live[static_cast<size_t>(p)] = worth[static_cast<size_t>(p * frames + j)] != 0;
    // Each sum is taken over the kernel in order, as a loop per choice would; running the
    // kernel on the outside lets a whole column add at once.
    for (int p = 0; p < columns; ++p) {
        // Sums of zeros are zero: a dead column smooths to zeros (along starts so).
        if (!live[static_cast<size_t>(p)]) continue;
        const float* w = worth.data() + static_cast<size_t>(p * frames);
        float* out = along.data() + static_cast<size_t>(p * frames);
        for (int k = -th; k <= th; ++k) {
            const float kw = timeKernel[static_cast<size_t>(k + th)];
            // Release frames past either end stand for the end one.
            const int lo = std::clamp(-k, 0, frames), hi = std::clamp(frames - k, lo, frames);
            for (int j = 0; j < lo; ++j) out[j] += kw * w[0];
            for (int j = lo; j < hi; ++j) out[j] += kw * w[j + k];
            for (int j = hi; j < frames; ++j) out[j] += kw * w[frames - 1];
        }
    }

    // The most a column can score: its aim sum taken over the most each column it spans reaches,
    // plus its largest tie. Rounding never makes a sum of larger terms smaller, so a column whose
    // bound stays below the best found cannot pass it. Columns are weighed from the most
    // promising down, keeping the earliest of equal scores as a scan in order would.
    std::vector<float> mostAlong(static_cast<size_t>(columns), 0.0f), bound(static_cast<size_t>(columns));
    for (int p = 0; p < columns; ++p) {
        if (!live[static_cast<size_t>(p)]) continue;
        const float* a = along.data() + static_cast<size_t>(p * frames);
        mostAlong[static_cast<size_t>(p)] = *std::max_element(a, a + frames);
    }
    std::vector<int> order(static_cast<size_t>(columns));
    for (int p = 0; p < columns; ++p) {
        float sum = 0;
        for (int k = -ah; k <= ah; ++k)
            sum += aimKernel[static_cast<size_t>(k + ah)] *
                   mostAlong[static_cast<size_t>(std::clamp(p + k, 0, columns - 1))];
        const float* t = tie.data() + static_cast<size_t>(p * frames);
        bound[static_cast<size_t>(p)] = sum + *std::max_element(t, t + frames);
        order[static_cast<size_t>(p)] = p;
    }
    std::stable_sort(order.begin(), order.end(), [&bound](int a, int b) {
        return bound[static_cast<size_t>(a)] > bound[static_cast<size_t>(b)];
    });

    Plan best;
    float bestScore = -1;
    int bestAt = -1;  // p * frames + j of the best, -1 before any
    std::vector<float> expected(static_cast<size_t>(frames));
    for (const int p : order) {
        const float most = bound[static_cast<size_t>(p)];
        if (most < bestScore) break;  // and so are all after it
        if (most == bestScore && p * frames > bestAt) continue;
        bool near = false;  // a live column within the aim's spread
        for (int k = -ah; k <= ah && !near; ++k)
            near = live[static_cast<size_t>(std::clamp(p + k, 0, columns - 1))];
        std::fill(expected.begin(), expected.end(), 0.0f);
        for (int k = -ah; k <= ah && near; ++k) {
            const int pp = std::clamp(p + k, 0, columns - 1);
            const float kw = aimKernel[static_cast<size_t>(k + ah)];
            const float* a = along.data() + static_cast<size_t>(pp * frames);
            for (int j = 0; j < frames; ++j) expected[static_cast<size_t>(j)] += kw * a[j];
        }
        for (int j = 0; j < frames; ++j) {
            const float e = expected[static_cast<size_t>(j)];
            const int at = p * frames + j;
            const float score = e + tie[static_cast<size_t>(at)];
            if (score > bestScore || (bestAt >= 0 && score == bestScore && at < bestAt)) {
                bestScore = score;
                bestAt = at;
                best.pixels = p - maxPixels;
                best.releaseFrame = j;
                best.expected = e;
            }
        }
    }
    best.angle = angleOf(best.pixels);
    path.Trace(best.angle);
    best.flight = path.Meet(request.firstRelease + best.releaseFrame * request.frameTime + ball.kickDelay);
    return best;
}

}  // namespace autoplay
