// Keyframed float curve: cubic Hermite between neighbouring keys, flat outside them.
#pragma once

#include <initializer_list>
#include <vector>

namespace platform {

/// One key of a curve. Tangents are slopes (value per unit of time); an infinite
/// tangent on either side of a segment makes that segment a step.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// Authored float curve, used as tween easing (over time 0…1) and for tunable parameters.
class Curve {
public:
    Curve() = default;
    /// Keys in any order; a key whose time is already taken is dropped, as with AddKey.
    Curve(std::initializer_list<Keyframe> keys);

    // Ready-made shapes for content and code defaults; each runs from (t0, v0) to (t1, v1).
    /// Straight line.
    static Curve Linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    /// Starts flat, ends at twice the mean slope: a quadratic ease-in.
    static Curve EaseIn(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    /// Starts at twice the mean slope, ends flat: a quadratic ease-out.
    static Curve EaseOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    /// Flat at both ends (smoothstep).
    static Curve EaseInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    /// v0 → v1 at the middle → back to v0, a parabola; a stroke that returns to where it began.
    static Curve ThereAndBack(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);

    /// Value at a time: 0 without keys, the end values outside the key range.
    float Evaluate(float time) const;

    /// Inserts a key in time order and returns its index; -1 (and no change) when a key
    /// already sits at that exact time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

    const std::vector<Keyframe>& keys() const { return keys_; }
    /// Room for this many keys, so copying a curve of up to that many into this one allocates nothing.
    void Reserve(int keyCount) { keys_.reserve(static_cast<std::vector<Keyframe>::size_type>(keyCount)); }
    /// Number of keys.
    int length() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<Keyframe> keys_;  // sorted by time, one key per time
};

}  // namespace platform
