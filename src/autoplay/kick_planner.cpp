#include "autoplay/kick_planner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "autoplay/choice_grid.h"
#include "autoplay/flight_path.h"
#include "autoplay/motion_tracker.h"
#include "platform/core/math.h"

namespace autoplay {
namespace {

/// Weights of a Gaussian over whole steps, cut at three spreads, into `k`.
const std::vector<float>& Kernel(float spreadSteps, std::vector<float>& k) {
    if (spreadSteps < 0.3f) {
        k.assign(1, 1.0f);
        return k;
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
    return k;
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

/// One plan: the worth of every choice as aimed, then as the bot's unsteady hand would deliver
/// it, then the best of them. Every table lives in the scratch, so a warm plan allocates nothing.
class KickPlanner {
public:
    KickPlanner(const Field& field,
                const std::vector<PlanRod>& rods,
                const BallModel& ball,
                const PlanRequest& request,
                PlanScratch& scratch)
        : rods_(rods),
          ball_(ball),
          request_(request),
          scratch_(scratch),
          choices_(ChoicesOf(request)),
          shape_{2 * choices_.maxPixels + 1, choices_.frames},
          path_(field, rods, ball, request.origin, scratch.meet.get()),
          worth_(scratch.worth, shape_),
          tie_(scratch.tie, shape_),
          along_(scratch.along, shape_),
          live_(scratch.live, shape_.columns, char{0}),
          mostAlong_(scratch.mostAlong, shape_.columns, 0.0f),
          bound_(scratch.bound, shape_.columns, 0.0f),
          order_(scratch.order, shape_.columns, 0),
          aim_(Kernel(request.aimSpread / std::fabs(choices_.perPixel), scratch.aimKernel)),
          time_(Kernel(request.timeSpread / static_cast<float>(request.frameTime), scratch.timeKernel)) {}

    /// The worth and tie of every choice, as aimed.
    void WeighAsAimed() {
        Line<double> launches(scratch_.launches, shape_.frames, 0.0);
        for (int j = 0; j < shape_.frames; ++j) launches[j] = LaunchOf(j);
        std::vector<Flight>& flights = scratch_.flights;
        for (int p = 0; p < shape_.columns; ++p) {
            path_.Trace(AngleOf(p - choices_.maxPixels));
            // Nothing to weigh: its worth and ties stay zero at every release.
            if (path_.Barren()) continue;
            path_.MeetAll(launches.Cells(), flights);
            for (int j = 0; j < shape_.frames; ++j) {
                const Flight& f = flights[static_cast<size_t>(j)];
                const float worth = worth_(p, j) = Worth(f, rods_);
                // Among equal chances: more room, more coins, sooner.
                tie_(p, j) = worth > 0
                                 ? 0.01f * std::clamp(f.clearance / 0.05f, 0.0f, 1.0f) +
                                       0.015f * static_cast<float>(f.coins) - 0.0002f * static_cast<float>(j)
                                 : 0.0f;
            }
        }
        for (int p = 0; p < shape_.columns; ++p)
            for (int j = 0; j < shape_.frames && !live_[p]; ++j) live_[p] = worth_(p, j) != 0;
    }

    /// Each column's worth as the unsteady release would deliver it (along).
    void SmoothOverReleases() {
        const int frames = shape_.frames, th = time_.Half();
        // Each sum is taken over the kernel in order, as a loop per choice would; running the
        // kernel on the outside lets a whole column add at once.
        for (int p = 0; p < shape_.columns; ++p) {
            // Sums of zeros are zero: a dead column smooths to zeros (along starts so).
            if (!live_[p]) continue;
            const float* w = worth_.Column(p);
            float* out = along_.Column(p);
            for (int k = -th; k <= th; ++k) {
                const float kw = time_[k];
                // Release frames past either end stand for the end one.
                const int lo = std::clamp(-k, 0, frames), hi = std::clamp(frames - k, lo, frames);
                for (int j = 0; j < lo; ++j) out[j] += kw * w[0];
                for (int j = lo; j < hi; ++j) out[j] += kw * w[j + k];
                for (int j = hi; j < frames; ++j) out[j] += kw * w[frames - 1];
            }
        }
    }

    /// The most a column can score: its aim sum taken over the most each column it spans
    /// reaches, plus its largest tie. Rounding never makes a sum of larger terms smaller, so a
    /// column whose bound stays below the best found cannot pass it. Orders the columns from
    /// the most promising down.
    void BoundColumns() {
        for (int p = 0; p < shape_.columns; ++p)
            if (live_[p]) mostAlong_[p] = along_.Most(p);
        const int ah = aim_.Half();
        for (int p = 0; p < shape_.columns; ++p) {
            float sum = 0;
            for (int k = -ah; k <= ah; ++k) sum += aim_[k] * mostAlong_[shape_.Clamp(p + k)];
            bound_[p] = sum + tie_.Most(p);
            order_[p] = p;
        }
        // Ties in column order, as a stable sort keeps them (which would take a buffer each plan).
        const Line<float>& bound = bound_;
        std::sort(order_.Cells().begin(), order_.Cells().end(), [&bound](int a, int b) {
            const float ba = bound[a], bb = bound[b];
            return ba > bb || (ba == bb && a < b);
        });
    }

    /// The choice with the best expected worth, columns weighed from the most promising down,
    /// keeping the earliest of equal scores as a scan in order would; and its flight.
    Plan Best() {
        Plan best;
        float bestScore = -1;
        int bestAt = -1;  // grid index of the best, -1 before any
        Line<float> expected(scratch_.expected, shape_.frames, 0.0f);
        for (const int p : order_.Cells()) {
            const float most = bound_[p];
            if (most < bestScore) break;  // and so are all after it
            if (most == bestScore && worth_.Index(p, 0) > bestAt) continue;
            Expect(p, expected);
            for (int j = 0; j < shape_.frames; ++j) {
                const float e = expected[j];
                const int at = worth_.Index(p, j);
                const float score = e + tie_(p, j);
                if (score > bestScore || (bestAt >= 0 && score == bestScore && at < bestAt)) {
                    bestScore = score;
                    bestAt = at;
                    best.pixels = p - choices_.maxPixels;
                    best.releaseFrame = j;
                    best.expected = e;
                }
            }
        }
        best.angle = AngleOf(best.pixels);
        path_.Trace(best.angle);
        best.flight = path_.Meet(LaunchOf(best.releaseFrame));
        return best;
    }

private:
    float AngleOf(int pixels) const {
        return std::clamp(
            static_cast<float>(pixels) * choices_.perPixel, -request_.maxAngle, request_.maxAngle);
    }
    double LaunchOf(int releaseFrame) const {
        return request_.firstRelease + releaseFrame * request_.frameTime + ball_.kickDelay;
    }

    /// Column `p`'s worth at every release with the unsteady aim counted, into `expected`.
    void Expect(int p, Line<float>& expected) const {
        const int ah = aim_.Half();
        bool near = false;  // a live column within the aim's spread
        for (int k = -ah; k <= ah && !near; ++k) near = live_[shape_.Clamp(p + k)];
        std::fill(expected.Cells().begin(), expected.Cells().end(), 0.0f);
        for (int k = -ah; k <= ah && near; ++k) {
            const float kw = aim_[k];
            const float* a = along_.Column(shape_.Clamp(p + k));
            for (int j = 0; j < shape_.frames; ++j) expected[j] += kw * a[j];
        }
    }

    const std::vector<PlanRod>& rods_;
    const BallModel& ball_;
    const PlanRequest& request_;
    PlanScratch& scratch_;
    const Choices choices_;
    const GridShape shape_;
    FlightPath path_;
    Grid worth_, tie_, along_;
    Line<char> live_;  // a column with any worth
    Line<float> mostAlong_, bound_;
    Line<int> order_;
    Spread aim_, time_;
};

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
    KickPlanner planner(field, rods, ball, request, scratch);
    planner.WeighAsAimed();
    planner.SmoothOverReleases();
    planner.BoundColumns();
    return planner.Best();
}

}  // namespace autoplay
