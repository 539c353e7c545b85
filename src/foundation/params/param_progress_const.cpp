/*
 * Finds the first key beyond the progress and interpolates linearly from the key before it.
 */
#include "foundation/params/param_progress_const.h"

#include <cstddef>

float ParamProgressConst::GetValue(float progress) const {
    if (values.size() == 1) return values[0].value;
    for (size_t k = 0; k < values.size(); ++k) {
        // A key exactly at the progress is passed over, so the two keys used below never share a
        // position and GetT doesn't divide by zero.
        if (values[k].progress <= progress) continue;
        if (k == 0) return values[0].value;
        const Value& a = values[k - 1];
        const Value& b = values[k];
        // Keys (0, 10) and (10, 20) at progress 5 give t = 0.5 and the value 15.
        return GetV(a.value, b.value, GetT(a.progress, b.progress, progress));
    }
    return values.empty() ? 0 : values.back().value;
}

int ParamProgressConst::GetValueInt(float progress) const {
    return RoundHalfToEven(GetValue(progress));
}
