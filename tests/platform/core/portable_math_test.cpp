// The game's own sinf, powf and the rest (platform/core/portable_math.cpp): close to the true
// values, the C standard's answers at the edges, the same bits in every build, and the ones the
// whole process (Bullet's shared libraries too) calls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace {

/// A fixed sequence of arguments: the same in every build.
struct Lcg {
    uint64_t s = 0x9e3779b97f4a7c15ull;
    double Unit() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(s >> 11) * 0x1p-53;
    }
    float In(double lo, double hi) { return static_cast<float>(lo + (hi - lo) * Unit()); }
    /// Spread over magnitudes: |x| in [2^e, 2^(e+1)) with e uniform in [elo, ehi), either sign.
    /// Exact operations only, so the arguments are the same bits in every build.
    float Magnitude(double elo, double ehi, bool bothSigns = true) {
        // One draw per statement: the order of a call's arguments differs between compilers.
        const double mantissa = 1 + Unit();
        const int e = static_cast<int>(std::floor(elo + (ehi - elo) * Unit()));
        const double m = std::ldexp(mantissa, e);
        return static_cast<float>(bothSigns && Unit() < 0.5 ? -m : m);
    }
};

/// |got - want| in units of the last place of the float nearest want.
double FloatUlps(float got, long double want) {
    int e = 0;
    std::frexp(want, &e);
    const int ulpExp = std::max(e - 24, -149);
    return static_cast<double>(std::fabs(static_cast<long double>(got) - want) / std::ldexp(1.0L, ulpExp));
}

double DoubleUlps(double got, long double want) {
    int e = 0;
    std::frexp(want, &e);
    const int ulpExp = std::max(e - 53, -1074);
    return static_cast<double>(std::fabs(static_cast<long double>(got) - want) / std::ldexp(1.0L, ulpExp));
}

struct UnaryCase {
    const char* name;
    float (*fn)(float);
    long double (*ref)(long double);
    double lo, hi;    // arguments uniform in [lo, hi]
    bool magnitudes;  // or 2^[lo, hi], either sign
};

float SinOfSincos(float x) {
    float s, c;
    sincosf(x, &s, &c);
    return s;
}
float CosOfSincos(float x) {
    float s, c;
    sincosf(x, &s, &c);
    return c;
}

const UnaryCase kUnary[] = {
    {"sinf", sinf, sinl, -10, 10, false},
    {"sinf", sinf, sinl, -30, 30, true},
    {"sinf", sinf, sinl, -1.0e6, 1.0e6, false},
    {"cosf", cosf, cosl, -10, 10, false},
    {"cosf", cosf, cosl, -30, 30, true},
    {"cosf", cosf, cosl, -1.0e6, 1.0e6, false},
    {"sincosf sin", SinOfSincos, sinl, -20, 20, false},
    {"sincosf cos", CosOfSincos, cosl, -20, 20, false},
    {"tanf", tanf, tanl, -10, 10, false},
    {"tanf", tanf, tanl, -30, 20, true},
    {"asinf", asinf, asinl, -1, 1, false},
    {"asinf", asinf, asinl, -40, 0, true},
    {"acosf", acosf, acosl, -1, 1, false},
    {"acosf", acosf, acosl, -40, 0, true},
    {"atanf", atanf, atanl, -10, 10, false},
    {"atanf", atanf, atanl, -60, 60, true},
    {"expf", expf, expl, -103, 88.7, false},
    {"expf", expf, expl, -30, 3, true},
    {"exp2f", exp2f, exp2l, -149, 127.9, false},
    {"exp2f", exp2f, exp2l, -30, 3, true},
    {"logf", logf, logl, 0, 100, false},
    {"logf", logf, logl, -149, 127, true},
    {"log2f", log2f, log2l, 0, 100, false},
    {"log2f", log2f, log2l, -149, 127, true},
};

bool Positive(const char* name) {
    return std::string(name).find("log") == 0;
}

