/*
 * Builds and evaluates keyframed curves. AddKey keeps the keys sorted with distinct times, and
 * Evaluate depends on both for its search and its division. The ready-made shapes only choose
 * tangents.
 */
#include "platform/tween/curve.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool KeyBefore(const Keyframe& k, float time) {
    return k.time < time;
}

Curve TwoKeys(Keyframe a, Keyframe b) {
    Curve c;
    c.AddKey(a);
    c.AddKey(b);
    return c;
}

// Equal times give 0 instead of a division by zero; AddKey then drops the second key, leaving a
// constant curve.
float Slope(float t0, float v0, float t1, float v1) {
    return t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
}

}  // namespace

Curve::Curve(std::initializer_list<Keyframe> keys) {
    keys_.reserve(keys.size());
    for (const Keyframe& k : keys) AddKey(k);
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    const float m = Slope(t0, v0, t1, v1);
    return TwoKeys({t0, v0, m, m}, {t1, v1, m, m});
}

Curve Curve::EaseIn(float t0, float v0, float t1, float v1) {
    // Over 0…1 the cubic terms cancel and leave s², so 0.5 gives 0.25.
    const float m = 2 * Slope(t0, v0, t1, v1);
    return TwoKeys({t0, v0, 0, 0}, {t1, v1, m, m});
}

Curve Curve::EaseOut(float t0, float v0, float t1, float v1) {
    const float m = 2 * Slope(t0, v0, t1, v1);
    return TwoKeys({t0, v0, m, m}, {t1, v1, 0, 0});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return TwoKeys({t0, v0, 0, 0}, {t1, v1, 0, 0});
}

Curve Curve::ThereAndBack(float t0, float v0, float t1, float v1) {
    // Each half is a quadratic ease, so the whole is one parabola through the peak.
    const float mid = t0 + (t1 - t0) * 0.5f;
    // Over 0…1 with peak 1, the slope is 4 and the curve 4t(1 - t): 0.25 gives 0.75.
    const float m = 2 * Slope(t0, v0, mid, v1);
    Curve c = TwoKeys({t0, v0, m, m}, {mid, v1, 0, 0});
    c.AddKey({t1, v0, -m, -m});
    return c;
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // First key after `time`; the range checks above guarantee one before it.
    const auto right = std::upper_bound(
        keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k0 = *(right - 1);
    const Keyframe& k1 = *right;
    const float m0 = k0.outTangent;
    const float m1 = k1.inTangent;
    // Holds the left value until the next key's time, where the search moves on to the next
    // segment.
    if (std::isinf(m0) || std::isinf(m1)) return k0.value;

    // Never zero, since key times are distinct.
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // The factor `dt` turns slopes per unit of time into slopes per unit of `s`.
    return h00 * k0.value + h10 * dt * m0 + h01 * k1.value + h11 * dt * m1;
}

int Curve::AddKey(Keyframe key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time, KeyBefore);
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto index = at - keys_.begin();  // before the insert, which may move the storage
    keys_.insert(at, key);
    return static_cast<int>(index);
}

}  // namespace platform
