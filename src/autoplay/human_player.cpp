#include "autoplay/human_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "autoplay/steady_math.h"
#include "foundation/progress/aim_sensitivity.h"
#include "match/presentation/direction_visualiser.h"
#include "match/presentation/touch_controller.h"
#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/ui_button.h"

namespace autoplay {
namespace {

constexpr const char* kWinNext = "winView/next";
constexpr const char* kFailNext = "failView/next";
constexpr const char* kReset = "ui/reset";
/// Frames over which the finger slides to its aim.
constexpr int kDragFrames = 4;
/// The angles the eye tells apart, degrees.
constexpr float kLookStep = 0.5f;

/// Room the ball has at `x` on a rod's line: from the nearest man's reach (negative inside it).
float Room(const RodView& rod, float x, float reach) {
    float room = std::numeric_limits<float>::max();
    for (float man : rod.men) room = std::min(room, std::fabs(x - (man + rod.shift)) - reach);
    return room;
}

}  // namespace

float SeenAim(const TableView& view, platform::Vec2 from, float maxAngle) {
    const float reach = view.manHalfWidth + view.ballRadius;
    float best = 0, bestScore = -std::numeric_limits<float>::max();
    for (float angle = -maxAngle; angle <= maxAngle + 1e-4f; angle += kLookStep) {
        const double rad = angle * steady::kPi / 180;
        const float slope = static_cast<float>(steady::Sin(rad) / steady::Cos(rad));
        auto xAt = [&](float z) { return from.x + (z - from.y) * slope; };
        // The rods ahead in the order the ball meets them (the view lists them along the table).
        float score = std::numeric_limits<float>::max();
        bool caught = false;
        for (const RodView& rod : view.rods) {
            if (rod.z <= from.y + 0.02f || !rod.lowered) continue;
            const float room = Room(rod, xAt(rod.z), reach);
            if (rod.isPlayer && room < 0) {
                // One of ours takes it: the nearer his middle, the surer.
                score = std::min(score, -room);
                caught = true;
                break;
            }
            if (!rod.isPlayer) score = std::min(score, room);
        }
        if (!caught) {
            // A line that leaves the table's width before the goal is a bank shot: not seen.
            const float end = xAt(view.goalZ);
            const float post = std::min(end - view.mouthMinX, view.mouthMaxX - end) - view.ballRadius;
            score = std::min(score, end < view.wallMinX || end > view.wallMaxX ? -1.0f : post);
        }
        // Of two lines as open, the straighter.
        if (score > bestScore + 1e-4f || (score > bestScore - 1e-4f && std::fabs(angle) < std::fabs(best))) {
            bestScore = std::max(score, bestScore);
            best = angle;
        }
    }
    return best;
}

HumanPlayer::HumanPlayer(platform::Scene& scene, PressButton press, HumanSkill skill)
    : scene_(scene), press_(std::move(press)), skill_(skill) {
    frameTime_ = scene_.GetTime().unscaledDeltaTime;
}

float HumanPlayer::Gauss(float spread) {
    const float u = random_.Value();
    const float v = random_.Value();
    return steady::Gaussian(spread, u, v);
}

platform::Vec2 HumanPlayer::PressPoint() const {
    const platform::Screen& s = scene_.GetInput().screen;
    return platform::Vec2(static_cast<float>(s.width) * 0.5f, static_cast<float>(s.height) * 0.42f);
}

void HumanPlayer::Pointer(platform::PointerAction action, platform::Vec2 at) {
    scene_.GetInput().QueuePointer(action, at);
    pointerAt_ = at;
    pointerDown_ = action != platform::PointerAction::Up;
}

void HumanPlayer::BeforeTick() {
    const double now = scene_.GetClock().Now();
    ObserveTable(scene_, view_);
    if (HandleWindows(now) || !view_.valid) return;
    if (view_.ball != ball_) {
        // A rebuilt table: start afresh.
        ball_ = view_.ball;
        holder_ = nullptr;
        if (pointerDown_) Pointer(platform::PointerAction::Up, pointerAt_);
        phase_ = Phase::Waiting;
        stuckSince_ = -1;
        ballMovedAt_ = now;
    }
    if (glm::length(view_.ballPosition - lastBall_) > 1e-4f) ballMovedAt_ = now;
    lastBall_ = view_.ballPosition;
    if (HandleStuck(now)) return;
    switch (phase_) {
        case Phase::Waiting:
            Wait(now);
            break;
        case Phase::Pressing:
            Press(now);
            break;
        case Phase::Holding:
            Hold(now);
            break;
        case Phase::Flying:
            Fly(now);
            break;
    }
}

bool HumanPlayer::HandleWindows(double now) {
    if (!winNext_) winNext_ = platform::FindButton(scene_, kWinNext);
    if (!failNext_) failNext_ = platform::FindButton(scene_, kFailNext);
    const char* shown = winNext_ && winNext_->IsInteractable()     ? kWinNext
                        : failNext_ && failNext_->IsInteractable() ? kFailNext
                                                                   : nullptr;
    if (!shown) {
        windowAt_ = -1;
        return false;
    }
    if (pointerDown_) Pointer(platform::PointerAction::Up, pointerAt_);
    if (windowAt_ < 0) windowAt_ = now + random_.Range(0.6f, 1.2f);
    if (now >= windowAt_ && press_ && press_(shown)) {
        windowAt_ = -1;
        phase_ = Phase::Waiting;
        holder_ = nullptr;
    }
    return true;
}

bool HumanPlayer::HandleStuck(double now) {
    const bool busy = phase_ == Phase::Pressing || phase_ == Phase::Holding;
    if (view_.Holder() || busy || (phase_ == Phase::Flying && now - releasedAt_ < 1.0)) {
        stuckSince_ = -1;
        return false;
    }
    if (stuckSince_ < 0) stuckSince_ = now;
    // A ball that lies still for two seconds, or stays loose for ten: the reset control.
    if (now - ballMovedAt_ > 2.0 || now - stuckSince_ > 10) {
        if (press_ && press_(kReset)) ++resets_;
        stuckSince_ = -1;
        phase_ = Phase::Waiting;
        holder_ = nullptr;
        return true;
    }
    return false;
}

void HumanPlayer::Wait(double now) {
    const RodView* holder = view_.Holder();
    if (!holder || view_.aimShown) return;
    if (holder->rod != holder_) {
        holder_ = holder->rod;
        pressAt_ = now + random_.Range(skill_.reactionMin, skill_.reactionMax);
    }
    if (now < pressAt_) return;
    Pointer(platform::PointerAction::Down, PressPoint());
    pressedAt_ = now + frameTime_;
    phase_ = Phase::Pressing;
}

void HumanPlayer::Press(double now) {
    if (!view_.aimShown || !view_.Holder()) {
        // The press started no aim (the ball was still on its way): lift and try again.
        if (now - pressedAt_ > 6 * frameTime_) {
            Pointer(platform::PointerAction::Up, pointerAt_);
            phase_ = Phase::Waiting;
            pressAt_ = now + random_.Range(0.2f, 0.5f);
        }
        return;
    }
    // One look at the table as it stands, then the finger goes where the eye says.
    const platform::Screen& screen = scene_.GetInput().screen;
    const float dpi = screen.dpi > 0 ? screen.dpi : TouchController::kFallbackDpi;
    const auto* touch = scene_.First<TouchController>();
    const float gameDegreesPerInch =
        touch ? touch->angleDeltaFactor : AimSensitivity::DegreesPerInch(AimSensitivity::kDefault);
    const float maxAngle =
        DirectionVisualiser::Instance ? DirectionVisualiser::Instance->kickMaxAngle : 65.0f;
    const platform::Vec2 from(view_.ballPosition.x, view_.ballPosition.z);
    meant_ = std::clamp(SeenAim(view_, from, maxAngle - 3) + Gauss(skill_.judgeSpread), -maxAngle, maxAngle);
    // The finger travels meant / sensitivity inches and stops a little off; this game's own
    // factor then turns the travel it sees into the angle that sensitivity would give.
    const float inchesOff = Gauss(skill_.fingerSpread) / skill_.cssPixelsPerInch;
    given_ = std::clamp(meant_ + inchesOff * skill_.sensitivity, -maxAngle, maxAngle);
    platform::Log::Line("human: aim seen ", meant_, " given ", given_);
    // Drag right turns the aim toward -x, as the touch controller reads it.
    const bool inverse = TouchController::InverseDrag();
    dragPixels_ = (inverse ? given_ : -given_) / gameDegreesPerInch * dpi;
    dragFrame_ = 0;
    releaseAt_ = std::max(pressedAt_ + random_.Range(skill_.holdMin, skill_.holdMax),
                          now + (kDragFrames + 1) * frameTime_);
    phase_ = Phase::Holding;
    Hold(now);
}

void HumanPlayer::Hold(double now) {
    if (!view_.aimShown || !view_.Holder()) {
        Pointer(platform::PointerAction::Up, pointerAt_);
        phase_ = Phase::Waiting;
        return;
    }
    const platform::Vec2 start = PressPoint();
    if (dragFrame_ < kDragFrames) {
        ++dragFrame_;
        Pointer(platform::PointerAction::Move,
                start + platform::Vec2(dragPixels_ * static_cast<float>(dragFrame_) / kDragFrames, 0));
        return;
    }
    if (now + frameTime_ < releaseAt_ - frameTime_ * 0.5) return;
    Pointer(platform::PointerAction::Up, start + platform::Vec2(dragPixels_, 0));
    releasedAt_ = now + frameTime_;
    kickedFrom_ = view_.ballPosition;
    kickerLetGo_ = false;
    ++kicks_;
    phase_ = Phase::Flying;
}

void HumanPlayer::Fly(double now) {
    const RodView* holder = view_.Holder();
    for (const RodView& r : view_.rods)
        if (r.rod == holder_ && !r.holding) kickerLetGo_ = true;
    if (holder && (holder->rod != holder_ || kickerLetGo_)) {
        holder_ = nullptr;  // a new possession
        phase_ = Phase::Waiting;
        Wait(now);
        return;
    }
    // A release that kicked nothing: the ball never left. Press again.
    if (holder && glm::length(view_.ballPosition - kickedFrom_) < 1e-4f && now - releasedAt_ > 0.6) {
        holder_ = nullptr;
        phase_ = Phase::Waiting;
    }
}

}  // namespace autoplay
