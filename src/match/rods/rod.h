// One rod of the table: builds its bar, men, handle, plugs, shadows and separators, moves and
// turns its men, and receives, juggles, passes and kicks the ball.
//
// Contents: constants; fields (test switches, appearance, geometry, motion, ball handling);
// construction and appearance; behaviour and movement; ball handling.
//
// Axes: the rod's node sits at x = 0 of the table, unturned and unscaled, so an x inside the
// rod is an x of the table. The man container's local x is the rod's shift, its turn about x
// the men's turn (0 down; a player rod raises with positive angles, an opponent rod negative).
//
// The seam with match/table: the table lays out and owns its rods and hands each its ball; a
// rod moves its own men and strikes that ball. Ball and Man are all a rod knows of the table.
#pragma once

#include <functional>
#include <vector>

#include "config/rod_configuration.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/tween/tween_engine.h"

class Ball;
class Man;
namespace platform {
class SceneNode;
}  // namespace platform
struct RodAnimationConfiguration;
struct RodAppearanceSettings;
struct RodBehaviourConfiguration;
struct TableConfiguration;

class Rod : public platform::Component {
public:
    /// Length of the bar model at scale 1.
    static constexpr float DEFAULT_ROD_WIDTH = 1.88f;
    /// Width of one man, taken off the rod's travel.
    static constexpr float MAN_WIDTH = kManWidth;
    /// Extra spread of the two plugs beyond the table width.
    static constexpr float PLUG_OFFSET = 0.0017f;
    /// Extra spread of the handle beyond the bar length.
    static constexpr float HANDLE_OFFSET = 0.1f;
    /// Not read by any operation.
    static constexpr float ROD_MOVEMENT_FACTOR = 0.2f;
    /// Factor of the camera target's sideways motion.
    static constexpr float ROD_OBJECT_TO_MOVE_DELTA = 0.16f;
    /// Degrees of an animated raise of the men.
    static constexpr float ROD_UP_ANGLE = 50;

    /// Test switches: receive, kick or pass on the next frame.
    bool kick = false;
    bool receive = false;
    bool pass = false;
    /// Durations and curves of the rod's animations; set on the rod template, shared by all rods.
    const RodAnimationConfiguration* animationsConfig = nullptr;
    /// The rod's camera target; built with the rod, moved with the held ball.
    platform::SceneNode* objectToFollow = nullptr;
    /// The rod's men, ordered by increasing x; they live under the rod.
    std::vector<Man*> men;

    // Construction and appearance
    /// Records the side and configuration, builds the rod (unless invisible) and starts its motion.
    /// The records must outlive the rod.
    void Init(bool isPlayer,
              const RodConfiguration& config,
              const TableConfiguration& tableConfig,
              const RodBehaviourConfiguration& behaviourConfig);
    /// Builds the node tree; called once, by Init.
    void UpdateAppearance();
    /// Scales every man: (s, s, s) on a player rod, (s, s, −s) on an opponent rod.
    void SetMenScale(float scale, bool withAnimation = false);
    /// Puts the shadows under the men's shift; the argument is ignored, so it serves as a step callback.
    void UpdateShadowPosition(float x);

    /// The rod's shift: the man container's local x (0 on a bare rod).
    float X() const;
    /// The floor shadow under men[i]; nullptr on a bare rod or past the last man.
    platform::SceneNode* ShadowOf(size_t i) const;
    bool IsPlayer() const { return isPlayer; }
    /// The men are raised; a man of a raised rod reports no ball touch.
    bool isUp() const { return _isUp; }
    void SetIsUp(bool value) { _isUp = value; }

    // Behaviour and movement
    /// Shifts the men (and their shadows) at once.
    void MoveRod(float x);
    /// Raises the men: to ±50 degrees over upDownDuration, or to ±90 at once. Nothing while kicking.
    void Up(bool withAnimation = true);
    /// Lowers the men to 0, cancelling every tracked tween when animated. Nothing while kicking.
    void Down(bool withAnimation = true);
    /// Places the rod and starts its pattern motion; called once, by Init.
    void SetBehaviour();
    /// Stops the tracked tweens and the pattern motion and settles the men's lean.
    void Stop();
    /// While aiming: brings the man nearest to the ball under it; with preAnimation, starts the aim.
    void TrackBall(Ball* ball, bool preAnimation = false);
    /// Without animation moves the rod's own node; with it, slides the men there on unscaled time.
    void SetPosition(float x, bool animating = false);

