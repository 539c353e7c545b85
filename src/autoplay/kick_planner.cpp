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

/// Weights of a Gaussian over whole steps, cut at three spreads, into `k`.
void Kernel(float spreadSteps, std::vector<float>& k) {
    if (spreadSteps < 0.3f) {
        k.assign(1, 1.0f);
        return;
    }
    const int half = static_cast<int>(std::ceil(spreadSteps * 3));
    k.resize(static_cast<size_t>(2 * half + 1));
    float sum = 0;
    for (int i = -half; i <= half; ++i) {
        const float w =
            std::exp(-0.5f * (static_cast<float>(i) / spreadSteps) * (static_cast<float>(i) / spreadSteps));
        k[static_cast<size_t>(i + half)] = w;
        sum += w;
    }
    for (float& w : k) w /= sum;
}

size_t KernelSize(float spreadSteps) {
    return spreadSteps < 0.3f ? 1 : static_cast<size_t>(2 * static_cast<int>(std::ceil(spreadSteps * 3)) + 1);
}

/// The grid of choices a request offers: pointer travels of -maxPixels..maxPixels, releases.
struct Choices {
    float perPixel;
    int maxPixels;
    int frames;
};

Choices ChoicesOf(const PlanRequest& request) {
    const float perPixel = std::fabs(request.degreesPerPixel) > 1e-6f ? request.degreesPerPixel : 1.0f;
    return {perPixel,
            static_cast<int>(std::ceil(request.maxAngle / std::fabs(perPixel))),
            std::max(1, request.releaseFrames)};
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

PlanScratch::PlanScratch() : meet(std::make_unique<MeetScratch>()) {}
PlanScratch::~PlanScratch() = default;

void PlanScratch::Reserve(const PlanRequest& largest) {
    const Choices c = ChoicesOf(largest);
    const size_t columns = static_cast<size_t>(2 * c.maxPixels + 1), frames = static_cast<size_t>(c.frames);
    for (std::vector<float>* v : {&worth, &tie, &along}) v->reserve(columns * frames);
    for (std::vector<float>* v : {&mostAlong, &bound}) v->reserve(columns);
    live.reserve(columns);
    order.reserve(columns);
    expected.reserve(frames);
    launches.reserve(frames);
    flights.reserve(frames);
    aimKernel.reserve(KernelSize(largest.aimSpread / std::fabs(c.perPixel)));
    timeKernel.reserve(KernelSize(largest.timeSpread / static_cast<float>(largest.frameTime)));
    meet->open.reserve(frames);
    meet->times.reserve(frames);
    meet->shifts.reserve(frames);
    meet->known.reserve(frames);
    meet->rooms.reserve(frames);
}

Plan PlanKick(const Field& field,
              const std::vector<PlanRod>& rods,
              const BallModel& ball,
              const PlanRequest& request) {
    PlanScratch scratch;
    return PlanKick(field, rods, ball, request, scratch);
}

Plan PlanKick(const Field& field,
              const std::vector<PlanRod>& rods,
              const BallModel& ball,
              const PlanRequest& request,
              PlanScratch& scratch) {
    const Choices choices = ChoicesOf(request);
    const float perPixel = choices.perPixel;
    const int maxPixels = choices.maxPixels;
    const int columns = 2 * maxPixels + 1;
    const int frames = choices.frames;
    auto angleOf = [&](int pixels) {
        return std::clamp(static_cast<float>(pixels) * perPixel, -request.maxAngle, request.maxAngle);
    };

    // Worth of every choice as aimed, then as the bot's unsteady hand would deliver it.
    std::vector<float>& worth = scratch.worth;
    worth.assign(static_cast<size_t>(columns * frames), 0.0f);
    std::vector<float>& tie = scratch.tie;
    tie.assign(worth.size(), 0.0f);
    FlightPath path(field, rods, ball, request.origin, scratch.meet.get());
    std::vector<double>& launches = scratch.launches;
    launches.resize(static_cast<size_t>(frames));
    for (int j = 0; j < frames; ++j)
        launches[static_cast<size_t>(j)] = request.firstRelease + j * request.frameTime + ball.kickDelay;
    std::vector<Flight>& flights = scratch.flights;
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
    std::vector<float>& aimKernel = scratch.aimKernel;
    Kernel(request.aimSpread / std::fabs(perPixel), aimKernel);
    std::vector<float>& timeKernel = scratch.timeKernel;
    Kernel(request.timeSpread / static_cast<float>(request.frameTime), timeKernel);
    const int ah = static_cast<int>(aimKernel.size() / 2), th = static_cast<int>(timeKernel.size() / 2);
    std::vector<float>& along = scratch.along;
    along.assign(worth.size(), 0.0f);
    std::vector<char>& live = scratch.live;  // a column with any worth
    live.assign(static_cast<size_t>(columns), char{0});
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
    std::vector<float>& mostAlong = scratch.mostAlong;
    mostAlong.assign(static_cast<size_t>(columns), 0.0f);
    std::vector<float>& bound = scratch.bound;
    bound.assign(static_cast<size_t>(columns), 0.0f);
    for (int p = 0; p < columns; ++p) {
        if (!live[static_cast<size_t>(p)]) continue;
        const float* a = along.data() + static_cast<size_t>(p * frames);
        mostAlong[static_cast<size_t>(p)] = *std::max_element(a, a + frames);
    }
    std::vector<int>& order = scratch.order;
    order.resize(static_cast<size_t>(columns));
    for (int p = 0; p < columns; ++p) {
        float sum = 0;
        for (int k = -ah; k <= ah; ++k)
            sum += aimKernel[static_cast<size_t>(k + ah)] *
                   mostAlong[static_cast<size_t>(std::clamp(p + k, 0, columns - 1))];
        const float* t = tie.data() + static_cast<size_t>(p * frames);
        bound[static_cast<size_t>(p)] = sum + *std::max_element(t, t + frames);
        order[static_cast<size_t>(p)] = p;
    }
    // Ties in column order, as a stable sort keeps them (which would take a buffer each plan).
    std::sort(order.begin(), order.end(), [&bound](int a, int b) {
        const float ba = bound[static_cast<size_t>(a)], bb = bound[static_cast<size_t>(b)];
        return ba > bb || (ba == bb && a < b);
    });

    Plan best;
    float bestScore = -1;
    int bestAt = -1;  // p * frames + j of the best, -1 before any
    std::vector<float>& expected = scratch.expected;
    expected.resize(static_cast<size_t>(frames));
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
