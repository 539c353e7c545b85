// The bot's picture of one kick: where a ball sent at an angle from a point goes, which man or
// goal it meets, and which angle and release time give the best chance once the bot's own
// unsteadiness is counted.
//
// Table axes: x across the table, z toward the opponent's goal. Angles in degrees, 0 straight
// up the table, positive toward +x. Times are clock seconds.
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#include "autoplay/motion_tracker.h"
#include "platform/core/math.h"

namespace autoplay {

/// How the ball flies, as the bot has learned it.
struct BallModel {
    /// Speed just after a kick, units per second.
    float speed = 3.0f;
    /// Loss of speed per second (the speed falls as e^(-damping t)).
    float damping = 0.05f;
    /// Share of the sideways speed kept at a side wall.
    float wallBounce = 0.81f;
    /// From the release of the pointer to the ball leaving the man.
    double kickDelay = 7.0 / 60;
};

/// The sideways places of a rod's men, held in place so that rods copy without allocating. A
/// rod has at most kMax men (the assets allow no more); further ones are left out.
class MenRow {
public:
    static constexpr size_t kMax = 16;

    MenRow() = default;
    MenRow(std::initializer_list<float> men) { assign(men.begin(), men.end()); }
    MenRow(const std::vector<float>& men) { assign(men.begin(), men.end()); }

    template <class It>
    void assign(It first, It last) {
        size_ = 0;
        for (; first != last && size_ < kMax; ++first) men_[size_++] = *first;
    }
    const float* begin() const { return men_.data(); }
    const float* end() const { return men_.data() + size_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    std::array<float, kMax> men_{};
    size_t size_ = 0;
};

/// One rod in front of the ball.
struct PlanRod {
    bool isPlayer = false;
    float z = 0;
    bool lowered = true;
    /// Index among its side's rods, 0 the goalkeeper rod (player rods only).
    int playerIndex = 0;
    /// What a catch by this (player) rod is worth; below 0: a guess from its place.
    float catchWorth = -1;
    MenRow men;
    /// The rod's learned motion; without one it stands at `shift`.
    const MotionTracker* motion = nullptr;
    float shift = 0;

    /// Where the men are at time t; false when the motion is not known yet, and then the rod
    /// may be anywhere in [minShift, maxShift].
    bool ShiftAt(double t, float& out) const {
        if (!motion) {
            out = shift;
            return true;
        }
        return motion->Predict(t, out);
    }
    /// ShiftAt gives the same answer at every time.
    bool Timeless() const { return !motion || motion->Timeless(); }
    float minShift = 0, maxShift = 0;
};

/// The walls, the mouth and the coins.
struct Field {
    float wallMinX = -0.5f, wallMaxX = 0.5f;
    float goalZ = 0.8f;
    /// The ball scores once it reaches this far into the mouth.
    float goalDepthZ = 0.84f;
    float mouthMinX = -0.15f, mouthMaxX = 0.15f;
    float ballRadius = 0.02f;
    float manHalfWidth = 0.035f;
    float coinRadius = 0.025f;
    /// Coins still on the table, as (x, z).
    std::vector<platform::Vec2> coins;
};

enum class Outcome { Goal, Caught, Lost, Wall, Short };

struct Flight {
    Outcome outcome = Outcome::Short;
    /// The rod that ends the flight (an index into the rods given), or -1.
    int rod = -1;
    /// How far inside the safe side of every test the ball stays: room to the men it passes,
    /// to the posts, and inside the catching man. Negative when a test fails.
    float clearance = 1;
    /// Where the flight ends.
    platform::Vec2 end{0};
    double arrival = 0;
    int coins = 0;
};

/// Follows the ball from `origin` at `angle`, leaving at clock time `launch`, through the rods
/// (in any order) to its first man, the mouth or the end wall.
Flight Fly(const Field& field,
           const std::vector<PlanRod>& rods,
           const BallModel& ball,
           platform::Vec2 origin,
           float angle,
           double launch);

/// What a flight is worth: 1 for a goal, less for a catch by a player rod (more the nearer
/// that rod stands to the goal), 0 for a lost ball.
float Worth(const Flight& flight, const std::vector<PlanRod>& rods);

/// The choices open to the bot and how unsteady it is.
struct PlanRequest {
    platform::Vec2 origin{0};
    /// Clock time of the first release the bot can make, and how many later frames it may wait.
    double firstRelease = 0;
    int releaseFrames = 1;
    double frameTime = 1.0 / 60;
    /// Aim angles on offer: a pointer travel of k pixels gives k * degreesPerPixel (sign
    /// included), clamped to +-maxAngle.
    float degreesPerPixel = -1.25f;
    float maxAngle = 65;
    /// Spread of the bot's own aim (degrees) and release (seconds).
    float aimSpread = 2.5f;
    float timeSpread = 0.035f;
};

struct Plan {
    /// Pointer travel in pixels and the release, as frames after firstRelease.
    int pixels = 0;
    int releaseFrame = 0;
    float angle = 0;
    /// Chance-weighted worth with the bot's unsteadiness counted, and the flight aimed at.
    float expected = 0;
    Flight flight;
};

/// MeetAll's room (see flight_path.h).
struct MeetScratch;

/// The room a plan works in. A caller that plans every frame keeps one, so that once it has
/// grown to the largest plan a plan allocates nothing.
struct PlanScratch {
    PlanScratch();
    ~PlanScratch();
    PlanScratch(const PlanScratch&) = delete;
    PlanScratch& operator=(const PlanScratch&) = delete;

    /// Room for every plan up to `largest` (most aim angles, most releases), made at once.
    void Reserve(const PlanRequest& largest);

    std::vector<float> worth, tie, along, mostAlong, bound, expected, aimKernel, timeKernel;
    std::vector<double> launches;
    std::vector<Flight> flights;
    std::vector<char> live;
    std::vector<int> order;
    std::unique_ptr<MeetScratch> meet;
};

/// The pointer travel and release with the best expected worth.
Plan PlanKick(const Field& field,
              const std::vector<PlanRod>& rods,
              const BallModel& ball,
              const PlanRequest& request,
              PlanScratch& scratch);
/// The same with room of its own (tests, one-off plans).
Plan PlanKick(const Field& field,
              const std::vector<PlanRod>& rods,
              const BallModel& ball,
              const PlanRequest& request);

}  // namespace autoplay