    // Ball handling
    /// The rod now holds the ball: juggling starts, the separators fade in.
    void SetRodActive(Ball* ball);
    /// The rod no longer holds the ball: the separators fade out.
    void SetRodInactive();
    /// Receiving shift and turn to 90 degrees; `callback` gets −90 (right) or +90 once, past 5 degrees.
    void ReceiveBall(float deltaX, std::function<void(float)> callback = nullptr, bool right = true);
    /// Pass stroke of receptionXDelta toward +x (right) or −x, shaped by passXCurve.
    void PassBall(bool right = true);
    /// Swing from 90 degrees to upright; onKick at the first step below 15 degrees (else at the
    /// end), then onComplete at the end. A cancelled swing calls neither.
    void KickBall(std::function<void()> onKick = nullptr, std::function<void()> onComplete = nullptr);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool isAiming() const { return _isAiming; }
    void SetIsAiming(bool value) { _isAiming = value; }

    /// Sets the shared separator material's alpha.
    void UpdateSeparatorsAlpha(float value);
    /// Tracks a tween so that the next animation cancels it; a turn also becomes rotationAnimationId.
    void OnAnimation(platform::TweenId id, const char* name = "", bool rotation = false);
    /// Cancels every tracked tween (not the pattern motion nor the separator fades).
    void StopAniamtion();
    void OnBehaviourAnimationUpdate(float delta);
    void ResetMenAnimation();
    /// Zone of the ball: the highest man index whose rest position is at or below the ball's x.
    int GetCurrentManId() const;
    /// The juggling step, run every frame.
    void CheckTikTok();
    void OnBallTouch(Man* man);
    void OnPreCollide(Man* man);

    bool isActive = false;
    bool _isAiming = false;
    bool isKicking = false;
    const RodAppearanceSettings* appearance = nullptr;
    const RodConfiguration* config = nullptr;
    const RodBehaviourConfiguration* behaviourConfig = nullptr;
    const TableConfiguration* tableConfig = nullptr;
    float currentPosition = 0;
    bool isPlayer = false;
    float tableWidth = 0;
    float menScale = 0;
    /// [0] at the −x wall (mirrored), [1] at the +x wall.
    std::vector<platform::SceneNode*> plugs;
    platform::SceneNode* rod = nullptr;
    platform::SceneNode* handle = nullptr;
    /// L: the bar length.
    float rodWidth = 0;
    /// M: the full sideways travel; the shift ranges over ±M/2.
    float rodMovementWidth = 0;
    platform::SceneNode* rodManContainer = nullptr;
    platform::SceneNode* shadowsContainer = nullptr;
    platform::SceneNode* separatorsContainer = nullptr;
    std::vector<platform::TweenId> animationIds;
    platform::TweenId rotationAnimationId = platform::kNoTween;
    platform::TweenId movementAnimationId = platform::kNoTween;
    float lastPosition = 0;
    platform::Ref<Ball> ball;
    /// The man chosen to strike next; 100 and 1000 match no man.
    int nextManId = 0;
    bool transiting = false;

private:
    // The steps of UpdateAppearance, in its order.
    void CreateContainers();
    void PlaceMen();
    void AddPlugs();
    void AddRodAndHandle();
    /// The pattern's speed factor at the player's progress.
    float rodSpeedFactor() const;
    int IndexOf(const Man* man) const;
    void UpdateObjectToFollowPosition();
    platform::TweenEngine& Tweens() const;

    bool _isUp = false;
    float timeLeft = 0;
    float startX = 0;
    int currentid = 0;
    int dir = 0;
    int nextTikTok = 4;

    // The callbacks of the running kick and reception, kept here so their tweens capture only
    // the rod and a warm kick allocates nothing. A new kick or reception cancels the old tween.
    std::function<void()> kickOnKick_;
    std::function<void()> kickOnComplete_;
    bool kickKicked_ = false;
    uint32_t kickSerial_ = 0;
    std::function<void(float)> receptionCallback_;
};
