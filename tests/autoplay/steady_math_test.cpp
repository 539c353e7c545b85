// The bot's own sine, cosine and logarithm: as accurate as the C library's, and the same bits
// on every build (the web build runs these tests too, against the same pinned values).
#include "autoplay/steady_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace steady = autoplay::steady;

TEST(SteadyMath, AgreesWithTheLibraryToTheLastBitOrTwo) {
    for (double x = -7; x <= 7; x += 1e-3) {
        EXPECT_NEAR(steady::Sin(x), std::sin(x), 5e-16) << x;
        EXPECT_NEAR(steady::Cos(x), std::cos(x), 5e-16) << x;
    }
    for (double u = 1e-7; u <= 4; u *= 1.01)
        EXPECT_NEAR(steady::Log(u), std::log(u), 5e-16 * std::fabs(std::log(u)) + 1e-300) << u;
    EXPECT_EQ(steady::Log(1), 0.0);
    EXPECT_EQ(steady::Sin(0), 0.0);
    EXPECT_EQ(steady::Cos(0), 1.0);
}

TEST(SteadyMath, GivesThePinnedBits) {
    // Angles the planner aims at and past the folds, and the slowing the flights see.
    const struct {
        double x, sin, cos;
    } angles[] = {
        {0x1.0c152382d7365p-1, 0x1.fffffffffffffp-2, 0x1.bb67ae8584cabp-1},
        {-0x1.226c3bcdbe7aep+0, -0x1.d0079302dd767p-1, 0x1.b0c2d77379854p-2},
        {0x1.4p+1, 0x1.326af0dcfcaafp-1, -0x1.9a2f7ef858b7ep-1},
        {-0x1.8p+1, -0x1.210386db6d557p-3, -0x1.fae04be85e5d3p-1},
        {0x1.8p+2, -0x1.1e1f18ab0a2bcp-2, 0x1.eb9b7097822f6p-1},
    };
    for (const auto& a : angles) {
        EXPECT_EQ(steady::Sin(a.x), a.sin) << a.x;
        EXPECT_EQ(steady::Cos(a.x), a.cos) << a.x;
    }
    const struct {
        double u, log;
    } logs[] = {
        {0x1.ff7ced916872bp-1, -0x1.064670d979b73p-10},
        {0x1.e666666666666p-1, -0x1.a431d5bcc193fp-5},
        {0x1p-1, -0x1.62e42fefa39efp-1},
        {0x1.0c6f7a0b5ed8dp-20, -0x1.ba18a998fffap+3},
    };
    for (const auto& l : logs) EXPECT_EQ(steady::Log(l.u), l.log) << l.u;
}

TEST(SteadyMath, CeilAgreesWithTheLibraryEverywhere) {
    const double inf = std::numeric_limits<double>::infinity();
    const double cases[] = {0.0,
                            -0.0,
                            1e-300,
                            -1e-300,
                            1e-9,
                            -1e-9,
                            0.5,
                            -0.5,
                            0.999999,
                            -0.999999,
                            2.5,
                            -2.5,
                            123456.000001,
                            4503599627370495.5,
                            -4503599627370495.5,
                            4503599627370496.0,
                            9007199254740993.0,
                            -9007199254740993.0,
                            1e300,
                            -1e300,
                            inf,
                            -inf};
    // Equal as numbers: a zero may come out +0 where the library gives -0.
    for (const double v : cases) EXPECT_EQ(steady::Ceil(v), std::ceil(v)) << v;
    EXPECT_TRUE(std::isnan(steady::Ceil(std::numeric_limits<double>::quiet_NaN())));
    // Whole numbers and their neighbours either side.
    for (int i = -50; i <= 50; ++i) {
        const double whole = i;
        EXPECT_EQ(steady::Ceil(whole), whole) << i;
        EXPECT_EQ(steady::Ceil(std::nextafter(whole, inf)), whole + 1) << i;
        EXPECT_EQ(steady::Ceil(std::nextafter(whole, -inf)), whole) << i;
    }
}
