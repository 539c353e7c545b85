#include "platform/core/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace numtext {

namespace {

/// A finite non-zero magnitude as decimal digits: value = 0.d1d2d3... x 10^(exponent + 1).
struct Digits {
    char digits[24] = {};
    int count = 0;
    int exponent = 0;  // of the first digit
};

template <class F>
F ReadBack(const char* text) {
    if constexpr (sizeof(F) == sizeof(float))
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

/// Splits "%.*e" output ("d.ddde+XX") into digits and exponent.
void Split(const char* text, Digits& out) {
    out.count = 0;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') out.digits[out.count++] = *p;
    out.exponent = *p == 'e' ? std::atoi(p + 1) : 0;
}

/// Writes digits back as scientific text that strtod reads.
void Join(const Digits& d, char* text) {
    char* p = text;
    *p++ = d.digits[0];
    if (d.count > 1) {
        *p++ = '.';
        for (int i = 1; i < d.count; ++i) *p++ = d.digits[i];
    }
    std::snprintf(p, 8, "e%d", d.exponent);
}

/// Adds `step` (+1 or -1) to the last digit, carrying; false if the digits run out.
bool Nudge(Digits& d, int step) {
    int i = d.count - 1;
    if (step > 0) {
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i < 0) {
            // 999 + 1 = 1000: one digit more in front, the same count.
            d.digits[0] = '1';
            for (int k = 1; k < d.count; ++k) d.digits[k] = '0';
            ++d.exponent;
            return true;
        }
        ++d.digits[i];
    } else {
        while (i >= 0 && d.digits[i] == '0') d.digits[i--] = '9';
        if (i < 0) return false;
        --d.digits[i];
        if (d.digits[0] == '0') return false;  // would lose a digit: not this length
    }
    return true;
}

/// The fewest digits that read back as `value` (positive, finite), the nearest of them when
/// there is a choice.
template <class F>
Digits Shortest(F value) {
    constexpr int kMax = sizeof(F) == sizeof(float) ? 9 : 17;
    char text[64];
    Digits d;
    for (int p = 1; p <= kMax; ++p) {
        std::snprintf(text, sizeof text, "%.*e", p - 1, static_cast<double>(value));
        Split(text, d);
        const F back = ReadBack<F>(text);
        if (back == value) break;
        // The nearest p digits miss; near a power of two the interval that reads back is
        // lopsided and the neighbour on the far side may still land in it.
        Digits other = d;
        if (Nudge(other, back < value ? +1 : -1)) {
            Join(other, text);
            if (ReadBack<F>(text) == value) {
                d = other;
                break;
            }
        }
    }
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    return d;
}

/// Appends with a bound; false once the buffer is full.
struct Out {
    char* p;
    char* last;
    bool ok = true;
    void Put(char c) {
        if (p == last)
            ok = false;
        else
            *p++ = c;
    }
    void Put(const char* s) {
        while (*s) Put(*s++);
    }
};

void WriteScientific(Out& out, const Digits& d) {
    out.Put(d.digits[0]);
    if (d.count > 1) {
        out.Put('.');
        for (int i = 1; i < d.count; ++i) out.Put(d.digits[i]);
    }
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    out.Put(exp);
}

/// Fixed notation; a whole number is written exactly (123456792, not 123456790), as the
/// standard library does.
template <class F>
void WriteFixed(Out& out, const Digits& d, F magnitude) {
    if (d.exponent + 1 >= d.count) {
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(magnitude));
        out.Put(text);
        return;
    }
    if (d.exponent < 0) {
        out.Put("0.");
        for (int i = 0; i < -d.exponent - 1; ++i) out.Put('0');
        for (int i = 0; i < d.count; ++i) out.Put(d.digits[i]);
        return;
    }
    for (int i = 0; i <= d.exponent; ++i) out.Put(i < d.count ? d.digits[i] : '0');
    if (d.count > d.exponent + 1) {
        out.Put('.');
        for (int i = d.exponent + 1; i < d.count; ++i) out.Put(d.digits[i]);
    }
}

template <class F>
int FixedLength(const Digits& d, F magnitude) {
    if (d.exponent + 1 >= d.count) return std::snprintf(nullptr, 0, "%.0f", static_cast<double>(magnitude));
    if (d.exponent < 0) return 2 + (-d.exponent - 1) + d.count;
    return d.exponent + 1 + (d.count > d.exponent + 1 ? 1 + d.count - d.exponent - 1 : 0);
}

