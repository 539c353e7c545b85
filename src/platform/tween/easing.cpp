/*
 * Maps progress to eased progress, one formula per easing.
 */
#include "platform/tween/easing.h"

#include <cmath>

namespace platform {

namespace {

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float ApplyEasing(Easing easing, float t) {
    switch (easing) {
        case Easing::Linear:
            return t;
        case Easing::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Easing::OutBounce:
            return OutBounce(t);
    }
    return t;
}

}  // namespace platform
