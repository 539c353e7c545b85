/*
 * Holds the rounding shared by the parameter kinds and the base answers, which go through the
 * virtual GetValue.
 */
#include "foundation/params/param_base.h"

#include <climits>
#include <cmath>

int RoundHalfToEven(float value) {
    if (std::isnan(value)) return 0;
    // In double, so that every float and the halfway test are exact.
    const double v = value;
    double r = std::floor(v);
    const double diff = v - r;
    // 3.5 has floor 3, which is odd, so it goes up to 4; -2.5 has floor -3, also odd, and goes up
    // to -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
    // Limited before the cast, because converting an out-of-range double to int is undefined;
    // infinities end here too.
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(r);
}

float ParamBase::GetValue(float /*progress*/) const {
    return 0;
}

int ParamBase::GetValueInt(float progress) const {
    return RoundHalfToEven(GetValue(progress));
}

float ParamBase::GetAverage(float progress) const {
    return GetValue(progress);
}
