/*
 * Fills a pattern with one number in a single pass from left to right. Format copies plain text
 * and hands each placeholder on: "{0}" goes to Shortest, while "{0:F}" goes through ParseCustom,
 * which turns F into digit counts, and then to Custom, which rounds and trims by those counts.
 * Both public overloads share the template, so a float keeps its own short digits in "{0}".
 */
#include "foundation/text/composite_format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/core/number_text.h"

namespace Utils {
namespace {

template <class F>
std::string NonFinite(F value) {
    // NaN compares false with everything, so without this test it would come out as "Infinity".
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

/// Shortest round-trip digits: plain decimals up to 1e15, exponent form beyond, as a text of
/// the value's own precision.
template <class F>
std::string Shortest(F value) {
    if (!std::isfinite(value)) return NonFinite(value);
    char buf[64];
    const bool fixed = std::fabs(value) < static_cast<F>(1e15);
    const auto res =
        fixed ? platform::numtext::ToChars(buf, buf + sizeof buf, value, std::chars_format::fixed)
              : platform::numtext::ToChars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string s(buf, res.ptr);
    if (!fixed)
        for (char& c : s)
            if (c == 'e') c = 'E';
    // Negative zero prints as "-0" in fixed form.
    if (s == "-0") s = "0";
    return s;
}

// Digit counts read from a format: "#,0.00" gives 1, 2, 2 and "0.0##" gives 1, 1, 3.
// requiredDecimals never exceeds maxDecimals, because a '0' after the point raises both.
struct CustomFormat {
    int minIntegerDigits = 0;
    int requiredDecimals = 0;
    int maxDecimals = 0;
};

/// Parses a digit-placeholder format such as "0.##" or "#,0.00" (grouping commas are ignored);
/// false for anything else.
bool ParseCustom(std::string_view format, CustomFormat& out) {
    bool afterPoint = false;
    bool optionalSeen = false;
    for (char c : format) {
        if (c == '.') {
            if (afterPoint) return false;
            afterPoint = true;
        } else if (c == '0') {
            if (!afterPoint) {
                ++out.minIntegerDigits;
            } else {
                // Two counts can only describe required decimals followed by optional ones, so
                // "0.#0" is refused.
                if (optionalSeen) return false;
                ++out.requiredDecimals;
                ++out.maxDecimals;
            }
        } else if (c == '#') {
            // Before the point a '#' changes nothing: integer digits are shown however many there
            // are.
            if (afterPoint) {
                optionalSeen = true;
                ++out.maxDecimals;
            }
        } else if (c != ',') {
            return false;
        }
    }
    return !format.empty();
}

std::string Custom(double value, const CustomFormat& f) {
    if (!std::isfinite(value)) return NonFinite(value);
    char buf[400];
    // The only rounding happens here, at maxDecimals; the later steps cut or add zeros and leave
    // the value alone.
    const auto res =
        platform::numtext::ToChars(buf, buf + sizeof buf, value, std::chars_format::fixed, f.maxDecimals);
    std::string s(buf, res.ptr);
    bool negative = false;
    // The sign is set aside so that the digit positions below count from 0; it goes back on last.
    if (!s.empty() && s[0] == '-') {
        negative = true;
        s.erase(0, 1);
    }
    // Drop optional trailing zeros, then the point if no decimals remain.
    const size_t point = s.find('.');
    if (point != std::string::npos) {
        // With "0.##", 2.00 shrinks to "2." here and then loses its point; with "0.0#", 2.50 stops
        // at "2.5".
        size_t keep = s.size();
        while (keep > point + 1 + static_cast<size_t>(f.requiredDecimals) && s[keep - 1] == '0') --keep;
        if (keep == point + 1) keep = point;
        s.resize(keep);
    }
    // Integer digits: at least minIntegerDigits, and a lone zero only when it is required.
    size_t intEnd = s.find('.');
    if (intEnd == std::string::npos) intEnd = s.size();
    // Under "#.##" the value 0.5 becomes ".5".
    if (intEnd == 1 && s[0] == '0' && f.minIntegerDigits == 0) {
        s.erase(0, 1);
        intEnd = 0;
    }
    // Under "000" the value 7 has one integer digit, so two zeros go in front: "007".
    if (static_cast<int>(intEnd) < f.minIntegerDigits)
        s.insert(0, static_cast<size_t>(f.minIntegerDigits) - intEnd, '0');
    // Zero under "#" has lost its only digit by now and still has to show something.
    if (s.empty()) s = "0";
    // A value that shows as zero shows no sign.
    if (negative && s.find_first_not_of("0.") != std::string::npos) s.insert(0, 1, '-');
    return s;
}

template <class F>
std::string Format(std::string_view pattern, F value) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives the text "{0}" and not
        // the value.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const size_t close = pattern.find('}', i);
            if (close != std::string_view::npos) {
                const std::string_view item = pattern.substr(i + 1, close - i - 1);
                if (item == "0") {
                    out += Shortest(value);
                    // The loop's own increment then steps past the closing brace.
                    i = close;
                    continue;
                }
                // ParseCustom adds to the counts and may leave some behind when it fails, so each
                // placeholder starts from a fresh one.
                CustomFormat f;
                if (item.size() > 2 && item.substr(0, 2) == "0:" && ParseCustom(item.substr(2), f)) {
                    out += Custom(static_cast<double>(value), f);
                    i = close;
                    continue;
                }
            }
        }
        // A brace that opens no known placeholder is copied alone and scanning goes on right after
        // it, so "{1}" comes out unchanged.
        out += c;
    }
    return out;
}

}  // namespace

std::string FormatComposite(std::string_view pattern, float value) {
    return Format(pattern, value);
}

std::string FormatComposite(std::string_view pattern, double value) {
    return Format(pattern, value);
}

}  // namespace Utils
