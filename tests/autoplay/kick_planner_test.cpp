// The bot's kick geometry: where a ball goes, and which aim and release it picks.
#include "autoplay/kick_planner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "autoplay/flight_path.h"
#include "autoplay/motion_tracker.h"

using namespace autoplay;

namespace {

constexpr float kPi = 3.14159265f;
const Field kField;  // walls at +-0.5, mouth +-0.15 at z 0.8 and 0.04 deep, ball radius 0.02, reach 0.035
const BallModel kBall;

/// x where a straight (unbounced) line from `from` at `angle` degrees meets line z.
float StraightX(platform::Vec2 from, float angle, float z) {
    return from.x + std::tan(angle * kPi / 180) * (z - from.y);
}

PlanRod Standing(bool isPlayer, float z, std::vector<float> men, float shift = 0, bool lowered = true) {
    PlanRod r;
    r.isPlayer = isPlayer;
    r.z = z;
    r.men = std::move(men);
    r.shift = shift;
    r.lowered = lowered;
    r.playerIndex = 3;
    return r;
}

PlanRequest Request(platform::Vec2 origin, int frames = 1) {
    PlanRequest q;
    q.origin = origin;
    q.firstRelease = 0;
    q.releaseFrames = frames;
    return q;
}

TEST(KickPlannerTest, FlightsEndAtTheirFirstManOrTheMouth) {
    const struct {
        const char* what;
        std::vector<PlanRod> rods;
        float angle;
        Outcome outcome;
        int rod;
    } cases[] = {
        {"open table, straight", {}, 0, Outcome::Goal, -1},
        {"open table, wide of the post", {}, 20, Outcome::Wall, -1},
        {"a lowered opponent in the lane", {Standing(false, 0.5f, {0})}, 0, Outcome::Lost, 0},
        {"a raised opponent lets it through", {Standing(false, 0.5f, {0}, 0, false)}, 0, Outcome::Goal, -1},
        {"an opponent beside the lane", {Standing(false, 0.5f, {0.1f})}, 0, Outcome::Goal, -1},
        {"the own rod takes it first",
         {Standing(false, 0.7f, {0}), Standing(true, 0.5f, {0})},
         0,
         Outcome::Caught,
         1},
        {"rods behind the ball play no part", {Standing(false, 0.1f, {0})}, 0, Outcome::Goal, -1},
    };
    for (const auto& c : cases) {
        const Flight f = Fly(kField, c.rods, kBall, platform::Vec2(0, 0.3f), c.angle, 0);
        EXPECT_EQ(f.outcome, c.outcome) << c.what;
        EXPECT_EQ(f.rod, c.rod) << c.what;
    }
}

TEST(KickPlannerTest, ABallOffASideWallComesBackAtTheSameSlopeButSlower) {
    // 45 degrees from x 0.3: the +x wall (ball centre at 0.48) is met 0.18 further up.
    const Flight f = Fly(kField, {}, kBall, platform::Vec2(0.3f, 0.3f), 45, 0);
    // Back from the wall with the sideways speed cut to 0.81: slope dx/dz = -0.81.
    const float wallZ = 0.3f + 0.18f;
    EXPECT_EQ(f.outcome, Outcome::Wall);
    EXPECT_NEAR(f.end.x, 0.48f - 0.81f * (0.78f - wallZ), 1e-3f);
    EXPECT_NEAR(f.end.y, 0.78f, 1e-5f);
    // Time runs slower than distance as the ball loses speed.
    const float path = 0.18f * std::sqrt(2.0f) + (0.78f - wallZ) * std::sqrt(1 + 0.81f * 0.81f);
    EXPECT_GT(f.arrival, path / kBall.speed);
}

TEST(KickPlannerTest, FromAnywhereOnAnOpenTableItAimsInsideTheMouth) {
    const platform::Vec2 origins[] = {
        {0, 0.3f}, {0.4f, 0.3f}, {-0.45f, 0.3f}, {0.2f, -0.1f}, {-0.3f, -0.5f}, {0.45f, -0.7f}};
    for (const platform::Vec2 o : origins) {
        const Plan p = PlanKick(kField, {}, kBall, Request(o));
        ASSERT_EQ(p.flight.outcome, Outcome::Goal) << o.x << "," << o.y;
        EXPECT_FLOAT_EQ(p.angle, static_cast<float>(p.pixels) * -1.25f) << "only angles the pointer can give";
        const float atGoal = StraightX(o, p.angle, 0.78f);
        if (std::fabs(atGoal) <
            0.48f) {  // no bank shot: the line itself must reach the goal between the posts
            EXPECT_LT(std::fabs(atGoal), 0.13f) << o.x << "," << o.y;
            EXPECT_LT(std::fabs(StraightX(o, p.angle, 0.82f)), 0.13f) << o.x << "," << o.y;
        }
        EXPECT_GT(p.expected, 0.5f) << o.x << "," << o.y;
    }
}

TEST(KickPlannerTest, ItAimsThroughAGapInAStandingKeeperRod) {
    // Men at -0.25, 0 and 0.25: the open lanes inside the mouth are 0.055 < |x| < 0.13.
    const std::vector<PlanRod> rods = {Standing(false, 0.7f, {-0.25f, 0, 0.25f})};
    const Plan p = PlanKick(kField, rods, kBall, Request(platform::Vec2(0, 0.3f)));
    ASSERT_EQ(p.flight.outcome, Outcome::Goal);
    const float x = StraightX(platform::Vec2(0, 0.3f), p.angle, 0.7f);
    EXPECT_GT(std::fabs(x), 0.055f);
    EXPECT_LT(std::fabs(StraightX(platform::Vec2(0, 0.3f), p.angle, 0.82f)), 0.13f);
    // The middle of a lane leaves the most room for an unsteady hand.
    EXPECT_NEAR(std::fabs(x), 0.09f, 0.03f);
}

TEST(KickPlannerTest, ItWaitsUntilASweepingManHasLeftTheLane) {
    // One man sweeping the middle of the table, 0.25 either way, once every 2 seconds.
    auto shiftAt = [](double t) {
        const double phase = std::fmod(t, 2.0) / 2.0;
        return static_cast<float>(phase < 0.5 ? -0.25 + phase * 2 * 0.5 : 0.25 - (phase - 0.5) * 2 * 0.5);
    };
    MotionTracker tracker;
    for (int f = 0; f <= 300; ++f) tracker.Add(f / 60.0, shiftAt(f / 60.0));
    ASSERT_TRUE(tracker.Periodic());
    PlanRod rod = Standing(false, 0.5f, {0});
    rod.motion = &tracker;
    rod.minShift = tracker.MinShift();
    rod.maxShift = tracker.MaxShift();

    PlanRequest q = Request(platform::Vec2(0, 0.3f), 150);
    q.firstRelease = 300 / 60.0 + 0.1;
    const Plan p = PlanKick(kField, {rod}, kBall, q);
    ASSERT_EQ(p.flight.outcome, Outcome::Goal);
    // Where the man really is when the ball crosses his line.
    const double launch = q.firstRelease + p.releaseFrame / 60.0 + kBall.kickDelay;
    const float ballX = StraightX(platform::Vec2(0, 0.3f), p.angle, 0.5f);
    const double crossing = launch + (0.2 / std::cos(p.angle * kPi / 180)) / kBall.speed;
    EXPECT_GT(std::fabs(ballX - shiftAt(crossing)), 0.055f + 0.03f) << "clear of him, with room to spare";
}

TEST(KickPlannerTest, ARodWhoseMotionIsUnknownBlocksAllItCouldReach) {
    MotionTracker tracker;
    // Half a second of a slide: moving, no repeat seen yet.
    for (int f = 0; f < 30; ++f) tracker.Add(f / 60.0, -0.1f + static_cast<float>(f) * 0.005f);
    ASSERT_FALSE(tracker.Still());
    ASSERT_FALSE(tracker.Periodic());
    PlanRod rod = Standing(false, 0.5f, {0});
    rod.motion = &tracker;
    rod.minShift = tracker.MinShift();
    rod.maxShift = tracker.MaxShift();
    EXPECT_EQ(Fly(kField, {rod}, kBall, platform::Vec2(0, 0.3f), 0, 1).outcome, Outcome::Lost);
    EXPECT_EQ(Fly(kField, {rod}, kBall, platform::Vec2(-0.25f, 0.3f), 0, 1).outcome, Outcome::Wall);
}

}  // namespace

