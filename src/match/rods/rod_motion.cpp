// Rod: behaviour and movement — shift, raise and lower, pattern motion, lean, ball tracking.
#include <cmath>

#include "config/configs_manager.h"
#include "config/levels_config.h"
#include "config/rod_configuration.h"
#include "foundation/params/param_base.h"
#include "foundation/progress/player_progress.h"
#include "foundation/singleton/singleton.h"
#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/man.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scene_node.h"

namespace {

/// An x angle read back in [0, 360) as a signed angle in (−180, 180], so that a turn tween
/// from an opponent rod's 270 to −50 takes the short way.
float SignedAngle(float degrees) {
    // For example, 310 becomes -50 while exactly 180 stays 180; one subtraction is enough because
    // the angle is read back within a single turn.
    return degrees > 180 ? degrees - 360 : degrees;
}

}  // namespace

// Records a tween so that StopAniamtion can cancel it; a turn is also remembered alone, which lets
// Up replace it without cutting a slide. The repeating pattern tween is not recorded here but kept
// in movementAnimationId.
void Rod::OnAnimation(platform::TweenId id, const char* /*name*/, bool rotation) {
    animationIds.push_back(id);
    if (rotation) rotationAnimationId = id;
}

// Cancels the recorded tweens, so transiting is cleared by hand along with the slide that set it.
// The pattern tween goes on running; Stop cancels that one as well.
void Rod::StopAniamtion() {
    transiting = false;
    platform::TweenEngine& tweens = Tweens();
    for (platform::TweenId id : animationIds) tweens.Cancel(id);
    animationIds.clear();
}

// Shifts men and shadows by the same x inside the rod's node, so each man's own X() offset stays
// valid.
void Rod::MoveRod(float x) {
    rodManContainer->SetLocalPosition(
        platform::Vec3(x, rodManContainer->LocalPosition().y, rodManContainer->LocalPosition().z));
    shadowsContainer->SetLocalPosition(
        platform::Vec3(x, shadowsContainer->LocalPosition().y, shadowsContainer->LocalPosition().z));
}

// Raises the rod unless a kick is in progress. Only the previous turn is cancelled, so a sideways
// slide carries on during the raise, unlike in Down.
void Rod::Up(bool withAnimation) {
    if (isKicking) return;
    if (withAnimation) {
        const float target = isPlayer ? ROD_UP_ANGLE : -ROD_UP_ANGLE;
        platform::TweenEngine& tweens = Tweens();
        tweens.Cancel(rotationAnimationId);
        // Read after the cancel, so the new turn starts where the old one stopped. An opponent rod
        // read back as 270 starts from -90.
        const float current = SignedAngle(rodManContainer->LocalEulerAngles().x);
        const platform::TweenId id =
            tweens
                .LocalEulerAngles(
                    rodManContainer, platform::Vec3(target, 0, 0), animationsConfig->upDownDuration)
                .From(platform::Vec3(current, 0, 0))
                .Owner(this)
                .Start();
        OnAnimation(id, "up", true);
    } else {
        rodManContainer->SetLocalEulerAngles(platform::Vec3(isPlayer ? 90.0f : -90.0f, 0, 0));
    }
    // The posture flag changes as soon as the turn starts, not when it ends.
    SetIsUp(true);
}

// Lowers the rod unless a kick is in progress. The animated form cancels every recorded tween,
// including a slide begun by SetPosition, so start such a slide after this call.
void Rod::Down(bool withAnimation) {
    if (isKicking) return;
    if (withAnimation) {
        StopAniamtion();
        // Every turning tween was just cancelled, so the angle now is the one the tween starts from.
        const float current = SignedAngle(rodManContainer->LocalEulerAngles().x);
        const platform::TweenId id =
            Tweens()
                .LocalEulerAngles(rodManContainer, platform::Vec3(0), animationsConfig->upDownDuration)
                .From(platform::Vec3(current, 0, 0))
                .Owner(this)
                .Start();
        OnAnimation(id, "down", true);
    } else {
        rodManContainer->SetLocalEulerAngles(platform::Vec3(0));
    }
    SetIsUp(false);
}

// Places the rod for its level: without a pattern it gets a fixed position and posture, with one
// it gets an endless sideways motion.
void Rod::SetBehaviour() {
    const float M = rodMovementWidth;
    const RodPattern* pattern = behaviourConfig->pattern.get();
    if (!pattern) {
        // A startPosition of 0 is the +x end and 1 the -x end: with M = 0.4, 0.25 gives 0.2 - 0.1
        // = 0.1.
        MoveRod(M * 0.5f - M * behaviourConfig->startPosition);
        if (behaviourConfig->isUp)
            Up(false);
        else
            Down(false);
        return;
    }
    if (!GetScene().isPlaying) return;

    // Here the scale runs the other way, curve value 0 being the -x end: with M = 0.4, 0.25 gives
    // -0.1.
    MoveRod(-M * 0.5f + pattern->curve.Evaluate(0) * M);
    // Seeds the speed calculation, so the first update does not read the placement above as a fast
    // move.
    lastPosition = rodManContainer->LocalPosition().x;
    // The cycle grows with the width and shrinks with the speed factor: 2 s per unit over 0.5
    // units at factor 1.25 lasts 0.8 s.
    const float cycle = pattern->durationPerLength * M / rodSpeedFactor();
    if (!(std::isfinite(cycle) && cycle > 0)) {
        // A speed factor at or below 0 beyond the checked levels: no cycle to play.
        platform::Log::Warning("rod ",
                               Node().Name(),
                               ": pattern ",
                               pattern->name,
                               " has a cycle of ",
                               cycle,
                               " s, so the rod stays at the pattern's start");
        return;
    }
    // The tween spans the same -M/2 to M/2 as the placement above, with the curve as its easing,
    // so it starts where the rod already stands. The random delay keeps rods with equal cycles out
    // of step. It moves only the men; the update callback brings the shadows along.
    movementAnimationId = Tweens()
                              .LocalX(rodManContainer, M * 0.5f, cycle)
                              .From(-M * 0.5f)
                              .Ease(pattern->curve)
                              .OnUpdate([this](float x) { OnBehaviourAnimationUpdate(x); })
                              .Delay(platform::Random::Range(0.0f, 0.2f))
                              .Repeat()
                              .Owner(this)
                              .Start();
}