TEST(PortableMathTest, FloatFunctionsAreWithinAHairOfHalfAnUlp) {
    for (const UnaryCase& c : kUnary) {
        Lcg rng;
        double worst = 0;
        float worstAt = 0;
        for (int i = 0; i < 100000; ++i) {
            float x = c.magnitudes ? rng.Magnitude(c.lo, c.hi) : rng.In(c.lo, c.hi);
            if (Positive(c.name)) x = std::fabs(x);
            if (std::fabs(x) > 1 && (c.ref == asinl || c.ref == acosl)) continue;
            const double err = FloatUlps(c.fn(x), c.ref(x));
            if (err > worst) worst = err, worstAt = x;
        }
        EXPECT_LT(worst, 0.501) << c.name << " at " << std::hexfloat << worstAt;
    }
}

TEST(PortableMathTest, TwoArgumentFloatFunctionsAreWithinAHairOfHalfAnUlp) {
    Lcg rng;
    double worstAtan2 = 0, worstPow = 0;
    for (int i = 0; i < 200000; ++i) {
        const float y = rng.Magnitude(-20, 20), x = rng.Magnitude(-20, 20);
        worstAtan2 = std::max(worstAtan2, FloatUlps(atan2f(y, x), atan2l(y, x)));
        // Bases over the whole range, exponents that keep the power finite and normal.
        const float b = rng.Magnitude(-60, 60, false);
        const float limit = static_cast<float>(120 / std::fabs(std::log2(static_cast<double>(b))));
        const float p = rng.In(-std::min(limit, 50.0f), std::min(limit, 50.0f));
        worstPow = std::max(worstPow, FloatUlps(powf(b, p), powl(b, p)));
        // Negative bases with integer exponents.
        const float nb = -rng.In(0.5, 3);
        const float ip = std::round(rng.In(-30, 30));
        worstPow = std::max(worstPow, FloatUlps(powf(nb, ip), powl(nb, ip)));
    }
    EXPECT_LT(worstAtan2, 0.501);
    EXPECT_LT(worstPow, 0.501);
}

TEST(PortableMathTest, DoubleFunctionsAreWithinAnUlp) {
    const struct {
        const char* name;
        double (*fn)(double);
        long double (*ref)(long double);
        double lo, hi;
    } cases[] = {
        {"sin", sin, sinl, -10, 10},
        {"sin", sin, sinl, -1.0e5, 1.0e5},
        {"cos", cos, cosl, -10, 10},
        {"cos", cos, cosl, -1.0e5, 1.0e5},
        {"exp", exp, expl, -700, 700},
        {"exp", exp, expl, -1, 1},
    };
    for (const auto& c : cases) {
        Lcg rng;
        double worst = 0;
        for (int i = 0; i < 100000; ++i) {
            const double x = c.lo + (c.hi - c.lo) * rng.Unit();
            worst = std::max(worst, DoubleUlps(c.fn(x), c.ref(x)));
        }
        EXPECT_LT(worst, 1.0) << c.name << " over [" << c.lo << ", " << c.hi << "]";
    }
}

TEST(PortableMathTest, LargeArgumentsStillReduceExactly) {
    // Beyond a million the reduction works from 2/pi's bits; sin^2 + cos^2 and the known
    // values of a few large floats show whether it picked the right quadrant and fraction.
    Lcg rng;
    for (int i = 0; i < 20000; ++i) {
        const float x = rng.Magnitude(20, 127);
        const double s = sinf(x), c = cosf(x);
        ASSERT_NEAR(s * s + c * c, 1.0, 1e-6) << std::hexfloat << x;
        ASSERT_LT(FloatUlps(sinf(x), sinl(x)), 0.501) << std::hexfloat << x;
        const double xd = std::ldexp(1.0 + rng.Unit(), static_cast<int>(20 + rng.Unit() * 1000));
        ASSERT_LT(DoubleUlps(sin(xd), sinl(xd)), 1.0) << std::hexfloat << xd;
        ASSERT_LT(DoubleUlps(cos(xd), cosl(xd)), 1.0) << std::hexfloat << xd;
    }
    // sin(1e22) = -0.8522008497671888..., a classic test of the reduction.
    EXPECT_NEAR(sin(1e22), -0.8522008497671888, 1e-16);
}

