// A small "hold a little longer" note when a press on the held ball is let go before it is
// long enough to kick, so giving the aim up that way is not silent.
#pragma once

#include "platform/core/component.h"

class ShortPressCue : public platform::Component {
public:
    /// Presses shorter than this many seconds kick nothing (the touch controller's minimum).
    float minHold = 0.2f;
    /// Seconds the note stays, then fades.
    float showFor = 1.3f;
    float fadeFor = 0.3f;

    bool Showing() const { return left_ > 0; }
    /// Shows the note now.
    void Trigger() { left_ = showFor + fadeFor; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    double downAt_ = -1;
    float left_ = 0;
};
