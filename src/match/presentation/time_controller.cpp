/*
 * Drives the scene's time scale through a single tween whose id is kept, so that a new transition
 * or a reset can cancel the one still running.
 */
#include "match/presentation/time_controller.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"

void TimeController::SlowMoOn() {
    platform::Log::Line("slowmo on");
    AnimateTime(slowMoValue);
}

void TimeController::SlowMoOff() {
    platform::Log::Line("slowmo off");
    AnimateTime(1);
}

void TimeController::AnimateTime(float value) {
    platform::TweenEngine& tweens = GetScene().Tweens();
    // Two live tweens would both write the time scale each frame.
    tweens.Cancel(timeTransitionAnimationId);
    // Starting from the current scale avoids a jump: turned off at 0.6, it rises from 0.6 to 1.
    timeTransitionAnimationId = tweens.Value(GetScene().GetTime().timeScale, value, timeTransitionDuration)
                                    .Ease(timeTransitionCurve)
                                    .OnUpdate([this](float v) { SetTime(v); })
                                    .Target(&Node())
                                    .Start();
}

void TimeController::Reset() {
    GetScene().Tweens().Cancel(timeTransitionAnimationId);
    SetTime(1);
}

void TimeController::SetTime(float value) {
    GetScene().GetTime().timeScale = value;
}
