#include "autoplay/flight_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "autoplay/steady_math.h"
#include "platform/core/math.h"

namespace autoplay {
namespace {

/// Distance from point p to the segment a-b.
float SegmentDistance(platform::Vec2 p, platform::Vec2 a, platform::Vec2 b) {
    const platform::Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of no length gives s = 0, so the distance is measured to a and nothing divides by
    // zero.
    const float s = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * s));
}

}  // namespace

FlightPath::FlightPath(const Field& field,
                       const std::vector<PlanRod>& rods,
                       const BallModel& ball,
                       platform::Vec2 origin,
                       MeetScratch* scratch)
    : field_(field), rods_(rods), ball_(ball), origin_(origin), scratch_(scratch ? *scratch : own_) {
    const float r = field.ballRadius;
    lo_ = field.wallMinX + r;
    hi_ = field.wallMaxX - r;
    reach_ = field.manHalfWidth + r;
    coinReach_ = field.coinRadius + r;
    for (size_t i = 0; i < rods.size() && count_ < kMaxRods; ++i)
        if (rods[i].z > origin.y + 0.02f) ahead_[count_++] = static_cast<int>(i);
    std::sort(ahead_.begin(), ahead_.begin() + static_cast<std::ptrdiff_t>(count_), [&rods](int a, int b) {
        return rods[static_cast<size_t>(a)].z < rods[static_cast<size_t>(b)].z;
    });
}

// The taken_ marks make a coin near a bounce, reached from two segments, count once per path.
void FlightPath::Collect(platform::Vec2 a, platform::Vec2 b) {
    // A coin past its reach from the segment's box is past it from the segment too; the
    // margin keeps rounding out of that test, so only the near coins need the distance.
    const float reach = coinReach_ + 1e-3f;
    const float minX = std::min(a.x, b.x) - reach, maxX = std::max(a.x, b.x) + reach;
    const float minZ = std::min(a.y, b.y) - reach, maxZ = std::max(a.y, b.y) + reach;
    for (size_t c = 0; c < field_.coins.size() && c < kMaxCoins; ++c) {
        if (taken_[c]) continue;
        const platform::Vec2 p = field_.coins[c];
        if (p.x < minX || p.x > maxX || p.y < minZ || p.y > maxZ) continue;
        if (SegmentDistance(p, a, b) < coinReach_) {
            taken_[c] = true;
            ++coins_;
        }
    }
}

// Damping is left out because it scales both parts of the velocity alike: the shape of the path
// stays, and only the clock changes.
void FlightPath::Advance(float toZ) {
    double left = (toZ - z_) / vz_;
    while (left > 0) {
        const float nx = x_ + vx_ * static_cast<float>(left);
        // With hi_ = 0.48, x_ = 0.4, vx_ = 1 and left = 0.2, nx would be 0.6. The ball meets the
        // wall after 0.08, turns back at 0.81, and the remaining 0.12 takes it to about 0.383.
        if ((nx > hi_ && vx_ > 0) || (nx < lo_ && vx_ < 0)) {
            const float wall = nx > hi_ ? hi_ : lo_;
            const double hit = (wall - x_) / vx_;
            const platform::Vec2 a(x_, z_);
            x_ = wall;
            z_ += vz_ * static_cast<float>(hit);
            Collect(a, platform::Vec2(x_, z_));
            tau_ += hit;
            left -= hit;
            vx_ = -vx_ * ball_.wallBounce;
            continue;
        }
        const platform::Vec2 a(x_, z_);
        x_ = nx;
        tau_ += left;
        left = 0;
        z_ = toZ;
        Collect(a, platform::Vec2(x_, z_));
    }
}

double FlightPath::ClockAfter(double tau) const {
    const double k = ball_.damping;
    if (k <= 0) return tau;
    // With damping the result is negative, and callers subtract it from the launch: k = 0.05 and
    // tau = 2 give log(0.9) / 0.05, about -2.107, so a launch at 10 arrives near 12.107. Without
    // damping they add tau.
    const double u = 1 - k * tau;
    return u > 1e-6 ? steady::Log(u) / k : std::numeric_limits<double>::infinity();
}

bool FlightPath::StopsBy(double tau) const {
    // As ClockAfter: a finite logarithm over a positive damping is finite.
    const double k = ball_.damping;
    // This spares the logarithm. The limit must match the one in ClockAfter, or a crossing could
    // count as reached with an infinite clock.
    return !(k <= 0) && !(1 - k * tau > 1e-6);
}

inline double FlightPath::Clock(Crossing& at) const {
    if (!at.clocked) {
        at.clock = ClockAfter(at.tau);
        at.clocked = true;
    }
    return at.clock;
}

