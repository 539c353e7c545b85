// Sine, cosine and logarithm in plain double arithmetic, and a quick ceiling. The C libraries of the desktop
// and the browser builds round sin, cos and the double log differently in the last bit, and the bot's choices
// (the best of many close chances) can turn on that bit; sums, products and quotients round the same
// everywhere, so these give the same answer on every build.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace autoplay::steady {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kLn2 = std::numbers::ln2;

/// x brought into [-pi/2, pi/2]; `flip` tells that the cosine changes sign there.
inline double Fold(double x, bool& flip) {
    if (x < -kPi || x > kPi) x -= std::floor((x + kPi) / (2 * kPi)) * (2 * kPi);
    flip = false;
    if (x > kPi / 2) {
        x = kPi - x;
        flip = true;
    } else if (x < -kPi / 2) {
        x = -kPi - x;
        flip = true;
    }
    return x;
}

/// Taylor series, nested: on [-pi/2, pi/2] the terms left out are below 1e-20.
inline double Sin(double x) {
    bool flip = false;
    x = Fold(x, flip);
    const double x2 = x * x;
    double p = 1;
    for (int n = 11; n >= 1; --n) p = 1 - x2 / ((2.0 * n) * (2.0 * n + 1)) * p;
    return x * p;
}

inline double Cos(double x) {
    bool flip = false;
    x = Fold(x, flip);
    const double x2 = x * x;
    double p = 1;
    for (int n = 11; n >= 1; --n) p = 1 - x2 / ((2.0 * n - 1) * (2.0 * n)) * p;
    return flip ? -p : p;
}

/// Natural logarithm of u > 0: u = m 2^e with m near 1, then the series of atanh.
inline double Log(double u) {
    int e = 0;
    double m = std::frexp(u, &e);  // exact: m in [0.5, 1)
    if (m < 0.70710678118654752440) {
        m *= 2;
        --e;
    }
    const double s = (m - 1) / (m + 1), s2 = s * s;
    double p = 1.0 / 25;
    for (int n = 11; n >= 0; --n) p = 1.0 / (2 * n + 1) + s2 * p;
    return e * kLn2 + 2 * s * p;
}

/// std::ceil but for the sign of a zero (0 for -0.5), in a few instructions: without SSE4.1 the
/// compiler's own takes a score of them, and the planner rounds once per release it weighs.
inline double Ceil(double v) {
    // From 2^52 on every double is whole. Below, the cast cuts toward zero exactly, and a cut
    // below v is one short.
    if (!(std::fabs(v) < 4503599627370496.0)) return v;
    const double cut = static_cast<double>(static_cast<long long>(v));
    return cut < v ? cut + 1 : cut;
}

/// A normal sample of deviation `spread` from two uniform ones in [0, 1) (Box-Muller); in float, as
/// the players have always drawn it.
inline float Gaussian(float spread, float u, float v) {
    const float lnU = static_cast<float>(Log(std::max(u, 1e-7f)));
    return spread * std::sqrt(-2.0f * lnU) * static_cast<float>(Cos(2 * std::numbers::pi_v<float> * v));
}

}  // namespace autoplay::steady
