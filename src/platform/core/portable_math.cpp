// The float and double maths the game and Bullet call, under the C library's own names, so that
// the desktop and the browser build compute the same bits: glibc (whose choice also depends on
// the CPU) and the browser's musl give different last bits for the same sinf, and over a long
// game one such bit turns a kick. In the desktop executable these definitions take the place of
// libm's for the shared Bullet libraries too; in the browser they take the place of libc's.
//
// Everything is worked out in double with +, -, *, / and sqrt only (each correctly rounded on
// every target, and this file is built with -ffp-contract=off), then rounded once to the result
// type: the float functions are within a hair of half an ulp, the double ones under an ulp.
// No header of the C library is included: its declarations of these names differ between libcs.
#include <cstdint>

namespace {

__extension__ typedef unsigned __int128 U128;
__extension__ typedef __int128 I128;

constexpr double kInf = __builtin_inf();

double Sqrt(double x) {
    return __builtin_sqrt(x);
}
double Abs(double x) {
    return __builtin_fabs(x);
}
bool IsNan(double x) {
    return x != x;
}
bool IsInf(double x) {
    return Abs(x) == kInf;
}

uint64_t Bits(double x) {
    uint64_t u;
    __builtin_memcpy(&u, &x, sizeof u);
    return u;
}
double FromBits(uint64_t u) {
    double x;
    __builtin_memcpy(&x, &u, sizeof x);
    return x;
}

/// Rounds to the nearest integer (ties to even) for |x| < 2^51: adding and taking away 1.5 * 2^52
/// leaves only the integer bits.
double RoundInt(double x) {
    constexpr double kShift = 0x1.8p52;
    return (x + kShift) - kShift;
}

/// 2^k for a k in the normal range.
double Pow2(int k) {
    return FromBits(static_cast<uint64_t>(k + 1023) << 52);
}

/// x * 2^k, rounded once even when the result is subnormal.
double Scale(double x, int k) {
    if (k > 1023) return x * Pow2(1023) * Pow2(k - 1023 > 1023 ? 1023 : k - 1023);
    if (k < -1022) {
        // Bring x down to the bottom of the normal range first, then once into the subnormals.
        if (k < -2044) return x * 0.0;
        return x * Pow2(k + 1000) * Pow2(-1000);
    }
    return x * Pow2(k);
}

// pi/2 in three parts: the first two of 33 bits, so that n times them is exact for n < 2^20.
constexpr double kPio2_1 = 0x1.921fb54400000p+0;
constexpr double kPio2_2 = 0x1.0b4611a600000p-34;
constexpr double kPio2_3 = 0x1.3198a2e037073p-69;
constexpr double kPio2Hi = 0x1.921fb54442d18p+0;
constexpr double kPio2Lo = 0x1.1a62633145c07p-54;
constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// The bits of 2/pi after the binary point, for arguments too large for the three parts.
constexpr uint64_t kTwoOverPiBits[] = {
    0xa2f9836e4e441529ull, 0xfc2757d1f534ddc0ull, 0xdb6295993c439041ull, 0xfe5163abdebbc561ull,
    0xb7246e3a424dd2e0ull, 0x06492eea09d1921cull, 0xfe1deb1cb129a73eull, 0xe88235f52ebb4484ull,
    0xe99c7026b45f7e41ull, 0x3991d639835339f4ull, 0x9c845f8bbdf9283bull, 0x1ff897ffde05980full,
    0xef2f118b5a0a6d1full, 0x6d367ecf27cb09b7ull, 0x4f463f669e5fea2dull, 0x7527bac7ebe5f17bull,
    0x3d0739f78a5292eaull, 0x6bfb5fb11f8d5d08ull, 0x56033046fc7b6babull, 0xf0cfbc209af4361dull};

/// 64 bits of 2/pi from bit `pos` on (bit 1 is the first after the point; those before it are 0).
uint64_t TwoOverPiBits(int pos) {
    if (pos < 1) return 1 - pos >= 64 ? 0 : kTwoOverPiBits[0] >> (1 - pos);
    const auto idx = static_cast<unsigned>(pos - 1) / 64;
    const auto sh = static_cast<unsigned>(pos - 1) % 64;
    if (sh == 0) return kTwoOverPiBits[idx];
    return (kTwoOverPiBits[idx] << sh) | (kTwoOverPiBits[idx + 1] >> (64 - sh));
}

/// hi + lo = a + b exactly.
void TwoSum(double a, double b, double& hi, double& lo) {
    hi = a + b;
    const double bb = hi - a;
    lo = (a - (hi - bb)) + (b - bb);
}

/// hi + lo = a * b exactly (Dekker's product: no fused multiply-add needed).
void TwoProduct(double a, double b, double& hi, double& lo) {
    constexpr double kSplit = 0x1p27 + 1;
    const double ca = kSplit * a, cb = kSplit * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    hi = a * b;
    lo = ((ah * bh - hi) + ah * bl + al * bh) + al * bl;
}

/// x = n * pi/2 + (hi + lo) with |hi + lo| <= about pi/4; returns n mod 4. x finite.
int Reduce(double x, double& hi, double& lo) {
    const double ax = Abs(x);
    if (ax <= 0x1.921fb54442d18p-1) {
        hi = x;
        lo = 0;
        return 0;
    }
    if (ax < 1.0e6) {
        const double n = RoundInt(x * kTwoOverPi);
        const double r = x - n * kPio2_1;  // exact
        double h, l;
        TwoSum(r, -(n * kPio2_2), h, l);
        l -= n * kPio2_3;
        TwoSum(h, l, hi, lo);
        return static_cast<int>(static_cast<int64_t>(n) & 3);
    }
    // Large: x = m * 2^e with m an integer of 53 bits; x * 2/pi mod 4 from a 128-bit window of
    // 2/pi's bits that starts where m * 2^e * bit stops being a multiple of 4.
    const uint64_t u = Bits(ax);
    const int e = static_cast<int>((u >> 52) & 0x7ff) - 1075;
    const uint64_t m = (u & ((1ull << 52) - 1)) | (1ull << 52);
    const int s = e - 1;
    const U128 window = (static_cast<U128>(TwoOverPiBits(s)) << 64) | TwoOverPiBits(s + 64);
    const U128 p = static_cast<U128>(m) * window;  // mod 2^128
    int q = static_cast<int>(static_cast<uint64_t>(p >> 126) & 3);
    // The fraction as a signed number of 2^-128 units, in [-1/2, 1/2).
    const U128 frac = p << 2;
    const auto sfrac = static_cast<I128>(frac);
    if (sfrac < 0) q = (q + 1) & 3;
    const double a = static_cast<double>(static_cast<int64_t>(sfrac >> 75));  // top 53 bits, exact
    const double b = static_cast<double>(
        static_cast<int64_t>(static_cast<uint64_t>(sfrac >> 22) & ((1ull << 53) - 1)));  // next 53
    double fh, fl;
    TwoSum(a * 0x1p-53, b * 0x1p-106, fh, fl);
    double ph, pl;
    TwoProduct(fh, kPio2Hi, ph, pl);
    pl += fh * kPio2Lo + fl * kPio2Hi;
    TwoSum(ph, pl, hi, lo);
    if (x < 0) {
        hi = -hi;
        lo = -lo;
        q = (4 - q) & 3;
    }
    return q;
}

/// sin(x + y) for |x + y| <= about pi/4, y a tiny tail.
double SinKernel(double x, double y) {
    const double z = x * x;
    const double p = -0x1.5555555555555p-3 +
                     z * (0x1.1111111111111p-7 +
                          z * (-0x1.a01a01a01a01ap-13 +
                               z * (0x1.71de3a556c734p-19 +
                                    z * (-0x1.ae64567f544e4p-26 +
                                         z * (0x1.6124613a86d09p-33 +
                                              z * (-0x1.ae7f3e733b81fp-41 + z * 0x1.952c77030ad4ap-49))))));
    return x + (x * z * p + y * (1 - 0.5 * z));
}

/// cos(x + y) for |x + y| <= about pi/4, y a tiny tail.
double CosKernel(double x, double y) {
    const double z = x * x;
    const double q = 0x1.5555555555555p-5 +
                     z * (-0x1.6c16c16c16c17p-10 +
                          z * (0x1.a01a01a01a01ap-16 +
                               z * (-0x1.27e4fb7789f5cp-22 +
                                    z * (0x1.1eed8eff8d898p-29 +
                                         z * (-0x1.93974a8c07c9dp-37 + z * 0x1.ae7f3e733b81fp-45)))));
    const double hz = 0.5 * z;
    const double w = 1 - hz;
    return w + (((1 - w) - hz) + (z * z * q - x * y));
}

void SinCos(double x, double& s, double& c) {
    if (IsNan(x) || IsInf(x)) {
        s = c = x - x;
        return;
    }
    if (Abs(x) < 0x1p-27) {  // keeps -0 and the bits of tiny arguments
        s = x;
        c = 1;
        return;
    }
    double hi, lo;
    const int q = Reduce(x, hi, lo);
    const double sk = SinKernel(hi, lo), ck = CosKernel(hi, lo);
    switch (q) {
        case 0:
            s = sk, c = ck;
            break;
        case 1:
            s = ck, c = -sk;
            break;
        case 2:
            s = -sk, c = -ck;
            break;
        default:
            s = -ck, c = sk;
            break;
    }
}

constexpr double kLn2Hi = 0x1.62e42fee00000p-1;  // 32 bits: k * kLn2Hi is exact
constexpr double kLn2Lo = 0x1.a39ef35793c76p-33;
constexpr double kLn2 = 0x1.62e42fefa39efp-1;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;

/// e^(hi + lo) * 2^k for |hi + lo| <= about ln2/2.
double ExpKernel(double hi, double lo, int k) {
    const double r = hi - lo;
    const double p =
        0x1p-1 + r * (0x1.5555555555555p-3 +
                      r * (0x1.5555555555555p-5 +
                           r * (0x1.1111111111111p-7 +
                                r * (0x1.6c16c16c16c17p-10 +
                                     r * (0x1.a01a01a01a01ap-13 +
                                          r * (0x1.a01a01a01a01ap-16 +
                                               r * (0x1.71de3a556c734p-19 +
                                                    r * (0x1.27e4fb7789f5cp-22 +
                                                         r * (0x1.ae64567f544e4p-26 +
                                                              r * (0x1.1eed8eff8d898p-29 +
                                                                   r * 0x1.6124613a86d09p-33))))))))));
    // r's own rounding is put back through (hi - r) - lo.
    const double e = 1 + (r + (((hi - r) - lo) + r * r * p));
    return Scale(e, k);
}

double Exp(double x) {
    if (IsNan(x)) return x;
    if (x > 0x1.62e42fefa39efp+9) return kInf;
    if (x < -0x1.74910d52d3052p+9) return 0;
    if (Abs(x) < 0x1p-54) return 1 + x;
    const double n = RoundInt(x * kInvLn2);
    return ExpKernel(x - n * kLn2Hi, n * kLn2Lo, static_cast<int>(n));
}

/// log(x) for finite x > 0, to about an ulp of double.
double Log(double x) {
    int k = 0;
    if (x < 0x1p-1022) {
        x *= 0x1p54;
        k = -54;
    }
    const uint64_t u = Bits(x);
    k += static_cast<int>(u >> 52) - 1023;
    double m = FromBits((u & ((1ull << 52) - 1)) | (1023ull << 52));  // [1, 2)
    if (m > 0x1.6a09e667f3bcdp+0) {
        m *= 0.5;
        ++k;
    }
    // log(m) = 2 atanh(s), s = (m - 1) / (m + 1), |s| < 0.172.
    const double f = m - 1;
    const double s = f / (2 + f);
    const double z = s * s;
    const double p = 0x1.5555555555555p-1 +
                     z * (0x1.999999999999ap-2 +
                          z * (0x1.2492492492492p-2 +
                               z * (0x1.c71c71c71c71cp-3 +
                                    z * (0x1.745d1745d1746p-3 +
                                         z * (0x1.3b13b13b13b14p-3 +
                                              z * (0x1.1111111111111p-3 +
                                                   z * (0x1.e1e1e1e1e1e1ep-4 +
                                                        z * (0x1.af286bca1af28p-4 +
                                                             z * (0x1.8618618618618p-4 +
                                                                  z * (0x1.642c8590b2164p-4 +
                                                                       z * 0x1.47ae147ae147bp-4))))))))));
    const double logm = 2 * s + s * z * p;
    const double kd = k;
    return kd * kLn2Hi + (kd * kLn2Lo + logm);
}

/// atan(t) for t in [0, 1].
double AtanUnit(double t) {
    // Two halvings, atan(t) = 2 atan(t / (1 + sqrt(1 + t^2))), bring t under 0.2.
    t = t / (1 + Sqrt(1 + t * t));
    t = t / (1 + Sqrt(1 + t * t));
    const double z = t * t;
    const double p = -0x1.5555555555555p-2 +
                     z * (0x1.999999999999ap-3 +
                          z * (-0x1.2492492492492p-3 +
                               z * (0x1.c71c71c71c71cp-4 +
                                    z * (-0x1.745d1745d1746p-4 +
                                         z * (0x1.3b13b13b13b14p-4 +
                                              z * (-0x1.1111111111111p-4 +
                                                   z * (0x1.e1e1e1e1e1e1ep-5 +
                                                        z * (-0x1.af286bca1af28p-5 +
                                                             z * (0x1.8618618618618p-5 +
                                                                  z * (-0x1.642c8590b2164p-5 +
                                                                       z * 0x1.47ae147ae147bp-5))))))))));
    return 4 * (t + t * z * p);
}

/// atan(t) for t >= 0 (t may be infinite).
double AtanPositive(double t) {
    if (t <= 1) return AtanUnit(t);
    return kPio2Hi - (AtanUnit(1 / t) - kPio2Lo);
}

bool IsOddInteger(float y) {
    const float a = __builtin_fabsf(y);
    if (a >= 0x1p24f) return false;  // every float from 2^24 on is even
    const auto i = static_cast<int64_t>(a);
    return static_cast<float>(i) == a && (i & 1) != 0;
}

bool IsInteger(float y) {
    const float a = __builtin_fabsf(y);
    return a >= 0x1p23f || static_cast<float>(static_cast<int64_t>(a)) == a;
}

}  // namespace

