// A collectible on the table: bobs, spins and pulses its shadow while it waits; the ball running
// through it collects it with a shrink and a particle burst.
#pragma once

#include <vector>

#include "foundation/signals/signal.h"
#include "platform/core/component.h"
#include "platform/tween/curve.h"
#include "platform/tween/tween_engine.h"

namespace platform {
class Collider;
class ParticleSystem;
class SceneNode;
}  // namespace platform

class Coin final : public platform::Component {
public:
    /// A coin has been collected; payload: the coin.
    static inline Signal<Coin*> EvBallTouch;

    // Set on the template
    platform::ParticleSystem* particle = nullptr;
    /// The visible model, which bobs, spins and shrinks; its local x is the bob and spin axis.
    platform::SceneNode* model = nullptr;
    /// Pulses in time with the bob.
    platform::SceneNode* shadow = nullptr;
    platform::Curve upDownCurve;
    /// Seconds per full spin.
    float rotationDuration = 5.6f;
    /// Seconds per bob cycle and per shadow pulse.
    float popDuration = 1;
    platform::Curve effectCurve;
    /// Seconds of the shrink when collected.
    float effectDuration = 0.2f;
    /// Spin phase, in degrees per unit of the coin's own local height.
    float rotationDiff = 10;
    /// Request: collect the coin on the next frame, without announcing it.
    bool bam = false;

    void Init();
    void StartIdleAnimation();
    /// Collected: collider off, idle tweens stopped, shrink, shadow off, particles.
    void OnPassed();
    void StopAnimations();
    void StartFinishAnimation();

    void OnTriggerEnter(platform::Collider& other) override;

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<platform::TweenId> animationsIds;
    platform::Collider* collider = nullptr;  // on this coin's own node
};
