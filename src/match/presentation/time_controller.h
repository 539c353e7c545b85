// Owns the global time scale: smooth slow-motion transitions and a snap back to normal.
#pragma once

#include "platform/core/component.h"
#include "platform/tween/curve.h"
#include "platform/tween/tween_engine.h"

class TimeController : public platform::Component {
public:
    static inline TimeController* Instance = nullptr;

    platform::Curve timeTransitionCurve;
    float timeTransitionDuration = 0;
    float slowMoValue = 0;

    void SlowMoOn();
    void SlowMoOff();
    /// Eases the time scale from where it is now to `value`, replacing any running transition.
    void AnimateTime(float value);
    /// Normal speed at once, with no transition left running.
    void Reset();
    void SetTime(float value);

protected:
    void Awake() override { Instance = this; }
    // A destroyed controller reads as absent rather than dangling.
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

private:
    platform::TweenId timeTransitionAnimationId = 0;
};
