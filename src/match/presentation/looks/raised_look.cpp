#include "match/presentation/looks/raised_look.h"

#include <algorithm>
#include <cmath>

#include "match/presentation/looks/sight_fade.h"
#include "match/rods/rod.h"
#include "match/table/man.h"
#include "platform/core/scene.h"

bool RaisedLook::Raised() const {
    const Man* man = Node().GetComponent<Man>();
    return man && man->rod && !man->rod->IsPlayer() && man->rod->isUp();
}

void RaisedLook::Start() {
    const Man* man = Node().GetComponent<Man>();
    if (man && man->rod) {
        const std::vector<Man*>& men = man->rod->men;
        const auto at = std::find(men.begin(), men.end(), man);
        if (at != men.end()) shadow_ = man->rod->ShadowOf(static_cast<size_t>(at - men.begin()));
    }
    if (platform::SceneNode* s = shadow_.Get()) {
        shadowPosition_ = s->LocalPosition();
        shadowScale_ = s->LocalScale();
        // The shadows' container slides across the table but never turns: toward the player's
        // goal in its axes stays the same.
        if (const platform::SceneNode* parent = s->Parent())
            shadowAway_ = parent->InverseTransformPoint(parent->Position() + platform::Vec3(-1, 0, 0)) -
                          parent->InverseTransformPoint(parent->Position());
    }
    // A level starts with its rods in place: no rise to watch.
    raise_ = Raised() ? 1.0f : 0.0f;
    started_ = true;
    Apply();
}

void RaisedLook::LateUpdate() {
    const float goal = Raised() ? 1.0f : 0.0f;
    if (raise_ != goal) {
        const float dt = GetScene().GetTime().unscaledDeltaTime;
        const float k = response > 0 ? 1 - std::exp(-dt / response) : 1;
        raise_ += (goal - raise_) * k;
        if (std::fabs(raise_ - goal) < 0.01f) raise_ = goal;
    }
    Apply();
}

void RaisedLook::Apply() {
    if (!started_) return;
    // The lift runs straight up in the world, so it changes only with the raise and the turn.
    const platform::Quat turn = Node().Rotation();
    if (raise_ == appliedRaise_ && turn == appliedTurn_) return;
    appliedRaise_ = raise_;
    appliedTurn_ = turn;
    if (platform::SceneNode* f = figure.Get()) {
        const platform::SceneNode& self = Node();
        f->SetLocalPosition(
            self.InverseTransformPoint(self.Position() + platform::Vec3(0, lift * raise_, 0)));
    }
    if (platform::SceneNode* s = shadow_.Get()) {
        s->SetLocalPosition(shadowPosition_ + shadowAway_ * (shadowShift * raise_));
        s->SetLocalScale(shadowScale_ * (1 + (shadowScale - 1) * raise_));
    }
    if (SightFade* fade = Node().GetComponent<SightFade>()) fade->SetRestAlpha(1 + (alpha - 1) * raise_);
}
