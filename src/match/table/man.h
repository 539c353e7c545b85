// One man on a rod: reports the ball entering him or his pre-collider, and leans while the rod slides.
#pragma once

#include "foundation/signals/signal.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {
class Animator;
}  // namespace platform
class CollideListener;
class ParamBase;
class Rod;

class Man : public platform::Component {
public:
    /// The ball entered this man while his rod was lowered.
    static inline Signal<Man*> EvBallTouch;
    /// The ball entered this man's pre-collider, whatever the rod's posture.
    static inline Signal<Man*> EvPreCollide;

    /// Second trigger around the man that meets the ball just before he does; optional.
    CollideListener* preCollider = nullptr;
    /// Plays the lean pose from the float parameter "Lean"; optional.
    platform::Animator* animator = nullptr;
    /// Rod speed at which the man leans fully.
    ParamBase* maxSpeed = nullptr;
    /// Not read by the game.
    ParamBase* kickForce = nullptr;
    /// Not read by the game.
    bool curveKick = false;
    /// The man's rod, set by Init; the man lives under it.
    Rod* rod = nullptr;

    /// Sideways offset on the rod's men container (the man's rest position).
    float X() const;
    float Z() const;

    /// Called by the rod for each man it builds.
    void Init(Rod* rod);
    /// With animation, a 1 s ease-out bounce to the scale; otherwise at once.
    void SetScale(platform::Vec3 scale, bool withAnimation = false);
    /// Lean from the rod's sideways speed: 0.5 at rest, 1 at +maxSpeed, 0 at -maxSpeed, unclamped.
    void SetSpeed(float speed);

    void OnTriggerEnter(platform::Collider& other) override;

    /// Identifier of the animator parameter "Lean".
    static int Lean();

private:
    void OnPreCollide();
};
