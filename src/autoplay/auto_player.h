// A player that plays by itself. Each frame it looks at the table as a person would (the ball,
// the men, how the rods move, which rod holds the ball, the windows) and acts only through the
// pointer and the buttons: it presses to stop the ball, drags sideways to turn the aim, holds
// and releases when the opponents' motion leaves a way through, presses "next" on the windows
// and the reset control when the ball is stuck. Its unsteadiness and its pauses are drawn from
// the game's shared random generator, so a seed replays the same game.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "autoplay/kick_planner.h"
#include "autoplay/motion_tracker.h"
#include "autoplay/player.h"
#include "autoplay/table_view.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/ref.h"
#include "platform/input/input.h"

class Ball;
class Coin;
class Rod;
namespace platform {
class Scene;
class UIButton;
}  // namespace platform

namespace autoplay {

/// How steady and how quick the bot is.
struct Skill {
    /// Spread of the aim in degrees and of the release in seconds.
    float aimSpread = 2.5f;
    float timeSpread = 0.05f;
    /// Pause before acting on something new, in seconds: the least, plus up to `extra`.
    float reaction = 0.3f;
    float reactionExtra = 0.3f;
    /// Longest look at the opponents before the bot kicks anyway.
    float longestWatch = 10;
    /// Longest wait for the right moment while aiming.
    float longestHold = 2.5f;
    /// A stopped ball with a chance below this is let go again (after its first kick).
    float letGoBelow = 0.3f;
    int letGoTries = 2;
};

class AutoPlayer : public Player {
public:
    AutoPlayer(platform::Scene& scene, PressButton press, Skill skill = {});

    /// Looks at the frame just ticked and queues the input of the next one.
    void BeforeTick() override;
    /// The player draws from a generator of its own, so the game's sequence is the same with
    /// or without it.
    void SeedRandom(uint64_t seed) override { random_.Seed(seed); }
    int Resets() const override { return stats_.resets; }

    struct Stats {
        int presses = 0;
        int kicks = 0;
        int letGo = 0;
        int resets = 0;
        int buttons = 0;
    };
    const Stats& GetStats() const { return stats_; }
    const BallModel& GetBallModel() const { return ballModel_; }
    /// The last plan made, for tests and the debug log.
    const Plan& LastPlan() const { return lastPlan_; }

private:
    enum class Phase { Watching, Pressing, Aiming, Releasing, Flying, LettingGo };

    void Observe(double now);
    bool HandleWindows(double now);
    bool HandleStuck(double now);
    void Watch(double now);
    void Aim(double now);
    void Release(double now);
    void Fly(double now);
    void LetGo(double now);
    void LearnFromLaunch(double now);

    /// Room for the largest plans of a new table, made at its start.
    void ReservePlans();
    /// The rods in front of `fromZ` as the planner takes them, into `rods`.
    void RodsAhead(float fromZ, std::vector<PlanRod>& rods) const;
    /// The walls, mouth and coins for this frame's plans, read at the first plan of the frame.
    const Field& TableField() const;
    /// Seconds to wait at most for a moment that lets the ball through.
    double Horizon(float fromZ) const;
    /// A moving rod ahead whose repeat is not known yet.
    bool StillLearning(float fromZ) const;
    /// The best place along a rod at `z` to kick from, with its chance, on a coarse look.
    float BestStop(float z, const std::vector<PlanRod>& ahead, double now, float step, float& chance) const;
    /// Sets what a catch by each player rod ahead is worth: the chance of scoring from there.
    void ValueCatches(std::vector<PlanRod>& ahead, double now) const;

    float Gauss(float spread) const;
    float Pause() const;
    platform::Vec2 PressPoint() const;
    void Pointer(platform::PointerAction action, platform::Vec2 at);
    bool Tap(std::string_view path);

    platform::Scene& scene_;
    PressButton press_;
    mutable platform::RandomStream random_;
    Skill skill_;
    Stats stats_;
    BallModel ballModel_;
    Plan lastPlan_;
    double frameTime_ = 1.0 / 60;

    TableView view_;
    mutable Field field_;
    mutable bool fieldRead_ = false;
    mutable std::vector<platform::Vec3> coins_;
    mutable std::vector<Coin*> coinScratch_;
    // Room for the plans, kept from one to the next: a warm plan allocates nothing.
    std::vector<PlanRod> ahead_;
    mutable std::vector<PlanRod> beyond_;
    mutable PlanScratch planScratch_;
    platform::Ref<const Ball> ball_;
    std::vector<platform::Ref<const Rod>> rods_;
    /// The windows' buttons, found once: the screens live as long as the scene.
    platform::Ref<platform::UIButton> winNext_, failNext_;
    std::vector<MotionTracker> trackers_;
    platform::Vec3 lastBall_{0};
    platform::Vec3 ballVelocity_{0};
    double ballMovedAt_ = 0;
    bool kickedThisBall_ = false;

    Phase phase_ = Phase::Watching;
    bool pointerDown_ = false;
    platform::Vec2 pointerAt_{0};
    const Rod* holder_ = nullptr;
    double holdSince_ = 0;
    double actAt_ = -1;
    float stopTarget_ = 0;
    bool stopChosen_ = false;
    int tries_ = 0;
    double pressedAt_ = 0;
    int dragFrames_ = 0;
    int dragPixels_ = 0;
    double releaseAt_ = 0;
    platform::Vec2 launchFrom_{0};
    double releasedAt_ = 0;
    bool launchSeen_ = false;
    float launchDistance_ = 0;
    double launchSeenAt_ = 0;
    bool kickerLetGo_ = false;
    double windowSince_ = -1;
    double stuckSince_ = -1;
};

}  // namespace autoplay
