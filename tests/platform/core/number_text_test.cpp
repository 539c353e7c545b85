// The portable formatter against the standard library's own, where the standard library has one.
#include "platform/core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

#if defined(__cpp_lib_to_chars) || (defined(__GLIBCXX__) && __GNUC__ >= 11)
// Gates the comparison, because some standard libraries lack to_chars for floating-point types.
// The tests with known texts do not depend on it.
#define HAVE_FLOAT_TO_CHARS 1
#endif

// Builds the inputs for the comparison: hand-picked edge values, powers of two and ten, random
// numbers and short decimals.
template <class F>
std::vector<F> Samples() {
    std::vector<F> v = {0.0f,
                        -0.0f,
                        1,
                        -1,
                        0.1f,
                        0.5f,
                        1.5f,
                        2.5f,
                        10,
                        100,
                        1e6f,
                        123456789.0f,
                        1e15f,
                        1e16f,
                        1e-5f,
                        1e-4f,
                        3.14159265358979f,
                        1.0f / 3,
                        2.0f / 3,
                        std::numeric_limits<F>::min(),
                        std::numeric_limits<F>::max(),
                        std::numeric_limits<F>::denorm_min(),
                        std::numeric_limits<F>::epsilon(),
                        std::numeric_limits<F>::infinity(),
                        -std::numeric_limits<F>::infinity()};
    // Powers of two, where the round-trip interval is lopsided.
    for (int e = -140; e < 128; ++e) v.push_back(std::ldexp(F(1), e));
    // Around powers of ten the number of digits and the choice between plain and exponent form
    // change. The power is computed as a double and then narrowed for float.
    for (int e = -30; e < 30; ++e) v.push_back(static_cast<F>(std::pow(10.0, e)));
    // The fixed seed repeats the same engine output on each run, so a mismatch can be reproduced.
    std::mt19937_64 rng(20261224);
    std::uniform_real_distribution<double> small(-1000, 1000);
    for (int i = 0; i < 20000; ++i) v.push_back(static_cast<F>(small(rng)));
    // Random bit patterns cover every exponent.
    for (int i = 0; i < 20000; ++i) {
        F f;
        // A float takes the low 32 bits of a draw and a double all 64. Copying the bytes keeps the
        // exact bit pattern, which a numeric conversion would not.
        if constexpr (sizeof(F) == 4) {
            const uint32_t bits = static_cast<uint32_t>(rng());
            std::memcpy(&f, &bits, 4);
        } else {
            const uint64_t bits = rng();
            std::memcpy(&f, &bits, 8);
        }
        // Infinities are already in the list above, and a NaN has many bit patterns but no single
        // value to compare.
        if (std::isfinite(f)) v.push_back(f);
    }
    // Game-like values: a few decimals.
    for (int i = -2000; i <= 2000; ++i) v.push_back(static_cast<F>(i) / 100);
    return v;
}

