/*
 * Animates node properties and plain values over time. A factory method opens a slot, the returned
 * Tweener fills it in, and Start gives it an id and adds it to the active list, which Step walks
 * once per call. Floats travel in the x of a Vec3, so one interpolation serves both value types.
 * Ended tweens are only marked and keep their place and callbacks until Compact returns their
 * slots to the free list. Compaction does not run during a step, because callbacks may cancel or
 * start tweens in the middle of it.
 */
#include "platform/tween/tween_engine.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/core/check.h"

namespace platform {

// ---- Tweener ----------------------------------------------------------------------------

template <class T>
Tweener<T>::~Tweener() {
    // A builder dropped without Start gives its slot back. After Start the slot is the engine's,
    // and releasing it here would free a running tween.
    if (!started_) engine_->Release(slot_);
}

template <class T>
Tweener<T>& Tweener<T>::From(T start) {
    auto& t = engine_->Building(slot_);
    if constexpr (std::is_same_v<T, float>)
        t.from = Vec3(start, 0, 0);
    else
        t.from = start;
    t.hasFrom = true;
    return *this;
}

// The last Ease call wins: either overload sets useCurve, which picks between the curve and the
// formula.
template <class T>
Tweener<T>& Tweener<T>::Ease(const Curve& curve) {
    auto& t = engine_->Building(slot_);
    t.curve = curve;  // a reused slot keeps its key storage
    t.useCurve = true;
    return *this;
}

template <class T>
Tweener<T>& Tweener<T>::Ease(Easing easing) {
    auto& t = engine_->Building(slot_);
    t.easing = easing;
    t.useCurve = false;
    return *this;
}

template <class T>
Tweener<T>& Tweener<T>::OnUpdate(std::function<void(T)> callback) {
    auto& t = engine_->Building(slot_);
    if constexpr (std::is_same_v<T, float>)
        t.onUpdateFloat = std::move(callback);
    else
        t.onUpdateVec = std::move(callback);
    return *this;
}

template <class T>
Tweener<T>& Tweener<T>::OnComplete(std::function<void()> callback) {
    engine_->Building(slot_).onComplete = std::move(callback);
    return *this;
}

// Counted on the tween's own clock, so Unscaled affects the delay too. The start value is read
// only after the delay has run out.
template <class T>
Tweener<T>& Tweener<T>::Delay(float seconds) {
    engine_->Building(slot_).delayLeft = seconds;
    return *this;
}

template <class T>
Tweener<T>& Tweener<T>::Repeat() {
    engine_->Building(slot_).repeat = true;
    return *this;
}

template <class T>
Tweener<T>& Tweener<T>::Unscaled() {
    engine_->Building(slot_).unscaled = true;
    return *this;
}

// The separate watch flag lets an owner that is already gone count as lost: the tween then ends at
// its first step without moving anything or calling back.
template <class T>
Tweener<T>& Tweener<T>::Owner(Ref<Component> owner) {
    auto& t = engine_->Building(slot_);
    t.owner = std::move(owner);
    t.watchOwner = true;
    return *this;
}

// Replaces the node outright. A Value tween merely ends when this node goes, while for the other
// kinds it is also the node being moved.
template <class T>
Tweener<T>& Tweener<T>::Target(Ref<SceneNode> node) {
    auto& t = engine_->Building(slot_);
    t.node = std::move(node);
    t.watchNode = true;
    return *this;
}

template <class T>
TweenId Tweener<T>::Start() {
    TABLEFOOT_ASSERT(!started_, "a tween is started once");
    started_ = true;
    return engine_->Launch(slot_);
}

// The member templates are defined in this file alone, so other files can link only against the
// types instantiated here.
template class Tweener<float>;
template class Tweener<Vec3>;

// ---- TweenEngine ------------------------------------------------------------------------

TweenEngine::TweenEngine(size_t capacity) : slots_(capacity) {
    // Easing curves are copied into the slots; room for a few keys keeps that copy free of
    // allocation whichever curve a slot held before.
    for (Tween& t : slots_) t.curve.Reserve(kCurveKeysPerSlot);
    // Room for each slot in both lists, so starting and releasing tweens needs no list allocation
    // until the slots run out.
    free_.reserve(capacity);
    active_.reserve(capacity);
    // Hand out low slots first.
    for (size_t i = capacity; i-- > 0;) free_.push_back(static_cast<uint32_t>(i));
}

Tweener<float> TweenEngine::LocalX(SceneNode* node, float to, float duration) {
    return Tweener<float>(*this, Open(Kind::LocalX, node, Vec3(to, 0, 0), duration));
}

Tweener<Vec3> TweenEngine::LocalEulerAngles(SceneNode* node, Vec3 to, float duration) {
    return Tweener<Vec3>(*this, Open(Kind::LocalEuler, node, to, duration));
}

Tweener<float> TweenEngine::RotateAround(SceneNode* node, Vec3 axis, float toDegrees, float duration) {
    const uint32_t slot = Open(Kind::RotateAround, node, Vec3(toDegrees, 0, 0), duration);
    Tween& t = slots_[slot];
    const float length = glm::length(axis);
    // Normalised because angleAxis expects a unit axis: (0, 0, 2) becomes (0, 0, 1). A zero axis
    // would divide by zero, so it falls back to x.
    t.axis = length > 0 ? axis / length : Vec3(1, 0, 0);
    t.hasFrom = true;  // the turn starts at 0 degrees unless told otherwise
    return Tweener<float>(*this, slot);
}

Tweener<Vec3> TweenEngine::LocalScale(SceneNode* node, Vec3 to, float duration) {
    return Tweener<Vec3>(*this, Open(Kind::LocalScale, node, to, duration));
}

Tweener<float> TweenEngine::Value(float from, float to, float duration) {
    const uint32_t slot = Open(Kind::Value, nullptr, Vec3(to, 0, 0), duration);
    Tween& t = slots_[slot];
    t.from = Vec3(from, 0, 0);
    t.hasFrom = true;
    // There is no node here, and watching the null reference would end the tween at its first
    // step.
    t.watchNode = false;
    return Tweener<float>(*this, slot);
}

// Returns a reset slot in the Building state, which is in neither list until Launch or Release.
// Step holds a reference to its slot across callbacks that may open tweens, so slots_ must keep
// its elements in place when it grows.
uint32_t TweenEngine::Open(Kind kind, SceneNode* node, Vec3 to, float duration) {
    // Outside a step no callback runs, so ended slots can be reclaimed before growing.
    if (free_.empty() && needsCompact_ && !stepping_) Compact();
    if (free_.empty()) {
        slots_.emplace_back().curve.Reserve(kCurveKeysPerSlot);
        free_.reserve(slots_.size());
        active_.reserve(slots_.size());
        free_.push_back(static_cast<uint32_t>(slots_.size() - 1));
    }
    const uint32_t slot = free_.back();
    free_.pop_back();

    // Field by field rather than `t = Tween{}`, so the curve keeps its storage.
    Tween& t = slots_[slot];
    t.id = kNoTween;
    t.state = State::Building;
    t.kind = kind;
    t.hasFrom = false;
    t.begun = false;
    t.repeat = false;
    t.unscaled = false;
    t.watchNode = true;
    t.watchOwner = false;
    t.useCurve = false;
    t.easing = Easing::Linear;
    t.duration = duration;
    t.delayLeft = 0;
    t.elapsed = 0;
    t.from = Vec3(0);
    t.to = to;
    t.axis = Vec3(1, 0, 0);
    t.base = Quat(1, 0, 0, 0);
    t.node = Ref<SceneNode>(node);
    t.owner.Reset();
    return slot;
}

TweenEngine::Tween& TweenEngine::Building(uint32_t slot) {
    // Once started, the slot belongs to the engine and may already hold another tween.
    TABLEFOOT_ASSERT(slot < slots_.size() && slots_[slot].state == State::Building,
                     "a tween is configured before it starts");
    return slots_[slot];
}

// Ids are not reused though slots are, so an old id cannot reach a newer tween that has taken over
// its slot.
TweenId TweenEngine::Launch(uint32_t slot) {
    Tween& t = slots_[slot];
    t.id = nextId_++;
    t.state = State::Running;
    active_.push_back(slot);  // ids grow, so active_ stays sorted by id
    return t.id;
}

// Drops callbacks and references now, so that what they hold does not linger until the slot is
// reused. The slot must already be out of active_, or be on its way out in Compact.
void TweenEngine::Release(uint32_t slot) {
    Tween& t = slots_[slot];
    t.state = State::Free;
    t.onUpdateFloat = nullptr;
    t.onUpdateVec = nullptr;
    t.onComplete = nullptr;
    t.node.Reset();
    t.owner.Reset();
    free_.push_back(slot);
}

// Binary search by id over active_, so that list must stay sorted. Ended tweens are still found
// until the compaction, which is why callers check the state as well.
const TweenEngine::Tween* TweenEngine::Find(TweenId id) const {
    if (id <= 0) return nullptr;
    const auto it = std::lower_bound(
        active_.begin(), active_.end(), id, [this](uint32_t slot, TweenId v) { return slots_[slot].id < v; });
    if (it == active_.end() || slots_[*it].id != id) return nullptr;
    return &slots_[*it];
}

bool TweenEngine::Cancel(TweenId id) {
    auto* t = const_cast<Tween*>(Find(id));
    if (!t || t->state != State::Running) return false;
    // Callbacks stay in place until the compaction: this one may be running right now.
    t->state = State::Ended;
    needsCompact_ = true;
    return true;
}

bool TweenEngine::IsRunning(TweenId id) const {
    const Tween* t = Find(id);
    return t && t->state == State::Running;
}

// Counts rather than taking the list's size, because active_ may still hold ended tweens.
int TweenEngine::RunningCount() const {
    int n = 0;
    for (uint32_t slot : active_) n += slots_[slot].state == State::Running ? 1 : 0;
    return n;
}

bool TweenEngine::Lost(const Tween& t) const {
    return (t.watchNode && !t.node) || (t.watchOwner && !t.owner);
}

// Runs once, at the first step that moves the tween, so changes made to the node during a delay
// are taken into account. The caller has already made sure that a watched node is alive.
void TweenEngine::Begin(Tween& t) {
    t.begun = true;
    SceneNode* node = t.node.Get();
    switch (t.kind) {
        case Kind::LocalX:
            if (!t.hasFrom) t.from = Vec3(node->LocalPosition().x, 0, 0);
            break;
        case Kind::LocalEuler:
            if (!t.hasFrom) t.from = node->LocalEulerAngles();
            break;
        case Kind::RotateAround:
            t.base = node->LocalRotation();
            break;
        case Kind::LocalScale:
            if (!t.hasFrom) t.from = node->LocalScale();
            break;
        case Kind::Value:
            break;
    }
}

void TweenEngine::Apply(Tween& t, Vec3 value) {
    SceneNode* node = t.node.Get();
    switch (t.kind) {
        case Kind::LocalX: {
            // The position is read afresh at each step, so other code can move y and z while x is
            // animated.
            Vec3 p = node->LocalPosition();
            p.x = value.x;
            node->SetLocalPosition(p);
            break;
        }
        case Kind::LocalEuler:
            node->SetLocalEulerAngles(value);
            break;
        case Kind::RotateAround:
            // Each step turns from the rotation stored by Begin, not from the last step's result,
            // so rounding does not build up. Multiplying on the right makes the axis one of the
            // node's own at that start.
            node->SetLocalRotation(t.base * glm::angleAxis(value.x * math::kDegToRad, t.axis));
            break;
        case Kind::LocalScale:
            node->SetLocalScale(value);
            break;
        case Kind::Value:
            break;
    }
}

void TweenEngine::Step(float deltaTime, float unscaledDeltaTime) {
    TABLEFOOT_ASSERT(!stepping_, "Step is not reentrant");
    stepping_ = true;
    // Tweens started by this step's callbacks land past `count` and wait for the next step.
    const size_t count = active_.size();
    // Goes by index because a callback that starts a tween may reallocate active_.
    for (size_t i = 0; i < count; ++i) {
        Tween& t = slots_[active_[i]];
        if (t.state != State::Running) continue;
        if (Lost(t)) {
            t.state = State::Ended;
            needsCompact_ = true;
            continue;
        }
        float dt = t.unscaled ? unscaledDeltaTime : deltaTime;
        if (!(dt > 0)) continue;  // paused game time: nothing moves, nothing is called
        if (t.delayLeft > 0) {
            // With 0.1 s of delay left and a step of 0.25 s, delayLeft becomes -0.15 and the tween
            // starts with 0.15 s elapsed.
            t.delayLeft -= dt;
            if (t.delayLeft > 0) continue;
            dt = -t.delayLeft;  // the delay's overshoot counts as tween time
            t.delayLeft = 0;
        }
        if (!t.begun) Begin(t);

        t.elapsed += dt;
        bool last = false;
        float progress = 1;
        // Without a duration, progress stays 1: the tween jumps to its end and completes in this
        // step, or with Repeat applies the end value at each step. This test also keeps the
        // divisions below from dividing by zero.
        if (t.duration <= 0) {
            last = !t.repeat;
        } else if (t.elapsed >= t.duration) {
            if (t.repeat) {
                // Keeps the remainder, so the rhythm does not drift: a duration of 2 with 4.5
                // elapsed continues at 0.5, progress 0.25. A repeating tween never sets last, so
                // onComplete is not called.
                t.elapsed = std::fmod(t.elapsed, t.duration);
                progress = t.elapsed / t.duration;
            } else {
                last = true;
            }
        } else {
            progress = t.elapsed / t.duration;
        }
        // The result is not clamped, so a curve may overshoot. It need not end at 1 either: one
        // that returns to 0 leaves the tween at its start value.
        const float k = t.useCurve ? t.curve.Evaluate(progress) : ApplyEasing(t.easing, progress);
        // An easing that ends at 1 lands on the end value exactly, free of rounding.
        const Vec3 value = last && k == 1 ? t.to : t.from + (t.to - t.from) * k;

        TABLEFOOT_ASSERT((!t.watchOwner || t.owner) && (!t.watchNode || t.node),
                         "a tween runs only while its owner and its node live");
        // Applied before the callbacks, so they see the node already at its new value.
        Apply(t, value);
        if (t.onUpdateFloat) t.onUpdateFloat(value.x);
        if (t.onUpdateVec) t.onUpdateVec(value);

        if (t.state != State::Running) continue;  // cancelled by its own callback
        // Checked again because the update callbacks may have destroyed the node or the owner;
        // onComplete is then skipped. The state changes first, so inside onComplete the tween no
        // longer counts as running and Cancel returns false.
        if (Lost(t) || last) {
            t.state = State::Ended;
            needsCompact_ = true;
            if (last && !Lost(t) && t.onComplete) t.onComplete();
        }
    }
    stepping_ = false;
    if (needsCompact_) Compact();
}

// Packs the running slots to the front in their old order, which keeps the ids sorted for Find.
// With slots 3, 7, 4 and 7 ended, active_ becomes 3, 4 and 7 goes to the free list.
void TweenEngine::Compact() {
    size_t kept = 0;
    for (uint32_t slot : active_) {
        if (slots_[slot].state == State::Running)
            active_[kept++] = slot;
        else
            Release(slot);
    }
    active_.resize(kept);
    needsCompact_ = false;
}

}  // namespace platform