float FlightPath::MouthRoom() const {
    const float r = field_.ballRadius;
    return std::min(x_ - (field_.mouthMinX + r), (field_.mouthMaxX - r) - x_);
}

void FlightPath::Trace(float angle) {
    x_ = std::clamp(origin_.x, lo_, hi_);
    z_ = origin_.y;
    const double radians = angle * platform::math::kDegToRad;
    vx_ = static_cast<float>(steady::Sin(radians)) * ball_.speed;
    vz_ = static_cast<float>(steady::Cos(radians)) * ball_.speed;
    // Advance divides by vz_, so a sideways or backward angle ends here. The old path's members
    // then stay as they were, which is why the meetings test short_ first.
    short_ = vz_ <= 1e-4f;
    if (short_) return;
    tau_ = 0;
    coins_ = 0;
    taken_.fill(false);
    traced_ = 0;
}

void FlightPath::TraceTo(size_t last) {
    for (; traced_ <= last && traced_ < count_; ++traced_) {
        const size_t n = traced_;
        const PlanRod& rod = rods_[static_cast<size_t>(ahead_[n])];
        Advance(rod.z);
        // A raised rod lets every flight by: only where the ball is on its line counts.
        if (!rod.lowered) {
            crossings_[n] = {x_, z_, 0, coins_, false, true, 0};
            continue;
        }
        crossings_[n] = At(tau_);
        timeless_[n] = rod.Timeless();
        if (timeless_[n]) {
            float shift = 0;
            // Any time would do for a timeless rod, so its room is settled once here for every
            // launch.
            const bool known = rod.ShiftAt(0, shift);
            room_[n] = Room(rod, crossings_[n], known, shift);
        }
    }
    if (last < count_ || traced_ > count_) return;
    // Into the mouth and on through it to the goal, clear of both posts all the way.
    Advance(field_.goalZ - field_.ballRadius);
    mouth_ = MouthRoom();
    // A miss at the goal line leaves the end there. Otherwise the lesser room counts: with posts
    // at +-0.15 and radius 0.02, x = 0.12 leaves 0.01, but drifting on to 0.135 leaves -0.005.
    if (mouth_ > 0) {
        Advance(std::max(field_.goalDepthZ - field_.ballRadius, z_));
        mouth_ = std::min(mouth_, MouthRoom());
    }
    end_ = At(tau_);
    traced_ = count_ + 1;
}

// The sign reads differently by side: above 0 an own rod catches the ball, while an opponent rod
// lets it by.
inline float FlightPath::Room(const PlanRod& rod, const Crossing& at, bool known, float shift) const {
    if (rod.isPlayer) {
        if (!known) return -1;  // a catch by a wandering own rod is a bonus, never counted on
        float best = -1;
        for (float m : rod.men) best = std::max(best, reach_ - std::fabs(at.x - (m + shift)));
        return best;
    }
    float least = 1;
    if (known) {
        for (float m : rod.men) least = std::min(least, std::fabs(at.x - (m + shift)) - reach_);
        return least;
    }
    for (float m : rod.men) {
        // Anywhere in the span it has been seen to cover.
        const float a = m + rod.minShift, b = m + rod.maxShift;
        // With a reach of 0.055 and a man seen from -0.1 to 0.1, a ball at 0.12 has 0.02 - 0.055 =
        // -0.035 and counts as lost.
        least = std::min(least, (at.x < a ? a - at.x : at.x > b ? at.x - b : 0.0f) - reach_);
    }
    return least;
}

bool FlightPath::MeetRod(size_t n, double t, Flight& f) const {
    const PlanRod& rod = rods_[static_cast<size_t>(ahead_[n])];
    float room;
    if (timeless_[n]) {
        room = room_[n];
    } else {
        float shift = 0;
        const bool known = rod.ShiftAt(t, shift);
        room = Room(rod, crossings_[n], known, shift);
    }
    return Settle(n, room, t, f);
}

inline bool FlightPath::Settle(size_t n, float room, double t, Flight& f) const {
    const int index = ahead_[n];
    const Crossing& at = crossings_[n];
    if (rods_[static_cast<size_t>(index)].isPlayer) {
        // A miss by an own rod leaves the clearance alone, since flying past it is no risk.
        if (room <= 0) return false;
        f.outcome = Outcome::Caught;
        f.clearance = std::min(f.clearance, room);
    } else {
        // The least of the rooms, as f.clearance starts at most 1.
        f.clearance = std::min(f.clearance, room);
        if (f.clearance > 0) return false;
        f.outcome = Outcome::Lost;
    }
    f.rod = index;
    f.end = platform::Vec2(at.x, at.z);
    f.arrival = t;
    f.coins = at.coins;
    return true;
}

