/*
 * Interpolates a range between keys, then draws a random number from it, so repeated calls at the
 * same progress can differ.
 */
#include "foundation/params/param_progress_range.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/random.h"

platform::Vec2 ParamProgressRange::RangeAt(float progress) const {
    if (values.size() == 1) return values[0].value;
    for (size_t k = 0; k < values.size(); ++k) {
        if (values[k].progress <= progress) continue;
        if (k == 0) return values[0].value;
        const Value& a = values[k - 1];
        const Value& b = values[k];
        const float t = std::clamp(GetT(a.progress, b.progress, progress), 0.0f, 1.0f);
        // Both ends move by the same t: ranges (0, 2) at 0 and (4, 10) at 10 give (2, 6) at
        // progress 5.
        return platform::Vec2(GetV(a.value.x, b.value.x, t), GetV(a.value.y, b.value.y, t));
    }
    return values.empty() ? platform::Vec2(0, 0) : values.back().value;
}

float ParamProgressRange::GetValue(float progress) const {
    if (values.empty()) return 0;
    const platform::Vec2 range = RangeAt(progress);
    return platform::Random::Range(range.x, range.y);
}

int ParamProgressRange::GetValueInt(float progress) const {
    // Makes its own draw, so the result need not match an earlier GetValue.
    return RoundHalfToEven(GetValue(progress));
}