namespace {

/// A rod sweeping 0.25 either way once every `period` seconds, learned from `seconds` of frames.
MotionTracker Sweeping(double period, double seconds) {
    MotionTracker tracker;
    for (int f = 0; f <= static_cast<int>(seconds * 60); ++f) {
        const double phase = std::fmod(f / 60.0, period) / period;
        tracker.Add(f / 60.0, static_cast<float>(phase < 0.5 ? -0.25 + phase : 0.75 - phase));
    }
    return tracker;
}

PlanRod Moving(bool isPlayer, float z, std::vector<float> men, const MotionTracker& tracker) {
    PlanRod r = Standing(isPlayer, z, std::move(men));
    r.motion = &tracker;
    r.minShift = tracker.MinShift();
    r.maxShift = tracker.MaxShift();
    return r;
}

}  // namespace

TEST(KickPlannerTest, AllReleasesMetAtOnceFlyAsEachMetAlone) {
    // The planner meets a whole row of releases in one sweep; every flight must come out bit
    // for bit as the single meeting gives it, whatever ends it and wherever the row splits.
    const MotionTracker sweep = Sweeping(2.0, 5.0), quick = Sweeping(0.7, 5.0);
    MotionTracker sliding;  // moving, no repeat yet
    for (int f = 0; f < 30; ++f) sliding.Add(f / 60.0, -0.1f + static_cast<float>(f) * 0.005f);
    ASSERT_TRUE(sweep.Periodic());
    ASSERT_TRUE(quick.Periodic());
    const struct {
        const char* what;
        std::vector<PlanRod> rods;
        BallModel ball;
    } cases[] = {
        {"open table", {}, kBall},
        {"standing rods", {Standing(false, 0.7f, {-0.25f, 0, 0.25f}), Standing(true, 0.5f, {0.3f})}, kBall},
        {"a sweeping opponent", {Moving(false, 0.5f, {-0.2f, 0.2f}, sweep)}, kBall},
        {"two sweeping opponents and a raised one",
         {Moving(false, 0.5f, {0}, sweep),
          Moving(false, 0.65f, {-0.3f, 0, 0.3f}, quick),
          Standing(false, 0.6f, {0}, 0, false)},
         kBall},
        {"a sweeping own rod ahead of an opponent",
         {Moving(true, 0.45f, {-0.15f, 0.15f}, quick), Moving(false, 0.7f, {0}, sweep)},
         kBall},
        {"a rod not learned yet",
         {Moving(false, 0.5f, {0}, sliding), Moving(false, 0.7f, {0}, sweep)},
         kBall},
        {"no damping", {Moving(false, 0.5f, {0}, sweep)}, BallModel{3.0f, 0.0f, 0.81f, 7.0 / 60}},
        {"a ball that dies on the way",
         {Moving(false, 0.6f, {0}, sweep)},
         BallModel{3.0f, 6.0f, 0.81f, 7.0 / 60}},
    };
    std::vector<double> launches;
    for (int j = 0; j < 90; ++j) launches.push_back(5.1 + j / 60.0);
    Field coined = kField;
    coined.coins = {{0.05f, 0.4f}, {0.2f, 0.6f}, {-0.1f, 0.55f}};
    const Field* fields[] = {&kField, &coined};
    std::vector<Flight> all;
    int barren = 0, worthy = 0;
    for (const auto& c : cases)
        for (const Field* field : fields) {
            FlightPath path(*field, c.rods, c.ball, platform::Vec2(0.05f, 0.3f));
            for (float angle = -60; angle <= 60; angle += 7.5f) {
                path.Trace(angle);
                // A path the planner passes over as barren must be worth nothing at any release.
                const bool passed = path.Barren();
                (passed ? barren : worthy) += 1;
                path.MeetAll(launches, all);
                ASSERT_EQ(all.size(), launches.size());
                for (size_t j = 0; j < launches.size(); ++j) {
                    const Flight one = path.Meet(launches[j]);
                    const Flight& f = all[j];
                    const bool same = f.outcome == one.outcome && f.rod == one.rod &&
                                      f.clearance == one.clearance && f.end == one.end &&
                                      f.arrival == one.arrival && f.coins == one.coins;
                    EXPECT_TRUE(same) << c.what << ", angle " << angle << ", release " << j;
                    if (passed) {
                        EXPECT_EQ(Worth(f, c.rods), 0.0f) << c.what << ", angle " << angle;
                    }
                }
            }
        }
    EXPECT_GT(barren, 0);
    EXPECT_GT(worthy, 0);
}

