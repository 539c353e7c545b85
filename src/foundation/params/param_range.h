// A tunable number drawn anew between two bounds at every call.
#pragma once

#include "foundation/params/param_base.h"
#include "platform/core/math.h"

class ParamRange : public ParamBase {
public:
    /// x the lower bound, y the upper; bounds in the other order go to the draw as they are.
    platform::Vec2 value{0, 0};

    float GetValue(float progress = 0) const override;
    int GetValueInt(float progress = 0) const override;
    /// The middle of the range, whatever the progress.
    float GetAverage(float progress = 0) const override;
};
