// The scoring kick's moment: as a loose ball is about to cross the opponent's goal line inside
// the mouth, time slows through the time controller, and it runs at normal speed again once
// the goal is in (the confetti then flies at full speed) or the ball has missed after all.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {
class SceneNode;
}  // namespace platform

class GoalMoment : public platform::Component {
public:
    /// World x of the opponent's goal line and the mouth's half width about world z = mouthZ.
    float goalX = 0.8f;
    float mouthZ = 0;
    float mouthHalfWidth = 0.15f;
    /// Game seconds before the crossing at which the slow motion starts.
    float lead = 0.22f;
    /// Real seconds after which a slow motion that saw no goal ends anyway.
    float maxLength = 1.2f;

    bool Active() const { return active_; }
    /// Whether a ball at `position` moving at `velocity` (world, per game second) crosses the
    /// goal line inside the mouth within `lead` seconds.
    bool AboutToScore(platform::Vec3 position, platform::Vec3 velocity) const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void End();

    platform::Ref<platform::SceneNode> ball_;
    platform::Vec3 last_{0, 0, 0};
    bool hasLast_ = false;
    bool active_ = false;
    bool spent_ = true;  // one moment per kick, none before the first
    float activeFor_ = 0;
};