namespace {

/// Weights of a Gaussian over whole steps, cut at three spreads, as the planner takes them.
std::vector<float> Kernel(float spreadSteps) {
    if (spreadSteps < 0.3f) return {1.0f};
    const int half = static_cast<int>(std::ceil(spreadSteps * 3));
    std::vector<float> k;
    float sum = 0;
    for (int i = -half; i <= half; ++i) {
        const float u = static_cast<float>(i) / spreadSteps;
        k.push_back(std::exp(-0.5f * u * u));
        sum += k.back();
    }
    for (float& w : k) w /= sum;
    return k;
}

/// The plan worked out the long way: every choice flown alone, every sum taken per choice.
Plan PlanOneByOne(const Field& field,
                  const std::vector<PlanRod>& rods,
                  const BallModel& ball,
                  const PlanRequest& q) {
    const float perPixel = q.degreesPerPixel;
    const int maxPixels = static_cast<int>(std::ceil(q.maxAngle / std::fabs(perPixel)));
    const int columns = 2 * maxPixels + 1, frames = q.releaseFrames;
    auto angleOf = [&](int p) {
        return std::clamp(static_cast<float>(p - maxPixels) * perPixel, -q.maxAngle, q.maxAngle);
    };
    std::vector<std::vector<float>> worth(static_cast<size_t>(columns)), tie(static_cast<size_t>(columns));
    for (int p = 0; p < columns; ++p)
        for (int j = 0; j < frames; ++j) {
            const Flight f = Fly(
                field, rods, ball, q.origin, angleOf(p), q.firstRelease + j * q.frameTime + ball.kickDelay);
            const float w = Worth(f, rods);
            worth[static_cast<size_t>(p)].push_back(w);
            tie[static_cast<size_t>(p)].push_back(
                w > 0 ? 0.01f * std::clamp(f.clearance / 0.05f, 0.0f, 1.0f) +
                            0.015f * static_cast<float>(f.coins) - 0.0002f * static_cast<float>(j)
                      : 0.0f);
        }
    const std::vector<float> aim = Kernel(q.aimSpread / std::fabs(perPixel));
    const std::vector<float> time = Kernel(q.timeSpread / static_cast<float>(q.frameTime));
    const int ah = static_cast<int>(aim.size() / 2), th = static_cast<int>(time.size() / 2);
    auto along = [&](int p, int j) {
        float sum = 0;
        for (int k = -th; k <= th; ++k)
            sum += time[static_cast<size_t>(k + th)] *
                   worth[static_cast<size_t>(p)][static_cast<size_t>(std::clamp(j + k, 0, frames - 1))];
        return sum;
    };
    Plan best;
    float bestScore = -1;
    for (int p = 0; p < columns; ++p)
        for (int j = 0; j < frames; ++j) {
            float e = 0;
            for (int k = -ah; k <= ah; ++k)
                e += aim[static_cast<size_t>(k + ah)] * along(std::clamp(p + k, 0, columns - 1), j);
            const float score = e + tie[static_cast<size_t>(p)][static_cast<size_t>(j)];
            if (score > bestScore) {
                bestScore = score;
                best.pixels = p - maxPixels;
                best.releaseFrame = j;
                best.expected = e;
            }
        }
    return best;
}

}  // namespace

