// A tunable number that is the same at every progress.
#pragma once

#include "foundation/params/param_base.h"

class ParamConst : public ParamBase {
public:
    float value = 0;

    float GetValue(float progress = 0) const override;
    int GetValueInt(float progress = 0) const override;
};
