/*
 * Plays the game through queued pointer events and button presses, one decision per BeforeTick.
 * Each tick first reads the table and feeds the rod trackers, then deals with result windows and a
 * stuck ball, and only then runs the current phase. A normal kick goes from Watching through
 * Pressing and Aiming to Releasing and Flying; a poor chance may go to LettingGo instead and back
 * to Watching. Plans come from PlanKick, fed with the rods ahead, the field, and the ball speed
 * and kick delay measured from earlier launches. The plan buffers are members reused between
 * calls, so their contents hold only until the next refill.
 */
#include "autoplay/auto_player.h"

#include <algorithm>
#include <cmath>

#include "autoplay/flight_path.h"
#include "autoplay/steady_math.h"
#include "foundation/progress/aim_sensitivity.h"
#include "match/presentation/direction_visualiser.h"
#include "match/presentation/touch_controller.h"
#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/ui/ui_button.h"

namespace autoplay {
namespace {

constexpr const char* kWinNext = "winView/next";
constexpr const char* kFailNext = "failView/next";
constexpr const char* kReset = "ui/reset";
/// Frames over which the finger slides to its aim.
constexpr int kDragFrames = 3;
/// Below this speed the ball counts as lying still.
constexpr float kResting = 0.02f;
/// A rod less than this far up the table from a point is level with it, not ahead of it.
constexpr float kLevelWith = 0.02f;
/// The ball's centre keeps this far off a wall, beyond its radius, where the player stops it.
constexpr float kWallClearance = 0.02f;
/// A loose ball this long without a rod taking it is reset, even if it still creeps.
constexpr double kLongestLoose = 10;

}  // namespace

AutoPlayer::AutoPlayer(platform::Scene& scene, PressButton press, Skill skill)
    : scene_(scene), press_(std::move(press)), skill_(skill) {
    // Read once and used as the length of every tick: ball velocity, press and release times and
    // the plans' frames all rest on it.
    frameTime_ = scene_.GetTime().unscaledDeltaTime;
    // A plan's coins, for as many as a flight counts.
    field_.coins.reserve(FlightPath::kMaxCoins);
    coins_.reserve(FlightPath::kMaxCoins);
    coinScratch_.reserve(FlightPath::kMaxCoins);
}

float AutoPlayer::Gauss(float spread) const {
    // Box-Muller on the player's own generator.
    const float u = random_.Value();
    const float v = random_.Value();
    return steady::Gaussian(spread, u, v);
}

// A fixed reaction time plus a random share of the extra, so that successive pauses differ.
float AutoPlayer::Pause() const {
    return skill_.reaction + skill_.reactionExtra * random_.Value();
}

// Release and LetGo add their offsets to this point instead of storing where the press went, so it
// has to stay the same throughout a drag.
platform::Vec2 AutoPlayer::PressPoint() const {
    const platform::Screen& s = scene_.GetInput().screen;
    return platform::Vec2(static_cast<float>(s.width) * 0.5f, static_cast<float>(s.height) * 0.42f);
}

// Finger events go through here so that pointerDown_ and pointerAt_ match what was queued; the
// code that lifts the finger early depends on both.
void AutoPlayer::Pointer(platform::PointerAction action, platform::Vec2 at) {
    scene_.GetInput().QueuePointer(action, at);
    pointerAt_ = at;
    if (action == platform::PointerAction::Down) pointerDown_ = true;
    if (action == platform::PointerAction::Up) pointerDown_ = false;
}

// Lifts a finger still down before pressing the button. Returns false when there is no press
// function or it refuses, and only accepted presses are counted.
bool AutoPlayer::Tap(std::string_view path) {
    if (pointerDown_) Pointer(platform::PointerAction::Up, pointerAt_);
    const bool done = press_ && press_(path);
    if (done) ++stats_.buttons;
    return done;
}

// Windows are handled before the view is checked, so a result can be dismissed even when no table
// can be read. A handler that returns true uses up the tick, and the phase does not run.
void AutoPlayer::BeforeTick() {
    const double now = scene_.GetClock().Now();
    Observe(now);
    if (HandleWindows(now)) return;
    if (!view_.valid) return;
    if (HandleStuck(now)) return;
    switch (phase_) {
        case Phase::Watching:
            Watch(now);
            break;
        case Phase::Pressing:
        case Phase::Aiming:
            Aim(now);
            break;
        case Phase::Releasing:
            Release(now);
            break;
        case Phase::Flying:
            Fly(now);
            break;
        case Phase::LettingGo:
            LetGo(now);
            break;
    }
}

void AutoPlayer::Observe(double now) {
    ObserveTable(scene_, view_);
    // Makes the next TableField call read the field afresh; later calls in the same tick share
    // that reading.
    fieldRead_ = false;
    if (!view_.valid) return;

    // A new ball means a rebuilt table: everything learned about the rods is void.
    const bool newBall = ball_.Get() != view_.ball;
    // Rods are compared one by one as well as by number, since a tracker's history belongs to the
    // rod at the same index. Any difference restarts all the trackers.
    bool sameRods = !newBall && rods_.size() == view_.rods.size();
    for (size_t i = 0; sameRods && i < rods_.size(); ++i) sameRods = rods_[i].Get() == view_.rods[i].rod;
    if (!sameRods) {
        rods_.clear();
        // The last table's trackers serve the new one's rods, with the room they have grown.
        trackers_.resize(view_.rods.size());
        for (MotionTracker& t : trackers_) t.Restart(frameTime_);
        ReservePlans();
        for (const RodView& r : view_.rods) rods_.emplace_back(r.rod);
    }
    if (newBall) {
        ball_ = view_.ball;
        // Starting from the new ball's own position makes the velocity computed below zero, not a
        // jump from where the old ball lay.
        lastBall_ = view_.ballPosition;
        ballVelocity_ = platform::Vec3(0);
        ballMovedAt_ = now;
        kickedThisBall_ = false;
        holder_ = nullptr;
        if (pointerDown_) Pointer(platform::PointerAction::Up, pointerAt_);
        phase_ = Phase::Watching;
        stuckSince_ = -1;
    }
    // Runs on each tick with a valid view, whatever the phase, so the rods' rhythm is still being
    // learned during an aim or a flight.
    for (size_t i = 0; i < view_.rods.size(); ++i) trackers_[i].Add(now, view_.rods[i].shift);

    ballVelocity_ = (view_.ballPosition - lastBall_) / static_cast<float>(frameTime_);
    if (glm::length(view_.ballPosition - lastBall_) > 1e-4f) ballMovedAt_ = now;
    lastBall_ = view_.ballPosition;
}

// Returns true for as long as a result button can be pressed, which holds back all play. If both
// buttons were ready, the fail button would be chosen.
bool AutoPlayer::HandleWindows(double now) {
    if (!winNext_) winNext_ = platform::FindButton(scene_, kWinNext);
    if (!failNext_) failNext_ = platform::FindButton(scene_, kFailNext);
    const char* shown = nullptr;
    if (winNext_ && winNext_->IsInteractable()) shown = kWinNext;
    if (failNext_ && failNext_->IsInteractable()) shown = kFailNext;
    if (!shown) {
        windowSince_ = -1;
        return false;
    }
    if (pointerDown_) Pointer(platform::PointerAction::Up, pointerAt_);
    // windowSince_ holds the time at which to press, not when the window appeared; -1 means no
    // press is pending. A refused press leaves it set, so the next tick tries again.
    if (windowSince_ < 0) windowSince_ = now + Pause() + 0.3;
    if (now >= windowSince_ && Tap(shown)) {
        windowSince_ = -1;
        phase_ = Phase::Watching;
        holder_ = nullptr;
    }
    return true;
}

// The wait restarts while a rod holds the ball, while the finger is at work, and in the first
// second after a release, when a loose ball is to be expected.
bool AutoPlayer::HandleStuck(double now) {
    const bool busy = phase_ == Phase::Pressing || phase_ == Phase::Aiming || phase_ == Phase::Releasing ||
                      phase_ == Phase::LettingGo;
    if (view_.Holder() || busy || (phase_ == Phase::Flying && now - releasedAt_ < 1.0)) {
        stuckSince_ = -1;
        return false;
    }
    const bool resting = glm::length(ballVelocity_) < kResting;
    if (stuckSince_ < 0) stuckSince_ = now;
    const double waited = now - stuckSince_;
    // With a reaction of 0.25, a resting ball is reset once it has not moved for more than 1.75
    // seconds. The second test catches a ball that creeps on without coming to rest.
    if ((resting && now - ballMovedAt_ > 1.5 + skill_.reaction) || waited > kLongestLoose) {
        platform::Log::Line("autoplay: reset, the ball is stuck");
        if (Tap(kReset)) ++stats_.resets;
        stuckSince_ = -1;
        phase_ = Phase::Watching;
        holder_ = nullptr;
        return true;
    }
    return false;
}

// Only lowered rods ahead matter here: one that is neither still nor periodic cannot be predicted
// yet. Watch limits how long it waits for this by longestWatch.
bool AutoPlayer::StillLearning(float fromZ) const {
    for (size_t i = 0; i < view_.rods.size(); ++i) {
        const RodView& r = view_.rods[i];
        if (r.z <= fromZ + kLevelWith || !r.lowered) continue;
        if (!trackers_[i].Still() && !trackers_[i].Periodic()) return true;
    }
    return false;
}

// How long a release may be put off, in seconds. With only still rods ahead, waiting gains nothing
// and 0.15 will do. A rod with a period of 1.5 gives 1.7, a full cycle and a little more, if
// longestHold allows it; a rod without a known rhythm asks for longestHold.
double AutoPlayer::Horizon(float fromZ) const {
    double longest = 0;
    bool moving = false;
    for (size_t i = 0; i < view_.rods.size(); ++i) {
        const RodView& r = view_.rods[i];
        if (r.z <= fromZ + kLevelWith || !r.lowered || trackers_[i].Still()) continue;
        moving = true;
        longest = std::max(longest, trackers_[i].Periodic() ? trackers_[i].Period() : skill_.longestHold);
    }
    if (!moving) return 0.15;
    return std::min<double>(skill_.longestHold, longest + 0.2);
}

// Raised rods are included and marked as such, unlike in Horizon and StillLearning.
void AutoPlayer::RodsAhead(float fromZ, std::vector<PlanRod>& rods) const {
    rods.clear();
    for (size_t i = 0; i < view_.rods.size(); ++i) {
        const RodView& r = view_.rods[i];
        if (r.z <= fromZ + kLevelWith) continue;
        PlanRod p;
        p.isPlayer = r.isPlayer;
        p.z = r.z;
        p.lowered = r.lowered;
        p.playerIndex = r.sideIndex;
        p.men = r.men;
        p.shift = r.shift;
        if (!trackers_[i].Still()) {
            // Points into trackers_, which Observe may resize, so a list must not be used in a
            // later tick without being refilled.
            p.motion = &trackers_[i];
            p.minShift = trackers_[i].MinShift();
            p.maxShift = trackers_[i].MaxShift();
        }
        rods.push_back(p);
    }
}

const Field& AutoPlayer::TableField() const {
    if (fieldRead_) return field_;
    fieldRead_ = true;
    Field& f = field_;
    std::vector<platform::Vec2> coins = std::move(f.coins);  // its room outlives the reset
    f = Field();
    f.coins = std::move(coins);
    f.coins.clear();
    f.wallMinX = view_.wallMinX;
    f.wallMaxX = view_.wallMaxX;
    f.goalZ = view_.goalZ;
    f.goalDepthZ = view_.goalDepthZ;
    f.mouthMinX = view_.mouthMinX;
    f.mouthMaxX = view_.mouthMaxX;
    f.ballRadius = view_.ballRadius;
    f.manHalfWidth = view_.manHalfWidth;
    ObserveCoins(view_, coins_, coinScratch_);
    for (const platform::Vec3& c : coins_) f.coins.emplace_back(c.x, c.z);
    return f;
}

namespace {

struct Controls {
    float degreesPerPixel = -1.25f;
    float maxAngle = 65;
    double minHold = 0.2;
    float releaseHeight = 0.5f;
    float dpi = 96;
};

Controls ReadControls(platform::Scene& scene) {
    Controls c;
    const platform::Screen& s = scene.GetInput().screen;
    // A screen that reports no dpi gets the fallback, since the angle per pixel is divided by
    // this.
    c.dpi = s.dpi > 0 ? s.dpi : TouchController::kFallbackDpi;
    if (const auto* touch = scene.First<TouchController>()) {
        // A factor of 120 at 96 dpi gives -1.25 degrees per pixel.
        c.degreesPerPixel = -touch->angleDeltaFactor / c.dpi;
        c.minHold = touch->minTapTimeToKick;
        c.releaseHeight = touch->releaseHeight;
    } else {
        c.degreesPerPixel = -AimSensitivity::DegreesPerInch(AimSensitivity::kDefault) / c.dpi;
    }
    if (DirectionVisualiser::Instance) c.maxAngle = DirectionVisualiser::Instance->kickMaxAngle;
    return c;
}

}  // namespace

void AutoPlayer::ReservePlans() {
    ahead_.reserve(view_.rods.size());
    beyond_.reserve(view_.rods.size());
    // The largest plan: Aim's, the finer one, waiting as long as a rod can make it wait.
    const Controls controls = ReadControls(scene_);
    PlanRequest largest;
    largest.degreesPerPixel = controls.degreesPerPixel;
    largest.maxAngle = controls.maxAngle;
    largest.frameTime = frameTime_;
    // Takes the larger of the two limits Horizon can return, so no plan asks for more release
    // frames than are reserved here.
    largest.releaseFrames =
        std::max(1, static_cast<int>(std::max(static_cast<double>(skill_.longestHold), 0.15) / frameTime_));
    largest.aimSpread = skill_.aimSpread;
    largest.timeSpread = skill_.timeSpread;
    planScratch_.Reserve(largest);
}

// Tries stopping places from wall to wall at height z and returns the x with the best expected
// chance, which it also puts in `chance`. On a tie the lowest x stays. If no place fits between
// the walls, the ball's own x comes back with a chance of -1.
float AutoPlayer::BestStop(
    float z, const std::vector<PlanRod>& ahead, double now, float step, float& chance) const {
    const Controls controls = ReadControls(scene_);
    const Field& field = TableField();
    PlanRequest req;
    // A coarse look: every other pixel and frame is enough to rank the places.
    req.degreesPerPixel = controls.degreesPerPixel * 2;
    req.maxAngle = controls.maxAngle - 2;
    req.frameTime = frameTime_ * 2;
    req.firstRelease = now + controls.minHold + 0.2;
    // The doubled frame time halves the number of releases tried over the same horizon: 1.7
    // seconds at a frame of 0.02 gives 42 steps of 0.04.
    req.releaseFrames = std::max(1, static_cast<int>(Horizon(z) / req.frameTime));
    req.aimSpread = skill_.aimSpread;
    req.timeSpread = skill_.timeSpread;
    float bestX = view_.ballPosition.x;
    chance = -1;
    const float lo = field.wallMinX + field.ballRadius + kWallClearance,
                hi = field.wallMaxX - field.ballRadius - kWallClearance;
    // The small tolerance keeps the last place in the sweep when added steps overshoot `hi` by a
    // rounding error. With `lo` at -0.3, `hi` at 0.3 and a step of 0.05, 13 places are tried.
    for (float x = lo; x <= hi + 1e-4f; x += step) {
        req.origin = platform::Vec2(x, z);
        const Plan p = PlanKick(field, ahead, ballModel_, req, planScratch_);
        if (p.expected > chance) {
            chance = p.expected;
            bestX = x;
        }
    }
    return bestX;
}

// Gives each lowered player rod ahead a worth for catching the ball: the best chance of a kick
// made from there past the rods beyond it. A chance of 0.4 becomes 0.38, and a negative one counts
// as 0. The rods beyond are copies and carry whatever worth they had when copied.
void AutoPlayer::ValueCatches(std::vector<PlanRod>& ahead, double now) const {
    for (PlanRod& rod : ahead) {
        if (!rod.isPlayer || !rod.lowered) continue;
        beyond_.clear();
        for (const PlanRod& r : ahead)
            if (r.z > rod.z + kLevelWith) beyond_.push_back(r);
        float chance = 0;
        BestStop(rod.z, beyond_, now + 1.0, 0.2f, chance);  // a worth, not a place: coarse will do
        // Taking the ball again costs a reception and a juggle: a little less than a shot.
        rod.catchWorth = 0.95f * std::max(0.0f, chance);
    }
}

// Decides when to press. A new holder starts a fresh pause and clears the chosen stop and the
// count of tries; the same holder keeps them, which is how tries_ survives a LetGo.
void AutoPlayer::Watch(double now) {
    const RodView* holder = view_.Holder();
    if (!holder || view_.aimShown) return;
    if (holder->rod != holder_) {
        holder_ = holder->rod;
        holdSince_ = now;
        actAt_ = now + Pause();
        stopChosen_ = false;
        tries_ = 0;
    }
    if (now < actAt_) return;
    // A person watches a moving rod until its rhythm shows.
    if (StillLearning(holder->z) && now - holdSince_ < skill_.longestWatch) return;

    // A ball that hardly moves sideways is pressed where it lies; only a moving one is worth
    // timing for a better place.
    const float speed = std::fabs(ballVelocity_.x);
    if (speed > 0.1f) {
        if (!stopChosen_) {
            float chance = 0;
            RodsAhead(holder->z, ahead_);
            ValueCatches(ahead_, now);
            stopTarget_ = BestStop(holder->z, ahead_, now, 0.05f, chance);
            stopChosen_ = true;
            // From here on actAt_ marks the start of the wait for the ball to reach the stop.
            // After 3 seconds the press goes ahead wherever the ball is.
            actAt_ = now;
        }
        // The ball stops where it is when the press lands; the hand is a little early or late.
        const float seen = view_.ballPosition.x + ballVelocity_.x * Gauss(skill_.timeSpread);
        const bool there = std::fabs(seen - stopTarget_) < 0.035f;
        if (!there && now - actAt_ < 3.0) return;
    }
    Pointer(platform::PointerAction::Down, PressPoint());
    // The queued press takes effect in the coming tick, one frame from now.
    pressedAt_ = now + frameTime_;
    phase_ = Phase::Pressing;
    ++stats_.presses;
}

// Waits for the press to show an aim, then plans once and moves on within the same call, to
// Releasing or LettingGo. If the holder is gone by then, the finger is lifted and watching starts
// again.
void AutoPlayer::Aim(double now) {
    if (phase_ == Phase::Pressing) {
        if (!view_.aimShown) {
            // The press did not start an aim: let go and look again.
            if (now - pressedAt_ > 6 * frameTime_) {
                Pointer(platform::PointerAction::Up, pointerAt_);
                phase_ = Phase::Watching;
                actAt_ = now + Pause();
            }
            return;
        }
        phase_ = Phase::Aiming;
    }
    const RodView* holder = view_.Holder();
    if (!holder) {
        Pointer(platform::PointerAction::Up, pointerAt_);
        phase_ = Phase::Watching;
        return;
    }
    const Controls controls = ReadControls(scene_);
    PlanRequest req;
    req.origin = platform::Vec2(view_.ballPosition.x, view_.ballPosition.z);
    req.frameTime = frameTime_;
    req.degreesPerPixel = controls.degreesPerPixel;
    req.maxAngle = controls.maxAngle;
    req.aimSpread = skill_.aimSpread;
    req.timeSpread = skill_.timeSpread;
    // Release on a tick at least the least hold after the press, once the drag is done.
    req.firstRelease =
        std::max(pressedAt_ + controls.minHold + frameTime_, now + (kDragFrames + 1) * frameTime_);
    req.releaseFrames = std::max(1, static_cast<int>(Horizon(holder->z) / frameTime_));
    RodsAhead(holder->z, ahead_);
    // Has to come after RodsAhead, which rebuilds the list, and before PlanKick, which is given
    // the catch worths.
    ValueCatches(ahead_, now);
    lastPlan_ = PlanKick(TableField(), ahead_, ballModel_, req, planScratch_);
    platform::Log::Line("autoplay: plan angle ",
                        lastPlan_.angle,
                        " wait ",
                        lastPlan_.releaseFrame,
                        " chance ",
                        lastPlan_.expected);

    // A poor plan is turned down only after this ball has been kicked once, and at most letGoTries
    // times per possession, so the player cannot decline for ever.
    if (kickedThisBall_ && lastPlan_.expected < skill_.letGoBelow && tries_ < skill_.letGoTries) {
        phase_ = Phase::LettingGo;
        dragFrames_ = 0;
        return;
    }
    const float perPixel = std::fabs(controls.degreesPerPixel);
    // The spread is in degrees and is turned into pixels: 2.5 degrees at 1.25 degrees per pixel is
    // a spread of 2 pixels.
    dragPixels_ = static_cast<int>(
        std::lround(static_cast<float>(lastPlan_.pixels) + Gauss(skill_.aimSpread / perPixel)));
    releaseAt_ = req.firstRelease + lastPlan_.releaseFrame * frameTime_ + Gauss(skill_.timeSpread);
    // The random error may delay the release but must not bring it forward past the least hold or
    // into the drag.
    releaseAt_ = std::max(releaseAt_, req.firstRelease);
    platform::Log::Line("autoplay: aim ", dragPixels_, " px, release in ", releaseAt_ - now, " s");
    dragFrames_ = 0;
    phase_ = Phase::Releasing;
    // Makes the first drag step in this tick. Three moves go out now and in the next two ticks,
    // and the earliest lift in the third, landing four frames from now; that is the kDragFrames +
    // 1 allowed for in firstRelease.
    Release(now);
}

void AutoPlayer::Release(double now) {
    if (!view_.aimShown || !view_.Holder()) {
        // The aim ended without us (the level was decided): lift the finger.
        Pointer(platform::PointerAction::Up, pointerAt_);
        phase_ = Phase::Watching;
        return;
    }
    const platform::Vec2 start = PressPoint();
    // A drag of 30 pixels goes out as 10, 20 and 30, one step per tick.
    if (dragFrames_ < kDragFrames) {
        ++dragFrames_;
        Pointer(
            platform::PointerAction::Move,
            start + platform::Vec2(
                        static_cast<float>(dragPixels_) * static_cast<float>(dragFrames_) / kDragFrames, 0));
        return;
    }
    // The next tick happens at now + frameTime.
    if (now + frameTime_ < releaseAt_ - frameTime_ * 0.5) return;
    // Sent when the coming tick is the one nearest to releaseAt_: with a frame of 0.02 and a
    // release due at 10.325, the lift lands at 10.32.
    Pointer(platform::PointerAction::Up, start + platform::Vec2(static_cast<float>(dragPixels_), 0));
    releasedAt_ = now + frameTime_;
    launchFrom_ = platform::Vec2(view_.ballPosition.x, view_.ballPosition.z);
    launchSeen_ = false;
    launchSeenAt_ = -1;
    kickerLetGo_ = false;
    kickedThisBall_ = true;
    ++stats_.kicks;
    phase_ = Phase::Flying;
}

void AutoPlayer::LearnFromLaunch(double now) {
    const float d = glm::length(platform::Vec2(view_.ballPosition.x, view_.ballPosition.z) - launchFrom_);
    if (!launchSeen_) {
        if (d > 1e-4f) {
            launchSeen_ = true;
            launchDistance_ = d;
            launchSeenAt_ = now;
        }
        return;
    }
    if (launchSeenAt_ < 0 || now - launchSeenAt_ < frameTime_ * 0.5) return;
    // One whole frame of flight gives the speed, and the first part frame when it left.
    const float v = static_cast<float>((d - launchDistance_) / (now - launchSeenAt_));
    // Speeds or delays outside these ranges are dropped, and the model keeps its earlier values.
    if (v > 0.5f && v < 10) {
        const double launch = launchSeenAt_ - launchDistance_ / v;
        const double delay = launch - releasedAt_;
        if (delay >= 0 && delay < 0.5) {
            ballModel_.speed = v;
            ballModel_.kickDelay = delay;
        }
    }
    // Marks the measurement as done, while launchSeen_ stays true to tell Fly that the ball did
    // leave.
    launchSeenAt_ = -1;
}

// Waits for the next possession. The kicker may still count as holding just after the release, so
// its hold is taken as new only once it has been seen without the ball. If no rod takes the ball,
// HandleStuck ends the wait.
void AutoPlayer::Fly(double now) {
    LearnFromLaunch(now);
    const RodView* holder = view_.Holder();
    for (const RodView& r : view_.rods)
        if (r.rod == holder_ && !r.holding) kickerLetGo_ = true;
    if (holder && (holder->rod != holder_ || kickerLetGo_)) {
        // Cleared so that Watch sees a new holder, even when the kicker has the ball again, and
        // starts a fresh pause.
        holder_ = nullptr;  // a new possession
        phase_ = Phase::Watching;
        Watch(now);
        return;
    }
    // A release that kicked nothing (the ball never left): aim again.
    if (holder && !launchSeen_ && now - releasedAt_ > 0.6) {
        holder_ = nullptr;
        phase_ = Phase::Watching;
    }
}

// Gives up an aim by sliding the finger up over two ticks and lifting it in the third; it counts
// as a try, not as a kick.
void AutoPlayer::LetGo(double now) {
    const Controls controls = ReadControls(scene_);
    const platform::Vec2 start = PressPoint();
    // Ends 0.2 inch beyond the release height: a height of 0.5 at 96 dpi gives 67.2 pixels, sent
    // as 33.6 and then 67.2.
    const float rise = (controls.releaseHeight + 0.2f) * controls.dpi;
    if (dragFrames_ < 2) {
        ++dragFrames_;
        Pointer(platform::PointerAction::Move,
                start + platform::Vec2(0, rise * static_cast<float>(dragFrames_) / 2));
        return;
    }
    // Lifted where the slide ended; lifting at the press point would undo the rise.
    Pointer(platform::PointerAction::Up, pointerAt_);
    ++stats_.letGo;
    ++tries_;
    // Makes Watch choose a new stop for the next try, as the rods ahead have moved on since.
    stopChosen_ = false;
    actAt_ = now + Pause();
    phase_ = Phase::Watching;
}

}  // namespace autoplay
