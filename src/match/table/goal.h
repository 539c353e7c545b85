// A goal's trigger volume behind the mouth: announces the ball going in.
#pragma once

#include "foundation/signals/signal.h"
#include "platform/core/component.h"

class Goal : public platform::Component {
public:
    /// The ball entered a goal; payload: that goal's isPlayer.
    static inline Signal<bool> EvGoal;

    /// True for the player's own goal, false for the opponent's.
    bool isPlayer = false;

    void OnTriggerEnter(platform::Collider& other) override;
};
