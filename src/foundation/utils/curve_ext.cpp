/*
 * Treats a curve as a function from time to value and works it backwards, either by building the
 * swapped curve key by key or by searching for a single time.
 */
#include "foundation/utils/curve_ext.h"

#include <cmath>

namespace ExtensionMethods {

platform::Curve ReverseCurve(const platform::Curve& c) {
    platform::Curve r;
    for (const platform::Keyframe& k : c.keys()) {
        // A key at time 2 with value 10 and slope 4 becomes one at time 10 with value 2 and slope
        // 0.25.
        platform::Keyframe n{k.value, k.time, 0, 0};
        // A falling curve's keys arrive in reverse time order, so in and out swap sides.
        if (k.inTangent < 0) {
            n.inTangent = 1 / k.outTangent;
            n.outTangent = 1 / k.inTangent;
        } else {
            n.inTangent = 1 / k.inTangent;
            n.outTangent = 1 / k.outTangent;
        }
        r.AddKey(n);
    }
    return r;
}

float TimeFromValue(const platform::Curve& c, float value, float precision) {
    const auto& keys = c.keys();
    float lo = keys.front().time;
    float hi = keys.back().time;
    float t = (lo + hi) * 0.5f;
    float d = c.Evaluate(t);
    // On a falling curve the sign flips the comparison, so the half holding the value is kept
    // either way.
    const float s = keys.back().value - keys.front().value < 0 ? -1.0f : 1.0f;
    // A span of 1 needs 20 halvings for the default precision; the cap ends the loop where floats
    // are too coarse to reach it.
    for (int i = 0; i < 1000 && std::fabs(lo - hi) > precision; ++i) {
        if (s * (d - value) > 0)
            hi = t;
        else
            lo = t;
        t = (hi + lo) * 0.5f;
        d = c.Evaluate(t);
    }
    return t;
}

}  // namespace ExtensionMethods
