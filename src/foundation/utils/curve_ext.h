// Curve helpers: inverting a monotonic curve, and solving one for the time of a value.
#pragma once

#include "platform/tween/curve.h"

namespace ExtensionMethods {

/// The inverse of a monotonic curve: each key's value becomes its time and the slopes are
/// inverted (a zero tangent becomes an infinite one). Keys of equal value collapse onto the
/// first of them.
platform::Curve ReverseCurve(const platform::Curve& c);

/// The time at which a monotonic curve reaches `value`, by bisection between its first and
/// last key, at most 1000 halvings. A value beyond the curve's range gives the end time on
/// that side. The curve must have at least one key.
float TimeFromValue(const platform::Curve& c, float value, float precision = 1e-6f);

}  // namespace ExtensionMethods
