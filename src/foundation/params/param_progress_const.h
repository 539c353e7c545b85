// A tunable number interpolated between keys placed at progress values.
#pragma once

#include <vector>

#include "foundation/params/param_base.h"

class ParamProgressConst : public ParamBase {
public:
    struct Value {
        float progress = 0;
        float value = 0;
    };

    /// Authored in increasing order of progress.
    std::vector<Value> values;

    /// Clamped to the first and last keys; 0 without keys.
    float GetValue(float progress = 0) const override;
    int GetValueInt(float progress = 0) const override;
};
