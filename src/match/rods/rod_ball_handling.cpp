// Rod: ball handling — reception, holding, the tik-tok juggle, pass, kick and the camera target.
#include <algorithm>
#include <memory>

#include "config/rod_configuration.h"
#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/man.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scene_node.h"

namespace {

/// nextManId after a strike or an end bounce that chose nobody; matches no man.
constexpr int kNoManChosen = 1000;
/// nextManId of a rod that has just become active; matches no man.
constexpr int kNoManYet = 100;
constexpr float kFadeDuration = 0.1f;

}  // namespace

// The ball is stored before GetCurrentManId, which reads it without a check. With a nextManId that
// matches nobody, CheckTikTok keeps the men raised until an end bounce chooses one; clearing
// isKicking lets that juggling run again after a kick.
void Rod::SetRodActive(Ball* held) {
    isActive = true;
    ball = held;
    nextTikTok = 4;
    nextManId = kNoManYet;
    currentid = GetCurrentManId();
    isKicking = false;
    separatorsContainer->SetActive(true);
    Tweens()
        .Value(0, 1, kFadeDuration)
        .OnUpdate([this](float v) { UpdateSeparatorsAlpha(v); })
        .Owner(this)
        .Start();
}

void Rod::SetRodInactive() {
    isActive = false;
    SetIsAiming(false);
    Tweens()
        .Value(1, 0, kFadeDuration)
        .OnUpdate([this](float v) { UpdateSeparatorsAlpha(v); })
        .OnComplete([this] { separatorsContainer->SetActive(false); })
        .Owner(this)
        .Start();
}

void Rod::ReceiveBall(float deltaX, std::function<void(float)> callback, bool right) {
    // Cancels the earlier slide and turn before receptionCallback_ is replaced, so an old turn
    // cannot fire the new callback.
    StopAniamtion();
    const RodAnimationConfiguration& anim = *animationsConfig;
    const float x0 = rodManContainer->LocalPosition().x;
    const platform::TweenId shift = Tweens()
                                        .LocalX(rodManContainer, x0 + deltaX, anim.receptionDuration)
                                        .From(x0)
                                        .Ease(anim.receptionXCurve)
                                        .OnUpdate([this](float v) { UpdateShadowPosition(v); })
                                        .Owner(this)
                                        .Start();
    OnAnimation(shift, "receive x");

    const float angle = right ? -90.0f : 90.0f;
    receptionCallback_ = std::move(callback);
    const platform::TweenId turn =
        Tweens()
            .LocalEulerAngles(rodManContainer, platform::Vec3(90, 0, 0), anim.receptionDuration)
            .From(platform::Vec3(0))
            .Ease(anim.receptionAngleCurve)
            .OnUpdate([this, angle](platform::Vec3 v) {
                if (v.x > kReceptionCallbackDegrees && receptionCallback_) {
                    // Moved out and cleared before the call: it fires once, and the callback may
                    // start another reception that stores its own.
                    auto fn = std::move(receptionCallback_);
                    receptionCallback_ = nullptr;
                    fn(angle);
                }
            })
            .Owner(this)
            .Start();
    OnAnimation(turn, "receive angle", true);
    // Set at the start of the turn, not at its end, so the touch handlers already ignore the men
    // while they rise.
    SetIsUp(true);
}

// Slides the men from their present shift and leaves their turn state alone. With receptionXDelta
// 0.05 and a shift of 0.1, a pass to the right ends at 0.15 and one to the left at 0.05.
void Rod::PassBall(bool right) {
    StopAniamtion();
    const RodAnimationConfiguration& anim = *animationsConfig;
    const float x0 = rodManContainer->LocalPosition().x;
    const float delta = right ? anim.receptionXDelta : -anim.receptionXDelta;
    const platform::TweenId id = Tweens()
                                     .LocalX(rodManContainer, x0 + delta, anim.passDuration)
                                     .From(x0)
                                     .Ease(anim.passXCurve)
                                     .OnUpdate([this](float v) { UpdateShadowPosition(v); })
                                     .Owner(this)
                                     .Start();
    OnAnimation(id, "pass");
}

void Rod::KickBall(std::function<void()> onKick, std::function<void()> onComplete) {
    isKicking = true;
    StopAniamtion();
    kickOnKick_ = std::move(onKick);
    kickOnComplete_ = std::move(onComplete);
    kickKicked_ = false;
    const uint32_t serial = ++kickSerial_;  // a callback may start the next kick
    const platform::TweenId id =
        Tweens()
            .LocalEulerAngles(rodManContainer, platform::Vec3(0), animationsConfig->kickDuration)
            .From(platform::Vec3(90, 0, 0))
            .Ease(animationsConfig->kickCurve)
            .OnUpdate([this, serial](platform::Vec3 v) {
                // A swing without onKick returns here at every step and so leaves the ball
                // reference in place.
                if (serial != kickSerial_ || !kickOnKick_ || v.x >= 15) return;
                auto fn = std::move(kickOnKick_);
                kickOnKick_ = nullptr;
                fn();
                // Dropped after the callback, so the rod still holds the ball while onKick runs;
                // from then on CheckTikTok and the camera target have none to follow.
                ball.Reset();
                if (serial == kickSerial_) kickKicked_ = true;
            })
            .OnComplete([this, serial] {
                // Fires the kick for a swing that ended without a step below 15 degrees, so onKick
                // still comes before onComplete.
                if (serial == kickSerial_ && !kickKicked_ && kickOnKick_) {
                    auto fn = std::move(kickOnKick_);
                    kickOnKick_ = nullptr;
                    fn();
                }
                // The kick callback may have torn the rod down; a destroyed rod completes
                // nothing.
                if (!IsAlive() || serial != kickSerial_) return;
                if (kickOnComplete_) {
                    auto fn = std::move(kickOnComplete_);
                    kickOnComplete_ = nullptr;
                    fn();
                }
            })
            .Owner(this)
            .Start();
    OnAnimation(id, "kick", true);
    SetIsUp(false);
}

