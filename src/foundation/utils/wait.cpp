/*
 * Hands out shared wait tokens: three fixed ones built on first use, and a map from a float's bits
 * to its token for other durations. Equal requests must reach the same map entry, so Key first
 * merges floats that differ only in bits.
 */
#include "foundation/utils/wait.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace Utility {

namespace {

WaitToken Make(float seconds, bool fixedUpdate) {
    return std::make_shared<const WaitInstruction>(WaitInstruction{seconds, fixedUpdate});
}

/// The key of a float under the usual float equality, except that NaN equals NaN.
uint32_t Key(float seconds) {
    if (std::isnan(seconds)) seconds = std::numeric_limits<float>::quiet_NaN();
    // -0 equals 0, so this assignment turns it into plain 0 and drops the sign bit.
    if (seconds == 0.0f) seconds = 0.0f;
    uint32_t bits;
    std::memcpy(&bits, &seconds, sizeof bits);
    return bits;
}

std::unordered_map<uint32_t, WaitToken>& CachedWaits() {
    static std::unordered_map<uint32_t, WaitToken> cache;
    return cache;
}

}  // namespace

const WaitToken& Wait::OneSecond() {
    static const WaitToken token = Make(1.0f, false);
    return token;
}

const WaitToken& Wait::PointOneSecond() {
    static const WaitToken token = Make(0.1f, false);
    return token;
}

const WaitToken& Wait::ForFixedUpdate() {
    static const WaitToken token = Make(0.0f, true);
    return token;
}

WaitToken Wait::ForSeconds(float seconds) {
    // A new key inserts an empty token, and the reference lets the next line fill it in place.
    WaitToken& token = CachedWaits()[Key(seconds)];
    if (!token) token = Make(seconds, false);
    return token;
}

void Wait::Setup() {
    // Routines still holding a token keep it alive, but a later request for the same time gives a
    // different object.
    CachedWaits().clear();
}

}  // namespace Utility
