/*
 * Runs a coin from its idle loops to its collection. Waking starts three repeating tweens, whose
 * ids are kept so that they can be cancelled together. The ball's touch or the bam flag leads to
 * OnPassed, which swaps them for a shrink that finally deactivates the node.
 */
#include "match/table/coin.h"

#include "platform/core/scene.h"
#include "platform/graphics/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"

void Coin::Awake() {
    animationsIds.reserve(5);
    collider = Node().GetComponent<platform::Collider>();
    Init();
}

void Coin::Init() {
    if (collider) collider->SetEnabled(true);
    model->SetActive(true);
    shadow->SetActive(true);
    StartIdleAnimation();
}

void Coin::StartIdleAnimation() {
    platform::TweenEngine& tweens = GetScene().Tweens();
    const float x = model->LocalPosition().x;
    animationsIds.push_back(
        tweens.LocalX(model, x - 0.015f, popDuration).Ease(upDownCurve).Repeat().Owner(this).Start());
    // Coins at different heights spin out of phase.
    const float phase = Node().LocalPosition().y * rotationDiff;
    // Starting at -phase and ending at 360 - phase makes one whole turn, so the repeat shows no
    // seam. A height of 0.5 with rotationDiff 10 spins from -5 to 355.
    animationsIds.push_back(tweens.RotateAround(model, platform::Vec3(1, 0, 0), 360 - phase, rotationDuration)
                                .From(-phase)
                                .Repeat()
                                .Owner(this)
                                .Start());
    animationsIds.push_back(tweens.LocalScale(shadow, platform::Vec3(0.005f, 0.005f, 0.007f), popDuration)
                                .Ease(upDownCurve)
                                .Repeat()
                                .Owner(this)
                                .Start());
}

void Coin::OnPassed() {
    // Switched off first, so the coin cannot be collected twice while it shrinks.
    if (collider) collider->SetEnabled(false);
    // Must precede the shrink, whose id goes into the same list and would be cancelled too.
    StopAnimations();
    StartFinishAnimation();
    shadow->SetActive(false);
    if (particle) particle->Play();
}

void Coin::StopAnimations() {
    for (platform::TweenId id : animationsIds) GetScene().Tweens().Cancel(id);
    animationsIds.clear();
}

void Coin::StartFinishAnimation() {
    animationsIds.push_back(GetScene()
                                .Tweens()
                                .LocalScale(model, platform::Vec3(0), effectDuration)
                                .Ease(effectCurve)
                                .OnComplete([this] { Node().SetActive(false); })
                                .Owner(this)
                                .Start());
}

void Coin::Update() {
    if (!bam) return;
    // Cleared first, so one request collects the coin once.
    bam = false;
    OnPassed();
}

void Coin::OnTriggerEnter(platform::Collider& other) {
    // Only the ball collects, as only the ball scores: a man's foot or a stray body does not.
    static const int ballLayer = platform::Layers::NameToLayer("ball");
    if (other.layer != ballLayer) return;
    OnPassed();
    EvBallTouch.Fire(this);
}
