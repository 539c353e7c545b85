/*
 * Turns numbers into short counter texts and expands line-feed escapes. A value is matched against
 * falling thresholds, divided by a thousand or a million, and put into the pattern for its size.
 * Patterns are looked up on each call, so newly published settings take effect at once.
 */
#include "config/text_post_processing.h"

#include <cmath>

#include "config/settings.h"
#include "foundation/text/composite_format.h"

namespace {

const RuntimeSettings::UISettings& Patterns() {
    static const RuntimeSettings::UISettings defaults;
    return RuntimeSettings::Settings::UI ? *RuntimeSettings::Settings::UI : defaults;
}

}  // namespace

std::string TextPostProcessing::ClampNumerics(int numericValue) {
    // Large integers round here: 99,999,999 becomes 100000000.0f and so takes the hundred-millions
    // branch.
    return ClampNumerics(static_cast<float>(numericValue));
}

std::string TextPostProcessing::ClampNumerics(float v) {
    const RuntimeSettings::UISettings& ui = Patterns();
    // Order matters: the first threshold reached wins, so larger ones must stay above smaller
    // ones.
    if (v >= 100000000.0f) return ClampMillions(v, 1000000, ui.HundredMillionsPattern, true);
    if (v >= 10000000.0f) return ClampMillions(v, 1000000, ui.TenMillionsPattern, false);
    if (v >= 1000000.0f) return ClampMillions(v, 1000000, ui.MillionsPattern, false);
    // The default pattern here sets no digit limit, so truncation drops the decimals: 999,999
    // gives 999.999, then 999K.
    if (v >= 100000.0f) return ClampThousands(v, 1000, ui.HundredThousandsPattern, true);
    if (v >= 10000.0f) return ClampThousands(v, 1000, ui.TenThousandsPattern, false);
    if (v >= 1000.0f) return ClampThousands(v, 1000, ui.ThousandsPattern, false);
    return Utils::FormatComposite(ui.TwoDigitsPattern, v);
}

std::string TextPostProcessing::ClampThousands(float numericValue,
                                               int divider,
                                               std::string_view pattern,
                                               bool truncateFraction) {
    const float q = numericValue / static_cast<float>(divider);
    if (truncateFraction) return Utils::FormatComposite(pattern, std::trunc(static_cast<double>(q)));
    return Utils::FormatComposite(pattern, q);
}

std::string TextPostProcessing::ClampMillions(float numericValue,
                                              int divider,
                                              std::string_view pattern,
                                              bool truncateFraction) {
    return ClampThousands(numericValue, divider, pattern, truncateFraction);
}

std::string TextPostProcessing::ProcessEscapeCharacters(std::string_view str) {
    std::string out;
    out.reserve(str.size());
    for (size_t i = 0; i < str.size(); ++i) {
        // The bounds check lets a trailing backslash through unchanged. Two backslashes before an
        // n yield one backslash and a line feed.
        if (str[i] == '\\' && i + 1 < str.size() && str[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += str[i];
        }
    }
    return out;
}
