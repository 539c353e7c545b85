#include "autoplay/kick_planner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "autoplay/motion_tracker.h"
#include "platform/core/math.h"

namespace autoplay {
namespace {

constexpr size_t kMaxRods = 16;
constexpr size_t kMaxCoins = 64;

/// Distance from point p to the segment a-b.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float s = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * s));
}

/// Weights of a Gaussian over whole steps, cut at three spreads.
std::vector<float> Kernel(float spreadSteps) {
    if (spreadSteps < 0.3f) return {1.0f};
    const int half = static_cast<int>(std::ceil(spreadSteps * 3));
    std::vector<float> k(static_cast<size_t>(2 * half + 1));
    float sum = 0;
    for (int i = -half; i <= half; ++i) {
        const float w = std::exp(-0.5f * (static_cast<float>(i) / spreadSteps) * (static_cast<float>(i) / spreadSteps));
        k[static_cast<size_t>(i + half)] = w;
        sum += w;
    }
    for (float& w : k) w /= sum;
    return k;
}

}  // namespace

bool PlanRod::ShiftAt(double t, float& out) const {
    if (!motion) {
        out = shift;
        return true;
    }
    return motion->Predict(t, out);
}

Flight Fly(const Field& field, const std::vector<PlanRod>& rods, const BallModel& ball, Vec2 origin, float angle,
           double launch) {
    Flight f;
    const float r = field.ballRadius;
    const float lo = field.wallMinX + r, hi = field.wallMaxX - r;
    const float reach = field.manHalfWidth + r;
    const float coinReach = field.coinRadius + r;

    // The rods ahead of the ball, nearest first.
    std::array<int, kMaxRods> ahead{};
    size_t count = 0;
    for (size_t i = 0; i < rods.size() && count < kMaxRods; ++i)
        if (rods[i].z > origin.y + 0.02f) ahead[count++] = static_cast<int>(i);
    std::sort(ahead.begin(), ahead.begin() + static_cast<std::ptrdiff_t>(count),
              [&rods](int a, int b) { return rods[static_cast<size_t>(a)].z < rods[static_cast<size_t>(b)].z; });

    float x = std::clamp(origin.x, lo, hi), z = origin.y;
    float vx = std::sin(angle * math::kDegToRad) * ball.speed;
    const float vz = std::cos(angle * math::kDegToRad) * ball.speed;
    if (vz <= 1e-4f) return f;
    double tau = 0;  // time the ball would take without losing speed
    std::array<bool, kMaxCoins> taken{};

    auto collect = [&](Vec2 a, Vec2 b) {
        for (size_t c = 0; c < field.coins.size() && c < kMaxCoins; ++c)
            if (!taken[c] && SegmentDistance(field.coins[c], a, b) < coinReach) {
                taken[c] = true;
                ++f.coins;
            }
    };
    // On to line `toZ`, bouncing off the side walls.
    auto advance = [&](float toZ) {
        double left = (toZ - z) / vz;
        while (left > 0) {
            const float nx = x + vx * static_cast<float>(left);
            if ((nx > hi && vx > 0) || (nx < lo && vx < 0)) {
                const float wall = nx > hi ? hi : lo;
                const double hit = (wall - x) / vx;
                const Vec2 a(x, z);
                x = wall;
                z += vz * static_cast<float>(hit);
                collect(a, Vec2(x, z));
                tau += hit;
                left -= hit;
                vx = -vx * ball.wallBounce;
                continue;
            }
            const Vec2 a(x, z);
            x = nx;
            tau += left;
            left = 0;
            z = toZ;
            collect(a, Vec2(x, z));
        }
    };
    auto clockAt = [&]() {
        const double k = ball.damping;
        if (k <= 0) return launch + tau;
        const double u = 1 - k * tau;
        return u > 1e-6 ? launch - std::log(u) / k : std::numeric_limits<double>::infinity();
    };

    for (size_t n = 0; n < count; ++n) {
        const int index = ahead[n];
        const PlanRod& rod = rods[static_cast<size_t>(index)];
        advance(rod.z);
        if (!rod.lowered) continue;
        const double t = clockAt();
        if (!std::isfinite(t)) {
            f.end = Vec2(x, z);
            return f;
        }
        float shift = 0;
        const bool known = rod.ShiftAt(t, shift);
        if (rod.isPlayer) {
            if (!known) continue;  // a catch by a wandering own rod is a bonus, never counted on
            float best = -1;
            for (float m : rod.men) best = std::max(best, reach - std::fabs(x - (m + shift)));
            if (best > 0) {
                f.outcome = Outcome::Caught;
                f.rod = index;
                f.clearance = std::min(f.clearance, best);
                f.end = Vec2(x, z);
                f.arrival = t;
                return f;
            }
            continue;
        }
        for (float m : rod.men) {
            float room;
            if (known) {
                room = std::fabs(x - (m + shift)) - reach;
            } else {
                // Anywhere in the span it has been seen to cover.
                const float a = m + rod.minShift, b = m + rod.maxShift;
                room = (x < a ? a - x : x > b ? x - b : 0.0f) - reach;
            }
            f.clearance = std::min(f.clearance, room);
        }
        if (f.clearance <= 0) {
            f.outcome = Outcome::Lost;
            f.rod = index;
            f.end = Vec2(x, z);
            f.arrival = t;
            return f;
        }
    }

    // Into the mouth and on through it to the goal, clear of both posts all the way.
    auto room = [&] { return std::min(x - (field.mouthMinX + r), (field.mouthMaxX - r) - x); };
    advance(field.goalZ - r);
    float mouth = room();
    if (mouth > 0) {
        advance(std::max(field.goalDepthZ - r, z));
        mouth = std::min(mouth, room());
    }
    f.end = Vec2(x, z);
    f.arrival = clockAt();
    f.clearance = std::min(f.clearance, mouth);
    f.outcome = mouth > 0 ? Outcome::Goal : Outcome::Wall;
    return f;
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

Plan PlanKick(const Field& field, const std::vector<PlanRod>& rods, const BallModel& ball, const PlanRequest& request) {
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
    for (int p = 0; p < columns; ++p) {
        const float angle = angleOf(p - maxPixels);
        for (int j = 0; j < frames; ++j) {
            const double launch = request.firstRelease + j * request.frameTime + ball.kickDelay;
            const Flight f = Fly(field, rods, ball, request.origin, angle, launch);
            const size_t at = static_cast<size_t>(p * frames + j);
            worth[at] = Worth(f, rods);
            // Among equal chances: more room, more coins, sooner.
            tie[at] = worth[at] > 0 ? 0.01f * std::clamp(f.clearance / 0.05f, 0.0f, 1.0f) + 0.015f * f.coins -
                                          0.0002f * static_cast<float>(j)
                                    : 0.0f;
        }
    }
    const std::vector<float> aimKernel = Kernel(request.aimSpread / std::fabs(perPixel));
    const std::vector<float> timeKernel = Kernel(request.timeSpread / static_cast<float>(request.frameTime));
    const int ah = static_cast<int>(aimKernel.size() / 2), th = static_cast<int>(timeKernel.size() / 2);
    std::vector<float> along(worth.size());
    for (int p = 0; p < columns; ++p)
        for (int j = 0; j < frames; ++j) {
            float s = 0;
            for (int k = -th; k <= th; ++k) {
                const int jj = std::clamp(j + k, 0, frames - 1);
                s += timeKernel[static_cast<size_t>(k + th)] * worth[static_cast<size_t>(p * frames + jj)];
            }
            along[static_cast<size_t>(p * frames + j)] = s;
        }

    Plan best;
    float bestScore = -1;
    for (int p = 0; p < columns; ++p)
        for (int j = 0; j < frames; ++j) {
            float e = 0;
            for (int k = -ah; k <= ah; ++k) {
                const int pp = std::clamp(p + k, 0, columns - 1);
                e += aimKernel[static_cast<size_t>(k + ah)] * along[static_cast<size_t>(pp * frames + j)];
            }
            const float score = e + tie[static_cast<size_t>(p * frames + j)];
            if (score > bestScore) {
                bestScore = score;
                best.pixels = p - maxPixels;
                best.releaseFrame = j;
                best.expected = e;
            }
        }
    best.angle = angleOf(best.pixels);
    best.flight = Fly(field, rods, ball, request.origin, best.angle,
                      request.firstRelease + best.releaseFrame * request.frameTime + ball.kickDelay);
    return best;
}

}  // namespace autoplay