int ScientificLength(const Digits& d) {
    const int e = std::abs(d.exponent);
    return d.count + (d.count > 1 ? 1 : 0) + 2 + (e >= 100 ? 3 : 2);
}

std::to_chars_result Done(const Out& out, char* last) {
    if (!out.ok) return {last, std::errc::value_too_large};
    return {out.p, std::errc()};
}

/// inf, nan and zero, which have no digits; true when handled.
template <class F>
bool Special(Out& out, F value, std::chars_format format) {
    if (std::isnan(value)) {
        out.Put(std::signbit(value) ? "-nan" : "nan");
        return true;
    }
    if (std::signbit(value)) out.Put('-');
    if (std::isinf(value)) {
        out.Put("inf");
        return true;
    }
    if (value == 0) {
        out.Put(format == std::chars_format::scientific ? "0e+00" : "0");
        return true;
    }
    return false;
}

/// The %g precision of the general style with shortest digits (printf's default).
template <class F>
constexpr int kGeneralDigits = 6;

/// Shortest digits: plain picks the shorter of fixed and scientific (fixed on a tie); general
/// is %g's choice of style with those digits.
template <class F>
std::to_chars_result WriteShortest(char* first, char* last, F value, std::chars_format format, bool plain) {
    Out out{first, last};
    if (Special(out, value, format)) return Done(out, last);
    const F magnitude = std::fabs(value);
    const Digits d = Shortest(magnitude);
    bool fixed = format == std::chars_format::fixed;
    if (plain)
        fixed = FixedLength(d, magnitude) <= ScientificLength(d);
    else if (format == std::chars_format::general)
        fixed = d.exponent >= -4 && d.exponent < kGeneralDigits<F>;
    if (fixed)
        WriteFixed(out, d, magnitude);
    else
        WriteScientific(out, d);
    return Done(out, last);
}

template <class F>
std::to_chars_result WritePrecise(char* first, char* last, F value, std::chars_format format, int precision) {
    if (precision < 0) precision = 6;
    const char* pattern = format == std::chars_format::fixed        ? "%.*f"
                          : format == std::chars_format::scientific ? "%.*e"
                                                                    : "%.*g";
    if (std::isnan(value)) return WriteShortest(first, last, value, format, false);
    const int n = std::snprintf(nullptr, 0, pattern, precision, static_cast<double>(value));
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern, precision, static_cast<double>(value));
    text.pop_back();
    if (static_cast<ptrdiff_t>(text.size()) > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

template <class F>
std::from_chars_result Read(const char* first, const char* last, F& value) {
    // std::from_chars takes no leading whitespace, no '+' and no hexadecimal prefix.
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || *p == '+' || *p == ' ' || *p == '\t' || *p == '\n')
        return {first, std::errc::invalid_argument};
    // "0x10" reads as 0 followed by other text, not as hexadecimal.
    if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) last = p + 1;
    if (!((*p >= '0' && *p <= '9') || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
        return {first, std::errc::invalid_argument};
    char small[64];
    std::string big;
    const size_t length = static_cast<size_t>(last - first);
    char* text = small;
    if (length < sizeof small) {
        std::memcpy(small, first, length);
        small[length] = '\0';
    } else {
        big.assign(first, last);
        text = big.data();
    }
    char* end = nullptr;
    errno = 0;
    F parsed;
    if constexpr (sizeof(F) == sizeof(float))
        parsed = std::strtof(text, &end);
    else
        parsed = std::strtod(text, &end);
    if (end == text) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text);
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value) {
    return WriteShortest(first, last, value, std::chars_format::general, true);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
    return WriteShortest(first, last, value, std::chars_format::general, true);
}
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format) {
    return WriteShortest(first, last, value, format, false);
}
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format) {
    return WriteShortest(first, last, value, format, false);
}
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision) {
    return WritePrecise(first, last, value, format, precision);
}
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format, int precision) {
    return WritePrecise(first, last, value, format, precision);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return Read(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return Read(first, last, value);
}

}  // namespace numtext

}  // namespace platform