inline void FlightPath::Finish(double launch, double clock, Flight& f) const {
    f.end = platform::Vec2(end_.x, end_.z);
    f.coins = end_.coins;
    f.arrival = std::isfinite(clock) ? (ball_.damping <= 0 ? launch + clock : launch - clock)
                                     : std::numeric_limits<double>::infinity();
    f.clearance = std::min(f.clearance, mouth_);
    f.outcome = mouth_ > 0 ? Outcome::Goal : Outcome::Wall;
}

Flight FlightPath::Meet(double launch) {
    Flight f;
    if (short_) return f;
    for (size_t n = 0; n < count_; ++n) {
        if (!rods_[static_cast<size_t>(ahead_[n])].lowered) continue;
        TraceTo(n);
        Crossing& at = crossings_[n];
        // The outcome stays at its default, Short, while the clearance keeps the rooms of the rods
        // already passed.
        if (at.stops) {
            f.end = platform::Vec2(at.x, at.z);
            f.coins = at.coins;
            return f;
        }
        const double clock = Clock(at);
        const double t = ball_.damping <= 0 ? launch + clock : launch - clock;
        if (MeetRod(n, t, f)) return f;
    }
    TraceTo(count_);
    Finish(launch, Clock(end_), f);
    return f;
}

// Opponent rods are not tested, as they can only take worth away; a false answer therefore
// promises no goal or catch.
bool FlightPath::Barren() {
    if (short_) return true;
    for (size_t n = 0; n < count_; ++n) {
        const PlanRod& rod = rods_[static_cast<size_t>(ahead_[n])];
        if (!rod.lowered) continue;
        TraceTo(n);
        // Every flight ends here or before: it stops, or is taken before it gets here.
        if (crossings_[n].stops) return true;
        // A moving own rod may be in the way at some release.
        if (rod.isPlayer && (!timeless_[n] || room_[n] > 0)) return false;
    }
    TraceTo(count_);
    return mouth_ <= 0;
}

void FlightPath::MeetAll(const std::vector<double>& launches, std::vector<Flight>& out) {
    const size_t frames = launches.size();
    out.assign(frames, Flight{});
    if (short_) return;
    // The launches still flying, their arrival at a rod, its men there and the room they leave.
    std::vector<size_t>& flying = scratch_.open;
    std::vector<double>& arrivals = scratch_.times;
    std::vector<float>& shifts = scratch_.shifts;
    std::vector<char>& known = scratch_.known;
    std::vector<float>& rooms = scratch_.rooms;
    flying.resize(frames);
    arrivals.resize(frames);
    shifts.resize(frames);
    known.resize(frames);
    rooms.resize(frames);
    for (size_t j = 0; j < frames; ++j) flying[j] = j;
    size_t open = frames;
    for (size_t n = 0; n < count_ && open > 0; ++n) {
        const PlanRod& rod = rods_[static_cast<size_t>(ahead_[n])];
        if (!rod.lowered) continue;
        TraceTo(n);
        Crossing& at = crossings_[n];
        if (at.stops) {
            for (size_t k = 0; k < open; ++k) {
                Flight& f = out[flying[k]];
                f.end = platform::Vec2(at.x, at.z);
                f.coins = at.coins;
            }
            return;
        }
        // An own rod that stands out of the way takes none of them.
        if (timeless_[n] && rod.isPlayer && room_[n] <= 0) continue;
        const double clock = Clock(at);
        for (size_t k = 0; k < open; ++k) {
            const double launch = launches[flying[k]];
            arrivals[k] = ball_.damping <= 0 ? launch + clock : launch - clock;
        }
        // The room the rod leaves each launch; a standing one leaves them all the same.
        if (timeless_[n]) {
            std::fill(rooms.begin(), rooms.begin() + static_cast<std::ptrdiff_t>(open), room_[n]);
        } else {
            if (rod.motion) {
                rod.motion->PredictAll(arrivals.data(), open, shifts.data(), known.data());
            } else {
                for (size_t k = 0; k < open; ++k) known[k] = rod.ShiftAt(arrivals[k], shifts[k]);
            }
            for (size_t k = 0; k < open; ++k) rooms[k] = Room(rod, at, known[k] != 0, shifts[k]);
        }
        // Keep the launches that fly on, in order.
        size_t kept = 0;
        for (size_t k = 0; k < open; ++k)
            if (!Settle(n, rooms[k], arrivals[k], out[flying[k]])) flying[kept++] = flying[k];
        open = kept;
    }
    if (open == 0) return;
    TraceTo(count_);
    const double clock = Clock(end_);
    for (size_t k = 0; k < open; ++k) Finish(launches[flying[k]], clock, out[flying[k]]);
}

}  // namespace autoplay
