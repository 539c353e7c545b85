/*
 * Turns trigger entries into signals and the rod's motion into a lean. Init has to run before
 * touches count, because it stores the rod whose posture is checked and subscribes to the
 * pre-collider. After that the rod feeds its speed in through SetSpeed.
 */
#include "match/table/man.h"

#include "foundation/params/param_base.h"
#include "match/rods/rod.h"
#include "match/table/collide_listener.h"
#include "platform/core/scene.h"
#include "platform/graphics/animator.h"

int Man::Lean() {
    static const int id = platform::Animator::StringToHash("Lean");
    return id;
}

float Man::X() const {
    return Node().LocalPosition().x;
}
float Man::Z() const {
    return Node().LocalPosition().z;
}

void Man::Init(Rod* owner) {
    rod = owner;
    Node().SetActive(true);
    if (preCollider)
        platform::SubscribeBound(
            preCollider->EvTriggerEnter, this, [this](platform::Collider*) { OnPreCollide(); });
}

void Man::SetScale(platform::Vec3 scale, bool withAnimation) {
    if (withAnimation)
        GetScene()
            .Tweens()
            .LocalScale(&Node(), scale, 1)
            .Ease(platform::Easing::OutBounce)
            .Owner(this)
            .Start();
    else
        Node().SetLocalScale(scale);
}

void Man::SetSpeed(float speed) {
    if (!animator) return;
    // With a maximum of 2, speed 1 gives 0.5 + 0.25 = 0.75 and speed -2 gives 0.
    const float max = maxSpeed ? maxSpeed->GetValue(0) : 0;
    // A missing or non-positive full-lean speed leaves the man upright instead of dividing by it.
    animator->SetFloat(Lean(), max > 0 ? 0.5f + speed / max * 0.5f : 0.5f);
}

// Entries are ignored while the rod is up or before Init has set it.
void Man::OnTriggerEnter(platform::Collider&) {
    if (rod && !rod->isUp()) EvBallTouch.Fire(this);
}

void Man::OnPreCollide() {
    EvPreCollide.Fire(this);
}
