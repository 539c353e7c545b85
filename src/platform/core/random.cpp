/*
 * Spreads a 64-bit seed over four words of state and steps them with shifts, xors and rotations;
 * floats and integer ranges are scaled from the same 32-bit draws, and the Random functions
 * forward to one shared stream.
 */
#include "platform/core/random.h"

namespace platform {

namespace {

// k must be 1 to 31: with 0 the right shift would be by 32, which is undefined.
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

RandomStream& Shared() {
    static RandomStream g(0);
    return g;
}

}  // namespace

void RandomStream::Seed(uint64_t seed) {
    for (int i = 0; i < 2; ++i) {
        uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        s_[2 * i] = static_cast<uint32_t>(z);
        s_[2 * i + 1] = static_cast<uint32_t>(z >> 32);
    }
}

uint32_t RandomStream::NextU32() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

float RandomStream::Value() {
    // 24 bits over 2^24 - 1, so both 0 and 1 can come out.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float RandomStream::Range(float a, float b) {
    return a + (b - a) * Value();
}

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Scales the draw by the span and keeps the high half: for 3 to 7, a draw of 0x80000000 gives
    // 2^33 >> 32 = 2, so 5.
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextU32()) * span) >> 32));
}

void Random::Seed(uint64_t seed) {
    Shared().Seed(seed);
}
uint32_t Random::NextU32() {
    return Shared().NextU32();
}
float Random::Value() {
    return Shared().Value();
}
float Random::Range(float a, float b) {
    return Shared().Range(a, b);
}
int Random::Range(int min, int max) {
    return Shared().Range(min, max);
}

}  // namespace platform
