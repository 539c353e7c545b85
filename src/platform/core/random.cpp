#include "platform/core/random.h"

namespace {

// xoshiro128** with a splitmix64 seeder: small, fast and the same on every platform.
struct Generator {
    uint32_t s[4];

    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    void Seed(uint64_t seed) {
        for (int i = 0; i < 2; ++i) {
            uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            s[2 * i] = static_cast<uint32_t>(z);
            s[2 * i + 1] = static_cast<uint32_t>(z >> 32);
        }
    }

    uint32_t Next() {
        const uint32_t result = Rotl(s[1] * 5, 7) * 9;
        const uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};

Generator& Shared() {
    static Generator g = [] {
        Generator x{};
        x.Seed(0);
        return x;
    }();
    return g;
}

}  // namespace

void Random::Seed(uint64_t seed) { Shared().Seed(seed); }

uint32_t Random::NextU32() { return Shared().Next(); }

float Random::Value() {
    // 24 bits over 2^24 - 1, so both 0 and 1 can come out.
    return static_cast<float>(Shared().Next() >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(Shared().Next()) * span) >> 32));
}