// Needs a ball. With men at -0.3, -0.1, 0.1 and 0.3, a ball at 0 gives 1, one at -0.4 gives -1 and
// one at 0.4 gives 3. A ball exactly at a man's x counts as his zone.
int Rod::GetCurrentManId() const {
    const float x = ball->X();
    const int n = static_cast<int>(men.size());
    for (int k = 0; k < n; ++k)
        if (x < men[static_cast<size_t>(k)]->X()) return k - 1;
    return n - 1;
}

int Rod::IndexOf(const Man* man) const {
    const auto it = std::find(men.begin(), men.end(), man);
    return it == men.end() ? -1 : static_cast<int>(it - men.begin());
}

// Keeps the men raised so the ball can roll beneath them, and lowers them when the chosen man is
// the next one in its way. OnPreCollide and OnBallTouch then finish the strike.
void Rod::CheckTikTok() {
    if (!isActive || isAiming() || isKicking) return;
    // Read only now: a rod that never held the ball has none to read.
    if (!ball) return;
    const int D = ball->Direction();
    const int c = GetCurrentManId();
    const int n = static_cast<int>(men.size());

    // The ball has turned back inward outside the first or last man. The test needs the direction
    // of the earlier frame, so dir is updated only below; that also makes each turn count once.
    const bool endBounce = D != dir && ((D == 1 && c == -1) || (D == -1 && c == n - 1));
    if (endBounce) {
        bool chose = false;
        if (n >= 2) {
            const int t = nextTikTok;
            nextTikTok = t - 1;
            // Counting from 4, five end bounces bring the counter to -1 and the sixth chooses a
            // man. A rod with fewer than two men never chooses.
            if (t < 0) {
                nextManId = platform::Random::Range(0, n);
                nextTikTok = platform::Random::Range(3, 8);
                chose = true;
            }
        }
        if (!chose) nextManId = kNoManChosen;
    }

    if (currentid != c || dir != D) {
        dir = D;
        currentid = c;
    }

    // The man the ball is heading for: in zone 1 that is man 2 when moving toward +x and man 1
    // when moving toward -x. Past the last man it becomes n or -1, which matches nobody.
    const int m = D > 0 ? c + 1 : c;
    if (isUp()) {
        if (nextManId == m) {
            platform::Log::Line("down");
            Down(true);
        }
        return;
    }
    if (nextManId != m) Up(true);
}

void Rod::OnBallTouch(Man* man) {
    if (man->rod != this || !ball || !isActive || isAiming() || isUp()) return;
    if (IndexOf(man) != nextManId || isKicking) return;
    ball->OnKick(static_cast<float>(ball->Direction() * -90), -1);
    // Forgetting the man limits him to one strike, and CheckTikTok then finds no match and raises
    // the men again.
    nextManId = kNoManChosen;
}

void Rod::OnPreCollide(Man* man) {
    if (man->rod != this || !ball || isKicking || !isActive || isAiming() || isUp()) return;
    // The chosen man moves against the ball's travel to meet it: a ball rolling toward -x gets a
    // pass toward +x.
    if (IndexOf(man) == nextManId) PassBall(ball->Direction() < 0);
}

void Rod::UpdateObjectToFollowPosition() {
    if (!objectToFollow || !ball) return;
    const float width = config->width;
    // A rod whose men share one point has no span to scale by; its target stays centred.
    const float x = width != 0 ? ball->X() / width * ROD_OBJECT_TO_MOVE_DELTA : 0.0f;
    const platform::Vec3 p = objectToFollow->LocalPosition();
    objectToFollow->SetLocalPosition(platform::Vec3(x, p.y, p.z));
}

void Rod::Update() {
    // Each switch is cleared after use, so it acts for one frame. They run before CheckTikTok,
    // which therefore already sees isKicking from a kick started here and stays out of its swing.
    if (receive) {
        ReceiveBall(animationsConfig->receptionXDelta, nullptr, true);
        receive = false;
    }
    if (kick) {
        KickBall();
        kick = false;
    }
    if (pass) {
        PassBall(true);
        pass = false;
    }
    CheckTikTok();
    UpdateObjectToFollowPosition();
}
