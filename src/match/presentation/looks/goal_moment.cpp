/*
 * Estimates the ball's velocity from its positions in successive late updates and starts slow
 * motion when a straight-line prediction enters the mouth. A kick arms it by clearing spent_. The
 * table events, a changed ball and the time limit all go through End, which disarms it until the
 * next kick.
 */
#include "match/presentation/looks/goal_moment.h"

#include <cmath>

#include "match/presentation/time_controller.h"
#include "match/presentation/touch_controller.h"
#include "match/table/ball.h"
#include "match/table/table.h"
#include "platform/core/scene.h"

bool GoalMoment::AboutToScore(platform::Vec3 position, platform::Vec3 velocity) const {
    if (velocity.x <= 0.05f || position.x >= goalX) return false;
    // With goalX 0.8, a ball at x 0.5 moving at 2 per second crosses in 0.15 s, within the default
    // lead of 0.22.
    const float t = (goalX - position.x) / velocity.x;
    if (t > lead) return false;
    return std::fabs(position.z + velocity.z * t - mouthZ) < mouthHalfWidth;
}

void GoalMoment::Awake() {
    platform::SubscribeBound(Table::EvComplete, this, [this](int) { End(); });
    platform::SubscribeBound(Table::EvFailed, this, [this](int) { End(); });
    // Only the player's own kick has a moment, and only until a rod holds the ball again.
    platform::SubscribeBound(Table::EvRodActive, this, [this](Rod*) { End(); });
    platform::SubscribeBound(TouchController::EvKick, this, [this](float) {
        spent_ = false;
        // The next frame only records a position, so no velocity spans the kick.
        hasLast_ = false;
    });
}

void GoalMoment::End() {
    // Slow motion is switched off only if this component started it.
    if (active_ && TimeController::Instance) TimeController::Instance->SlowMoOff();
    active_ = false;
    spent_ = true;
}

void GoalMoment::LateUpdate() {
    const Table* table = Table::Instance;
    platform::SceneNode* ball = table && !table->Balls().empty() ? &table->Balls()[0]->Node() : nullptr;
    if (ball != ball_.Get()) {
        // A new ball (a reset or a level start) starts a new flight.
        ball_ = ball;
        hasLast_ = false;
        End();
    }
    if (!ball) return;
    const platform::Vec3 now = ball->Position();
    const float dt = GetScene().GetTime().deltaTime();
    if (active_) {
        // Counted in unscaled time, or the slow motion would stretch its own limit.
        activeFor_ += GetScene().GetTime().unscaledDeltaTime;
        if (activeFor_ > maxLength) End();
    } else if (!spent_ && hasLast_ && dt > 0 && TimeController::Instance) {
        if (AboutToScore(now, (now - last_) / dt)) {
            active_ = true;
            activeFor_ = 0;
            TimeController::Instance->SlowMoOn();
        }
    }
    last_ = now;
    hasLast_ = true;
}