TEST(PortableMathTest, EdgesGiveTheStandardsAnswers) {
    const float inf = std::numeric_limits<float>::infinity();
    const float pi = 3.14159265358979323846f, halfPi = 1.57079632679489661923f;
    const struct {
        const char* what;
        float got, want;
    } cases[] = {
        {"sinf(-0)", sinf(-0.0f), -0.0f},
        {"tanf(-0)", tanf(-0.0f), -0.0f},
        {"cosf(0)", cosf(0.0f), 1.0f},
        {"asinf(1)", asinf(1.0f), halfPi},
        {"asinf(-0)", asinf(-0.0f), -0.0f},
        {"acosf(-1)", acosf(-1.0f), pi},
        {"acosf(1)", acosf(1.0f), 0.0f},
        {"atanf(-inf)", atanf(-inf), -halfPi},
        {"atan2f(-0, -1)", atan2f(-0.0f, -1.0f), -pi},
        {"atan2f(0, -0)", atan2f(0.0f, -0.0f), pi},
        {"atan2f(-0, 0)", atan2f(-0.0f, 0.0f), -0.0f},
        {"atan2f(1, 0)", atan2f(1.0f, 0.0f), halfPi},
        {"atan2f(-inf, -inf)", atan2f(-inf, -inf), static_cast<float>(-3 * 3.14159265358979323846 / 4)},
        {"atan2f(1, -inf)", atan2f(1.0f, -inf), pi},
        {"expf(-inf)", expf(-inf), 0.0f},
        {"expf(89)", expf(89.0f), inf},
        {"expf(-104)", expf(-104.0f), 0.0f},
        {"expf(0)", expf(0.0f), 1.0f},
        {"exp2f(-149)", exp2f(-149.0f), 0x1p-149f},
        {"exp2f(10)", exp2f(10.0f), 1024.0f},
        {"exp2f(128)", exp2f(128.0f), inf},
        {"logf(1)", logf(1.0f), 0.0f},
        {"logf(0)", logf(0.0f), -inf},
        {"logf(inf)", logf(inf), inf},
        {"log2f(0x1p-149)", log2f(0x1p-149f), -149.0f},
        {"log2f(8)", log2f(8.0f), 3.0f},
        {"powf(nan, 0)", powf(NAN, 0.0f), 1.0f},
        {"powf(1, nan)", powf(1.0f, NAN), 1.0f},
        {"powf(-1, inf)", powf(-1.0f, inf), 1.0f},
        {"powf(0.5, -inf)", powf(0.5f, -inf), inf},
        {"powf(2, -inf)", powf(2.0f, -inf), 0.0f},
        {"powf(-0, -3)", powf(-0.0f, -3.0f), -inf},
        {"powf(-0, 3)", powf(-0.0f, 3.0f), -0.0f},
        {"powf(-0, 2.5)", powf(-0.0f, 2.5f), 0.0f},
        {"powf(-inf, 3)", powf(-inf, 3.0f), -inf},
        {"powf(-inf, -3)", powf(-inf, -3.0f), -0.0f},
        {"powf(-2, 3)", powf(-2.0f, 3.0f), -8.0f},
        {"powf(-2, -2)", powf(-2.0f, -2.0f), 0.25f},
        {"powf(3, 2)", powf(3.0f, 2.0f), 9.0f},
        {"powf(2, 10)", powf(2.0f, 10.0f), 1024.0f},
        {"powf(10, 40)", powf(10.0f, 40.0f), inf},
    };
    for (const auto& c : cases) {
        uint32_t got, want;
        std::memcpy(&got, &c.got, 4);
        std::memcpy(&want, &c.want, 4);
        EXPECT_EQ(got, want) << c.what << " = " << std::hexfloat << c.got << ", want " << c.want;
    }
    EXPECT_TRUE(std::isnan(sinf(inf)));
    EXPECT_TRUE(std::isnan(cosf(-inf)));
    EXPECT_TRUE(std::isnan(asinf(1.5f)));
    EXPECT_TRUE(std::isnan(acosf(-1.5f)));
    EXPECT_TRUE(std::isnan(logf(-1.0f)));
    EXPECT_TRUE(std::isnan(powf(-2.0f, 0.5f)));
    EXPECT_TRUE(std::isnan(sin(std::numeric_limits<double>::infinity())));
    EXPECT_EQ(exp(1000.0), std::numeric_limits<double>::infinity());
    EXPECT_EQ(exp(-1000.0), 0.0);
    EXPECT_EQ(exp(-745.0), 0x1p-1074);  // the smallest subnormal, rounded up once
}

