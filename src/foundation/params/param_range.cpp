/*
 * Draws anew from the range at each GetValue; the integer form rounds one such draw, halves to
 * even.
 */
#include "foundation/params/param_range.h"

#include "platform/core/random.h"

float ParamRange::GetValue(float /*progress*/) const {
    return platform::Random::Range(value.x, value.y);
}

int ParamRange::GetValueInt(float progress) const {
    return RoundHalfToEven(GetValue(progress));
}

float ParamRange::GetAverage(float /*progress*/) const {
    return value.x + (value.y - value.x) * 0.5f;
}
