// The one shared, seedable random generator of the game.
#pragma once

#include <cstdint>

class Random {
public:
    static void Seed(uint64_t seed);
    /// Uniform float in [0, 1].
    static float Value();
    /// Uniform float between the bounds, both included; the bounds may come in either order.
    static float Range(float a, float b);
    /// Uniform integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    /// Raw 32 bits, for ids and hashing.
    static uint32_t NextU32();
};
