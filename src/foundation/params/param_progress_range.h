// A tunable number drawn from a range interpolated between keys placed at progress values.
#pragma once

#include <vector>

#include "foundation/params/param_base.h"
#include "platform/core/math.h"

class ParamProgressRange : public ParamBase {
public:
    struct Value {
        float progress = 0;
        /// x the lower bound, y the upper.
        platform::Vec2 value{0, 0};
    };

    /// Authored in increasing order of progress.
    std::vector<Value> values;

    /// A draw from RangeAt(progress); 0 without keys.
    float GetValue(float progress = 0) const override;
    int GetValueInt(float progress = 0) const override;

    /// The bounds a draw at this progress is taken between; (0, 0) without keys.
    platform::Vec2 RangeAt(float progress) const;
};
