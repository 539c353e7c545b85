/*
 * Returns one authored number whatever the progress, rounded for integer callers.
 */
#include "foundation/params/param_const.h"

float ParamConst::GetValue(float /*progress*/) const {
    return value;
}

int ParamConst::GetValueInt(float progress) const {
    return RoundHalfToEven(GetValue(progress));
}