// Runs one writer, ours or the standard one, and returns its text. The writers add no terminating
// zero, so the end pointer gives the length.
template <class Fmt>
std::string Ours(Fmt&& write) {
    char buf[512];
    const auto r = write(buf, buf + sizeof buf);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

template <class F>
void CompareAll() {
#ifdef HAVE_FLOAT_TO_CHARS
    int failures = 0;
    for (const F value : Samples<F>()) {
        const auto check = [&](const char* what, auto ours, auto theirs) {
            const std::string a = Ours(ours), b = Ours(theirs);
            // The count rises on a mismatch alone, because && stops early when the texts agree.
            // The first 19 are printed in full; later ones are still counted and fail the final
            // check without flooding the log.
            if (a != b && ++failures < 20) ADD_FAILURE() << what << ": " << a << " vs std " << b;
        };
        check(
            "plain",
            [&](char* f, char* l) { return platform::numtext::ToChars(f, l, value); },
            [&](char* f, char* l) { return std::to_chars(f, l, value); });
        for (const auto fmt :
             {std::chars_format::fixed, std::chars_format::scientific, std::chars_format::general}) {
            // Fixed notation writes out each digit before the point, so values from 1e30 up are
            // left out. The negated comparison also drops the infinities.
            if (fmt == std::chars_format::fixed && !(std::fabs(value) < F(1e30))) continue;
            check(
                "shortest",
                [&](char* f, char* l) { return platform::numtext::ToChars(f, l, value, fmt); },
                [&](char* f, char* l) { return std::to_chars(f, l, value, fmt); });
            // With the plain form and the three shortest forms, these four precisions in three
            // formats make 16 comparisons for a value below 1e30.
            for (const int precision : {0, 1, 4, 9}) {
                if (fmt == std::chars_format::fixed && !(std::fabs(value) < F(1e30))) continue;
                check(
                    "precision",
                    [&](char* f, char* l) { return platform::numtext::ToChars(f, l, value, fmt, precision); },
                    [&](char* f, char* l) { return std::to_chars(f, l, value, fmt, precision); });
            }
        }
    }
    EXPECT_EQ(failures, 0);
#else
    // Reports a skip rather than a pass, so the log shows that nothing was compared.
    GTEST_SKIP() << "this standard library has no floating-point to_chars to compare with";
#endif
}

TEST(NumberText, FloatsMatchTheStandardLibrary) {
    // Float and double run separately because the shortest text that reads back exactly depends on
    // the type's precision.
    CompareAll<float>();
}
TEST(NumberText, DoublesMatchTheStandardLibrary) {
    CompareAll<double>();
}

// Known texts hold on every build, with or without a standard to_chars to compare with.
TEST(NumberText, KnownTexts) {
    struct Case {
        double value;
        const char* plain;
    };
    // The plain form takes the shorter notation, and fixed on a tie: 1e-04 has five characters
    // against six for 0.0001, while 0.001 and 1e-03 both have five.
    for (const Case& c : std::vector<Case>{{0.1, "0.1"},
                                           {1e21, "1e+21"},
                                           {123456, "123456"},
                                           {1e-7, "1e-07"},
                                           {-2.5, "-2.5"},
                                           {0.0001, "1e-04"},
                                           {0.001, "0.001"},
                                           {1e100, "1e+100"}}) {
        char buf[64];
        const auto r = platform::numtext::ToChars(buf, buf + sizeof buf, c.value);
        EXPECT_EQ(std::string(buf, r.ptr), c.plain);
    }
    char buf[64];
    // The float overload needs just enough digits to tell neighbouring floats apart. Widened to
    // double first, the same value would print a long tail of digits.
    auto r = platform::numtext::ToChars(buf, buf + sizeof buf, 0.1f);
    EXPECT_EQ(std::string(buf, r.ptr), "0.1");
    r = platform::numtext::ToChars(buf, buf + sizeof buf, 2.0f / 3, std::chars_format::fixed, 4);
    EXPECT_EQ(std::string(buf, r.ptr), "0.6667");
    // "123.25" needs six characters and the range offers three, so the call must report an error
    // instead of a cut-off text.
    r = platform::numtext::ToChars(buf, buf + 3, 123.25);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
}

TEST(NumberText, ReadsAsFromCharsDoes) {
    struct Case {
        const char* text;
        bool ok;
        size_t used;
        double value;
    };
    // The third value is how far the end pointer moves. "-0.25x" stops at the x after 5
    // characters, and "0x10" reads a plain 0 and stops after 1. A leading plus or space matches
    // nothing, so the pointer stays put. "1e999" is a well-formed number out of range, so all 5
    // characters are used although it fails.
    for (const Case& c : std::vector<Case>{{"1.5", true, 3, 1.5},
                                           {"-0.25x", true, 5, -0.25},
                                           {"1e3", true, 3, 1000},
                                           {"+1", false, 0, 0},
                                           {" 1", false, 0, 0},
                                           {"0x10", true, 1, 0},
                                           {"", false, 0, 0},
                                           {"abc", false, 0, 0},
                                           {"1e999", false, 5, 0}}) {
        double value = 0;
        const auto r = platform::numtext::FromChars(c.text, c.text + std::strlen(c.text), value);
        EXPECT_EQ(r.ec == std::errc(), c.ok) << c.text;
        EXPECT_EQ(static_cast<size_t>(r.ptr - c.text), c.used) << c.text;
        // The value is compared on success alone; a failed read is judged by its error and end
        // pointer.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    float f = 0;
    const char* text = "0.1";
    // Reading straight into a float must give the float nearest to the text, the same one the
    // compiler picks for 0.1f.
    EXPECT_EQ(platform::numtext::FromChars(text, text + 3, f).ec, std::errc());
    EXPECT_EQ(f, 0.1f);
}

}  // namespace