// Looks up the side's own factor at the current level. SetBehaviour divides by it, so a larger
// value means a faster rod.
float Rod::rodSpeedFactor() const {
    const LevelsConfig* levels = ConfigsManager::LevelsConfig();
    const ParamBase* factor =
        isPlayer ? levels->playerRodSpeedFactor.get() : levels->opponentRodSpeedFactor.get();
    return factor->GetValue(static_cast<float>(PlayerProgress::CurrentLevel()));
}

// Derives the rod's speed from its change of position since the last update and hands it to each
// man for his lean. Moving from 0.10 to 0.12 in 0.02 s gives a speed of 1.
void Rod::OnBehaviourAnimationUpdate(float /*delta*/) {
    const float x = rodManContainer->LocalPosition().x;
    const float dt = GetScene().GetTime().deltaTime();
    // A frame without game time has no speed; the lean settles instead of dividing by 0.
    const float speed = dt > 0 ? (x - lastPosition) / dt : 0.0f;
    lastPosition = x;
    for (Man* man : men) man->SetSpeed(speed);
    UpdateShadowPosition(x);
}

void Rod::ResetMenAnimation() {
    for (Man* man : men) man->SetSpeed(0);
    UpdateShadowPosition(0);
}

// Both cancels are needed, because the pattern tween is not in the list that StopAniamtion clears.
// The men are then set upright, as no further update would do it.
void Rod::Stop() {
    StopAniamtion();
    Tweens().Cancel(movementAnimationId);
    ResetMenAnimation();
}

// Slides the rod so that the man nearest the ball lines up with it. The call with preAnimation set
// must come first: it prepares the slide that the later calls advance.
void Rod::TrackBall(Ball* target, bool preAnimation) {
    const float a = target->X();
    if (target->Direction() != 0) target->Stop();
    const float b = rodManContainer->LocalPosition().x;

    const int n = static_cast<int>(men.size());
    int i = 0;
    // Walks along the men while the next one is nearer, which relies on their being ordered by X.
    // With men at -0.3, 0 and 0.3 and the ball at 0.2, it stops at the third; on a tie the earlier
    // man stays.
    while (i + 1 < n && std::fabs(men[static_cast<size_t>(i + 1)]->X() - a) <
                            std::fabs(men[static_cast<size_t>(i)]->X() - a))
        ++i;
    // The container position that puts the chosen man at the ball: 0.2 - 0.3 = -0.1 in that case.
    // A rod without men goes to the ball's own x.
    const float targetX = n > 0 ? a - men[static_cast<size_t>(i)]->X() : a;

    const float transition = animationsConfig->transitionDuration;
    if (preAnimation) {
        StopAniamtion();
        SetIsAiming(true);
        startX = b;
        timeLeft = transition;
        if (isKicking || isUp()) {
            // The cancel above may have cut a raise short, so a rod marked as up but still below
            // 30 degrees is raised again.
            if (rodManContainer->LocalEulerAngles().x < 30) Up(true);
        } else {
            Up(true);
        }
        return;
    }

    // Unscaled time keeps the slide at its normal pace when game time is slowed.
    timeLeft -= GetScene().GetTime().unscaledDeltaTime;
    // Once the slide is over the rod follows its target directly. A gap above a tenth of the table
    // width, as when another man becomes the nearest, starts a new slide instead of a jump.
    if (timeLeft <= 0 && std::fabs(b - targetX) > tableWidth / 10) {
        timeLeft = transition;
        startX = b;
    }
    // Linear blend: from 0 to 0.2 with half the time left gives 0.1. Testing timeLeft first also
    // avoids dividing by a transition of 0.
    const float x = timeLeft > 0 ? startX + (targetX - startX) * (1 - timeLeft / transition) : targetX;
    MoveRod(x);
}

// The immediate form moves the rod's own node, while the animated form slides the men container
// inside it.
void Rod::SetPosition(float x, bool animating) {
    if (!animating) {
        platform::SceneNode& self = Node();
        self.SetLocalPosition(platform::Vec3(x, self.LocalPosition().y, self.LocalPosition().z));
        return;
    }
    // Must come before transiting is set, since it clears that flag.
    StopAniamtion();
    transiting = true;
    const platform::TweenId id = Tweens()
                                     .LocalX(rodManContainer, x, animationsConfig->transitionDuration)
                                     .Ease(platform::Easing::OutCirc)
                                     .Unscaled()
                                     .OnUpdate([this](float v) { UpdateShadowPosition(v); })
                                     .OnComplete([this] { transiting = false; })
                                     .Owner(this)
                                     .Start();
    OnAnimation(id);
}
