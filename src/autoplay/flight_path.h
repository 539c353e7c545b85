// One kick's flight split in its two halves: the path, which depends on the angle alone (walls,
// coins, where the ball crosses each rod's line and when), and the meeting with the men, which
// depends on the launch time. A plan traces each angle once and meets it at every release
// time it weighs.
#pragma once

#include <array>
#include <vector>

#include "autoplay/kick_planner.h"

namespace autoplay {

/// MeetAll's working room: the launches still flying, their arrival at a rod, its men there and
/// the room they leave. Kept by a caller that plans often, so a warm plan allocates nothing.
struct MeetScratch {
    std::vector<size_t> open;
    std::vector<double> times;
    std::vector<float> shifts;
    std::vector<char> known;
    std::vector<float> rooms;
};

class FlightPath {
public:
    static constexpr size_t kMaxRods = 16;
    static constexpr size_t kMaxCoins = 64;

    /// The rods ahead of `origin` are sorted once, nearest first.
    /// `scratch`, when given, is the room MeetAll works in; else the path keeps its own.
    FlightPath(const Field& field,
               const std::vector<PlanRod>& rods,
               const BallModel& ball,
               platform::Vec2 origin,
               MeetScratch* scratch = nullptr);

    /// Follows the ball at `angle` (degrees) to the goal line, bouncing off the side walls. The
    /// path is worked out as far as the meetings need it: flights that all end at a near rod
    /// leave the rest untraced.
    void Trace(float angle);
    /// The flight of the traced path for a ball leaving at clock time `launch`.
    Flight Meet(double launch);
    /// No release of the traced path can end in a goal or a catch: it misses the mouth, and every
    /// own rod on its way stands clear of it (or the ball stops first). Such a path is worth
    /// nothing whenever it is kicked.
    bool Barren();
    /// Meet at each of `launches`, into `out`. The same flights, worked out rod by rod for all
    /// the launches at once: the rod's motion is looked up in one sweep, and the launches that
    /// have ended drop out.
    void MeetAll(const std::vector<double>& launches, std::vector<Flight>& out);

private:
    /// Where the path crosses a rod's line.
    struct Crossing {
        float x, z;
        double tau;  // time at full speed from the launch
        int coins;
        bool stops;  // the ball stops before it gets there
        // Seconds from the launch, worked out when first asked for (its logarithm is dear, and
        // most paths are passed over or end before most rods).
        bool clocked;
        double clock;
    };

    /// Works the path out up to the line of the `last`-th rod ahead, or with count_ on to the goal.
    void TraceTo(size_t last);
    void Advance(float toZ);
    void Collect(platform::Vec2 a, platform::Vec2 b);
    /// Seconds from the launch until the ball, slowing, covers what it would in `tau` at full speed.
    double ClockAfter(double tau) const;
    /// ClockAfter(tau) is infinite: the ball stops first.
    bool StopsBy(double tau) const;
    Crossing At(double tau) const { return {x_, z_, tau, coins_, StopsBy(tau), false, 0}; }
    /// The crossing's clock, worked out on first use.
    double Clock(Crossing& at) const;
    float MouthRoom() const;
    /// Checks the n-th rod ahead at arrival time t; true when the flight ends there.
    bool MeetRod(size_t n, double t, Flight& f) const;
    /// The rest of MeetRod, with the room the rod leaves at that time.
    bool Settle(size_t n, float room, double t, Flight& f) const;
    /// The end of a flight that passes every rod; `clock` is the end's.
    void Finish(double launch, double clock, Flight& f) const;
    /// What a rod that stands the same at every time gives at a crossing: for a player rod the
    /// room inside its best man (below 0 for none, or a rod not known), for an opponent rod the
    /// least room to its men. Worked out once per path.
    float Room(const PlanRod& rod, const Crossing& at, bool known, float shift) const;

    const Field& field_;
    const std::vector<PlanRod>& rods_;
    const BallModel& ball_;
    const platform::Vec2 origin_;
    float lo_, hi_, reach_, coinReach_;
    std::array<int, kMaxRods> ahead_{};
    size_t count_ = 0;

    // The path being traced.
    float x_ = 0, z_ = 0, vx_ = 0, vz_ = 0;
    double tau_ = 0;  // time the ball would take without losing speed
    int coins_ = 0;
    std::array<bool, kMaxCoins> taken_{};

    // The traced path.
    bool short_ = true;  // too slow up the table to get anywhere
    size_t traced_ = 0;  // crossings worked out; count_ + 1 once the end is too
    std::array<Crossing, kMaxRods> crossings_{};
    std::array<bool, kMaxRods> timeless_{};
    std::array<float, kMaxRods> room_{};
    Crossing end_{};
    float mouth_ = 0;

    MeetScratch own_;
    MeetScratch& scratch_;
};

}  // namespace autoplay