/// FNV-1a over the bits of every result: a change in any last bit changes it.
struct Fingerprint {
    uint64_t h = 1469598103934665603ull;
    void Add(uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    }
    void Add(float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        Add(static_cast<uint64_t>(u));
    }
    void Add(double d) {
        uint64_t u;
        std::memcpy(&u, &d, 8);
        Add(u);
    }
};

TEST(PortableMathTest, EveryBuildComputesTheSameBits) {
    // Pinned: the desktop build and the browser build (whose tests run under node) must both
    // give this. A different value here means a build's maths differs, and with it the games.
    Fingerprint f;
    Lcg rng;
    for (int i = 0; i < 50000; ++i) {
        const float x = rng.Magnitude(-30, 30), y = rng.Magnitude(-30, 30);
        const float a = rng.In(-8, 8), u = rng.In(-1, 1), p = rng.Magnitude(-20, 60, false);
        float s, c;
        sincosf(a, &s, &c);
        for (float v : {sinf(a),
                        cosf(a),
                        s,
                        c,
                        tanf(a),
                        sinf(x),
                        cosf(x),
                        asinf(u),
                        acosf(u),
                        atanf(x),
                        atan2f(y, x),
                        expf(a * 10),
                        exp2f(a * 15),
                        logf(p),
                        log2f(p),
                        powf(p, a)})
            f.Add(v);
        const double d = rng.Unit() * 200 - 100;
        f.Add(sin(d));
        f.Add(cos(d));
        f.Add(exp(d * 7));
    }
    EXPECT_EQ(f.h, 0x1067ee3664848e98ull) << std::hex << f.h;
}

#ifndef __EMSCRIPTEN__
TEST(PortableMathTest, TheWholeProcessCallsThemBulletToo) {
    // Bullet's shared libraries find these by name in the process, like dlsym does: that must be
    // the executable's own, not libm's.
    const struct {
        const char* name;
        void* ours;
    } cases[] = {
        {"sinf", reinterpret_cast<void*>(&sinf)},
        {"cosf", reinterpret_cast<void*>(&cosf)},
        {"sincosf", reinterpret_cast<void*>(&sincosf)},
        {"tanf", reinterpret_cast<void*>(&tanf)},
        {"asinf", reinterpret_cast<void*>(&asinf)},
        {"acosf", reinterpret_cast<void*>(&acosf)},
        {"atanf", reinterpret_cast<void*>(&atanf)},
        {"atan2f", reinterpret_cast<void*>(&atan2f)},
        {"powf", reinterpret_cast<void*>(&powf)},
        {"expf", reinterpret_cast<void*>(&expf)},
        {"exp2f", reinterpret_cast<void*>(&exp2f)},
        {"logf", reinterpret_cast<void*>(&logf)},
        {"log2f", reinterpret_cast<void*>(&log2f)},
        {"sin", reinterpret_cast<void*>(static_cast<double (*)(double)>(&::sin))},
        {"cos", reinterpret_cast<void*>(static_cast<double (*)(double)>(&::cos))},
        {"exp", reinterpret_cast<void*>(static_cast<double (*)(double)>(&::exp))},
        {"sincos", reinterpret_cast<void*>(&sincos)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dlsym(RTLD_DEFAULT, c.name), c.ours) << c.name;
        EXPECT_NE(dlsym(RTLD_NEXT, c.name), nullptr) << c.name << ": libm's stays behind ours";
    }
}
#endif

}  // namespace