extern "C" {

float sinf(float x) {
    double s, c;
    SinCos(x, s, c);
    return static_cast<float>(s);
}

float cosf(float x) {
    double s, c;
    SinCos(x, s, c);
    return static_cast<float>(c);
}

void sincosf(float x, float* s, float* c) {
    double sd, cd;
    SinCos(x, sd, cd);
    *s = static_cast<float>(sd);
    *c = static_cast<float>(cd);
}

float tanf(float x) {
    if (IsNan(x) || IsInf(x)) return x - x;
    if (__builtin_fabsf(x) < 0x1p-27f) return x;
    double hi, lo;
    const int q = Reduce(x, hi, lo);
    const double s = SinKernel(hi, lo), c = CosKernel(hi, lo);
    return static_cast<float>((q & 1) ? -c / s : s / c);
}

double sin(double x) {
    double s, c;
    SinCos(x, s, c);
    return s;
}

double cos(double x) {
    double s, c;
    SinCos(x, s, c);
    return c;
}

// What a compiler makes of sin(x) and cos(x) of the same x.
void sincos(double x, double* s, double* c) {
    SinCos(x, *s, *c);
}

float atanf(float x) {
    if (IsNan(x)) return x;
    const double a = AtanPositive(Abs(x));
    return static_cast<float>(x < 0 ? -a : a);
}

float atan2f(float y, float x) {
    if (IsNan(x) || IsNan(y)) return x + y;
    const bool yNeg = __builtin_signbit(y);
    const bool xNeg = __builtin_signbit(x);
    double a;
    if (y == 0) {
        a = xNeg ? kPi : 0;
    } else if (x == 0) {
        a = kPio2Hi;
    } else if (IsInf(x)) {
        if (IsInf(y))
            a = xNeg ? 3 * kPi / 4 : kPi / 4;
        else
            a = xNeg ? kPi : 0;
    } else if (IsInf(y)) {
        a = kPio2Hi;
    } else {
        a = AtanPositive(Abs(static_cast<double>(y)) / Abs(static_cast<double>(x)));
        if (xNeg) a = kPi - a;
    }
    return static_cast<float>(yNeg ? -a : a);
}

float asinf(float x) {
    const double ax = Abs(x);
    if (!(ax <= 1)) return (x - x) / (x - x);
    if (ax < 0x1p-27) return x;
    const double a = AtanPositive(ax / Sqrt((1 - ax) * (1 + ax)));
    return static_cast<float>(x < 0 ? -a : a);
}

float acosf(float x) {
    if (!(Abs(x) <= 1)) return (x - x) / (x - x);
    const double xd = x;
    return static_cast<float>(2 * AtanPositive(Sqrt((1 - xd) / (1 + xd))));
}

double exp(double x) {
    return Exp(x);
}

float expf(float x) {
    if (IsNan(x)) return x;
    if (x > 0x1.62e43p+6f) return static_cast<float>(kInf);
    if (x < -0x1.9fe368p+6f) return 0;
    return static_cast<float>(Exp(x));
}

float exp2f(float x) {
    if (IsNan(x)) return x;
    if (x >= 128) return static_cast<float>(kInf);
    if (x < -150) return 0;
    const double n = RoundInt(x);
    const double r = (static_cast<double>(x) - n) * kLn2;  // x - n is exact
    return static_cast<float>(ExpKernel(r, 0, static_cast<int>(n)));
}

float logf(float x) {
    if (IsNan(x)) return x;
    if (x < 0) return (x - x) / (x - x);
    if (x == 0) return static_cast<float>(-kInf);
    if (IsInf(x)) return x;
    return static_cast<float>(Log(x));
}

float log2f(float x) {
    if (IsNan(x)) return x;
    if (x < 0) return (x - x) / (x - x);
    if (x == 0) return static_cast<float>(-kInf);
    if (IsInf(x)) return x;
    const uint64_t u = Bits(x);
    if ((u & ((1ull << 52) - 1)) == 0) return static_cast<float>(static_cast<int>(u >> 52) - 1023);  // 2^k
    return static_cast<float>(Log(x) * kInvLn2);
}

float powf(float x, float y) {
    if (y == 0 || x == 1) return 1;
    if (IsNan(x) || IsNan(y)) return x + y;
    // What a compiler may put in place of a call with these exponents, bit for bit.
    if (y == 1) return x;
    if (y == 2) return x * x;
    if (y == -1) return 1 / x;
    const bool odd = IsOddInteger(y);
    if (IsInf(y)) {
        const float ax = __builtin_fabsf(x);
        if (ax == 1) return 1;
        return (ax < 1) == (y < 0) ? static_cast<float>(kInf) : 0.0f;
    }
    if (x == 0) {
        if (y < 0) return odd ? 1 / x : static_cast<float>(kInf);
        return odd ? x : 0.0f;
    }
    if (IsInf(x)) {
        if (x > 0) return y < 0 ? 0.0f : x;
        if (y < 0) return odd ? -0.0f : 0.0f;
        return odd ? x : -x;
    }
    bool negate = false;
    if (x < 0) {
        if (!IsInteger(y)) return (x - x) / (x - x);
        negate = odd;
    }
    const double t = static_cast<double>(y) * Log(Abs(x));
    double r;
    if (t > 89)
        r = kInf;
    else if (t < -104)
        r = 0;
    else
        r = Exp(t);
    return static_cast<float>(negate ? -r : r);
}

}  // extern "C"
