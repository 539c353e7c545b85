// Seedable random generators: the game's shared one, and streams of their own for whoever must
// not change the game's sequence by drawing (the built-in player).
#pragma once

#include <cstdint>

namespace platform {

/// xoshiro128** with a splitmix64 seeder: small, fast and the same on every platform.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    /// Uniform float in [0, 1].
    float Value();
    /// Uniform float between the bounds, both included; the bounds may come in either order.
    float Range(float a, float b);
    /// Uniform integer in [min, max); min when max <= min.
    int Range(int min, int max);
    /// Raw 32 bits, for ids and hashing.
    uint32_t NextU32();

private:
    uint32_t s_[4];
};

/// The one shared generator of the game.
class Random {
public:
    static void Seed(uint64_t seed);
    static float Value();
    static float Range(float a, float b);
    static int Range(int min, int max);
    static uint32_t NextU32();
};

}  // namespace platform
