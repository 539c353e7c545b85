// An authored tunable number, asked with GetValue(progress); the kinds derive from it.
#pragma once

#include "foundation/params/config_base.h"

/// Nearest integer, a value exactly halfway going to the even one (2.5 -> 2, -2.5 -> -2).
/// Saturates at the int range; NaN gives 0.
int RoundHalfToEven(float value);

class ParamBase : public ConfigBase {
public:
    /// 0 for the base; each kind gives its own number. The progress is a level index or 0.
    virtual float GetValue(float progress = 0) const;
    /// GetValue of the object's own kind, rounded half to even.
    virtual int GetValueInt(float progress = 0) const;
    /// GetValue of the object's own kind.
    virtual float GetAverage(float progress = 0) const;

protected:
    ParamBase() = default;

    /// Fraction of the way from p1 to p2 at which p lies.
    static float GetT(float p1, float p2, float p) { return 1 - (p2 - p) / (p2 - p1); }
    static float GetV(float v1, float v2, float t) { return v1 + (v2 - v1) * t; }
};
