// The tween engine: timed changes of node transforms and plain values, stepped once a frame.
//
// Contents: TweenId; Tweener<T>, the builder a tween is configured with; TweenEngine.
//
// Rules every tween follows:
// - A tween started before the frame's tween step (e.g. in an update) takes its first step in
//   that same step; one started during the step (in a tween callback) or after it (physics,
//   late update) takes its first step in the next frame.
// - A step sets the value, then calls OnUpdate with the tweened value. The last step sets the
//   end value, calls OnUpdate, then OnComplete. A cancelled tween gets no more callbacks, and a
//   tween whose target node or owner is destroyed is dropped without any.
// - During the start delay nothing is touched, even with From: the start value is taken (from
//   From, else read from the node) on the step where the delay runs out.
// - A step that gives a tween no time (time scale 0 for a scaled tween) leaves it untouched.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_node.h"
#include "platform/tween/curve.h"
#include "platform/tween/easing.h"

namespace platform {

/// Identity of a started tween; ids start at 1 and are never reused.
using TweenId = int;
/// Stands for "no tween"; cancelling it does nothing.
constexpr TweenId kNoTween = -1;

class TweenEngine;

/// Configures one tween; the chain ends with Start(). T is the type of the tweened value
/// (float or Vec3). Meant as a temporary: a builder dropped without Start() starts nothing.
template <class T>
class Tweener {
public:
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;
    ~Tweener();

    /// Start value instead of the node's current one; applied at the first step.
    Tweener& From(T start);
    /// Eases by a curve over normalised time: value = start + (end − start) × curve(elapsed ÷ duration).
    Tweener& Ease(const Curve& curve);
    Tweener& Ease(Easing easing);
    /// Called at every step, after the value is set, with the tweened value.
    Tweener& OnUpdate(std::function<void(T)> callback);
    /// Called once, after the last step's OnUpdate. Never called for a repeating tween.
    Tweener& OnComplete(std::function<void()> callback);
    Tweener& Delay(float seconds);
    /// Repeats without end; each cycle restarts at time 0, keeping the time left over.
    Tweener& Repeat();
    /// Runs on unscaled frame time, ignoring the time scale.
    Tweener& Unscaled();
    /// The tween is dropped, without callbacks, once its owner is destroyed (at once when it
    /// is already absent).
    Tweener& Owner(Ref<Component> owner);
    /// For a plain value tween: a node whose destruction drops the tween.
    Tweener& Target(Ref<SceneNode> node);

    /// Hands the tween to the engine and returns its id.
    TweenId Start();

private:
    friend class TweenEngine;
    Tweener(TweenEngine& engine, uint32_t slot) : engine_(&engine), slot_(slot) {}

    TweenEngine* engine_;
    uint32_t slot_;
    bool started_ = false;
};

/// Runs every tween of a scene. Storage is reserved up front and slots are reused, so a
/// warm Step allocates nothing.
class TweenEngine {
public:
    explicit TweenEngine(size_t capacity = 256);
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Starting tweens. Durations are in seconds, angles in degrees.
    /// The node's local position x.
    [[nodiscard]] Tweener<float> LocalX(SceneNode* node, float to, float duration);
    /// The node's local rotation as Euler angles: the angle vector is interpolated as it is
    /// (no shortest path), and set with SetLocalEulerAngles.
    [[nodiscard]] Tweener<Vec3> LocalEulerAngles(SceneNode* node, Vec3 to, float duration);
    /// Turns the node about a local axis, from From (default 0) to `toDegrees`, relative to
    /// the rotation it has when the tween begins.
    [[nodiscard]] Tweener<float> RotateAround(SceneNode* node, Vec3 axis, float toDegrees, float duration);
    [[nodiscard]] Tweener<Vec3> LocalScale(SceneNode* node, Vec3 to, float duration);
    /// A plain value, handed to OnUpdate.
    [[nodiscard]] Tweener<float> Value(float from, float to, float duration);

    /// Stops a tween without further callbacks. False (and nothing touched) for kNoTween,
    /// unknown ids and tweens that already ended.
    bool Cancel(TweenId id);
    /// Started and not yet ended, cancelled or dropped (true during the start delay).
    bool IsRunning(TweenId id) const;
    int RunningCount() const;

    /// Advances every running tween by one frame: scaled tweens by deltaTime, unscaled ones by
    /// unscaledDeltaTime. Called by the scene once a frame, after the updates.
    void Step(float deltaTime, float unscaledDeltaTime);

private:
    template <class T>
    friend class Tweener;

    enum class Kind : uint8_t { LocalX, LocalEuler, RotateAround, LocalScale, Value };
    static constexpr int kCurveKeysPerSlot = 8;
    enum class State : uint8_t { Free, Building, Running, Ended };

    struct Tween {
        TweenId id = kNoTween;
        State state = State::Free;
        Kind kind = Kind::Value;
        bool hasFrom = false;
        bool begun = false;
        bool repeat = false;
        bool unscaled = false;
        bool watchNode = false;
        bool watchOwner = false;
        bool useCurve = false;
        Easing easing = Easing::Linear;
        float duration = 0;
        float delayLeft = 0;
        float elapsed = 0;
        Vec3 from{0};
        Vec3 to{0};
        Vec3 axis{1, 0, 0};
        Quat base{1, 0, 0, 0};
        Ref<SceneNode> node;
        Ref<Component> owner;
        Curve curve;
        std::function<void(float)> onUpdateFloat;
        std::function<void(Vec3)> onUpdateVec;
        std::function<void()> onComplete;
    };

    uint32_t Open(Kind kind, SceneNode* node, Vec3 to, float duration);
    /// The slot of a tween being configured (checked: not started yet).
    Tween& Building(uint32_t slot);
    TweenId Launch(uint32_t slot);
    void Release(uint32_t slot);
    /// The running or ended slot of an id, or nullptr.
    const Tween* Find(TweenId id) const;
    bool Lost(const Tween& t) const;
    void Begin(Tween& t);
    void Apply(Tween& t, Vec3 value);
    void Compact();

    std::deque<Tween> slots_;       // stable addresses: callbacks run from inside their slot
    std::vector<uint32_t> free_;    // slots ready for reuse
    std::vector<uint32_t> active_;  // started slots, in id order
    TweenId nextId_ = 1;
    bool stepping_ = false;
    bool needsCompact_ = false;
};

extern template class Tweener<float>;
extern template class Tweener<Vec3>;

}  // namespace platform