TEST(KickPlannerTest, ThePlanIsTheOneEveryChoiceWeighedAloneGives) {
    // The planner shares work between choices (whole rows of releases, columns that are the
    // same at every release, dead columns): its pick and its chance must be those of weighing
    // each choice on its own, to the bit.
    const MotionTracker sweep = Sweeping(2.0, 5.0), quick = Sweeping(0.7, 5.0);
    PlanRod own = Standing(true, 0.45f, {-0.2f, 0.2f});
    own.catchWorth = 0.55f;
    const struct {
        const char* what;
        std::vector<PlanRod> rods;
        platform::Vec2 origin;
    } cases[] = {
        {"open table", {}, {0.3f, 0.2f}},
        {"a standing keeper rod", {Standing(false, 0.7f, {-0.25f, 0, 0.25f})}, {0, 0.3f}},
        {"a sweeping keeper", {Moving(false, 0.7f, {0}, sweep)}, {-0.2f, 0.3f}},
        {"an own rod before two sweeping ones",
         {own, Moving(false, 0.55f, {-0.2f, 0.2f}, quick), Moving(false, 0.7f, {0}, sweep)},
         {0.1f, 0.1f}},
    };
    Field coined = kField;
    coined.coins = {{0.1f, 0.5f}, {-0.15f, 0.6f}};
    for (const auto& c : cases) {
        PlanRequest q = Request(c.origin, 40);
        q.firstRelease = 5.1;
        q.degreesPerPixel = -2.5f;
        q.frameTime = 2.0 / 60;
        q.timeSpread = 0.05f;
        const Plan want = PlanOneByOne(coined, c.rods, kBall, q);
        const Plan got = PlanKick(coined, c.rods, kBall, q);
        EXPECT_EQ(got.pixels, want.pixels) << c.what;
        EXPECT_EQ(got.releaseFrame, want.releaseFrame) << c.what;
        EXPECT_EQ(got.expected, want.expected) << c.what;
    }
}
