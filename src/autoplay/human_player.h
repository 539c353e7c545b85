// A player that plays as a person new to the game would, for the level validator's second
// curve. It presses at some moment after its rod takes the ball, looks once at where the men
// stand, aims through the widest gap it sees to the goal mouth (or to a man of its own), and
// holds for a while before it lets go. Its aim is off as a finger is: the finger stops a little
// off where it meant to, an error in finger travel that the aim sensitivity turns into degrees.
// It never weighs angles against the opponents' motion, never times its release and never lets
// a ball go. Its draws come from a generator of its own, so a seed replays the same game.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "autoplay/player.h"
#include "autoplay/table_view.h"
#include "foundation/progress/aim_sensitivity.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/ref.h"
#include "platform/input/input.h"

class Rod;
namespace platform {
class Scene;
class UIButton;
}  // namespace platform

namespace autoplay {

struct HumanSkill {
    /// Degrees of aim per inch of finger travel: the game's default (the settings offer 80, 120
    /// and 180).
    float sensitivity = AimSensitivity::DegreesPerInch(AimSensitivity::kDefault);
    /// Spread (one standard deviation) of where the finger stops, in CSS pixels of a phone,
    /// and how many of them make an inch.
    float fingerSpread = 6;
    float cssPixelsPerInch = 160;
    /// Spread of where the eye puts the middle of a gap, in degrees of aim.
    float judgeSpread = 3;
    /// From the rod taking the ball to the press, seconds, drawn evenly.
    float reactionMin = 0.4f, reactionMax = 1.2f;
    /// From the press to the release, seconds, drawn evenly.
    float holdMin = 0.3f, holdMax = 0.8f;
};

/// Where the eye sends a ball from `from` through rods standing as they are now: the target
/// angle (degrees, 0 straight up the table, positive toward +x) through the widest gap.
/// Raised men are passed under; a lowered man of the player's own side takes the ball.
float SeenAim(const TableView& view, platform::Vec2 from, float maxAngle);

class HumanPlayer : public Player {
public:
    HumanPlayer(platform::Scene& scene, PressButton press, HumanSkill skill = {});

    void BeforeTick() override;
    void SeedRandom(uint64_t seed) override { random_.Seed(seed); }
    int Resets() const override { return resets_; }
    int Kicks() const { return kicks_; }
    /// The angle the last kick was meant to take and the one the finger gave.
    float MeantAngle() const { return meant_; }
    float GivenAngle() const { return given_; }

private:
    enum class Phase { Waiting, Pressing, Holding, Flying };

    bool HandleWindows(double now);
    bool HandleStuck(double now);
    void Wait(double now);
    void Press(double now);
    void Hold(double now);
    void Fly(double now);
    float Gauss(float spread);
    platform::Vec2 PressPoint() const;
    void Pointer(platform::PointerAction action, platform::Vec2 at);

    platform::Scene& scene_;
    PressButton press_;
    platform::RandomStream random_;
    HumanSkill skill_;
    TableView view_;
    double frameTime_ = 1.0 / 60;

    Phase phase_ = Phase::Waiting;
    bool pointerDown_ = false;
    platform::Vec2 pointerAt_{0};
    const Rod* holder_ = nullptr;
    const void* ball_ = nullptr;
    double pressAt_ = -1;
    double pressedAt_ = 0;
    double releaseAt_ = 0;
    int dragFrame_ = 0;
    float dragPixels_ = 0;
    double releasedAt_ = 0;
    platform::Vec3 kickedFrom_{0};
    bool kickerLetGo_ = false;
    platform::Vec3 lastBall_{0};
    double ballMovedAt_ = 0;
    double stuckSince_ = -1;
    double windowAt_ = -1;
    platform::Ref<platform::UIButton> winNext_, failNext_;
    int resets_ = 0;
    int kicks_ = 0;
    float meant_ = 0, given_ = 0;
};

}  // namespace autoplay
