// Small helpers over subscriptions, numbers and values.
#pragma once

#include <cmath>

#include "platform/core/check.h"
#include "platform/core/subject.h"

namespace CoreExt {

/// Disposes the subscription if there is one.
inline void SilentKill(platform::Subscription* subscription) {
    if (subscription) subscription->Dispose();
}
inline void SilentKill(platform::Subscription& subscription) {
    subscription.Dispose();
}

/// Rounds up to the next multiple of roundTo (7 -> 10 and -7 -> -5 for 5).
/// The quotient is taken in single precision, so very large numbers round coarsely.
inline int RoundTo(int number, int roundTo) {
    TABLEFOOT_ASSERT(roundTo != 0, "rounding to a multiple of zero");
    return roundTo * static_cast<int>(std::ceil(static_cast<float>(number) / static_cast<float>(roundTo)));
}

/// True when the value equals T's empty value (absent, zero).
template <class T>
bool IsTNull(const T& value) {
    return value == T{};
}

}  // namespace CoreExt
