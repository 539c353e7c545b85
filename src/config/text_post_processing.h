// Short display texts of numbers (12.3K, 123M) from the UI settings' patterns, and escape handling.
#pragma once

#include <string>
#include <string_view>

class TextPostProcessing {
public:
    /// The value as a float, formatted as the float form does.
    static std::string ClampNumerics(int numericValue);
    /// Picks the pattern by size: below 1,000 (also negative and NaN) the two-digit pattern,
    /// then thousands, ten and hundred thousands, millions, ten and hundred millions.
    /// Patterns come from Settings::UI, or a new UISettings' defaults while there is none.
    static std::string ClampNumerics(float numericValue);
    /// numericValue / divider in single precision into the pattern; with truncateFraction the
    /// quotient's fraction is cut off toward zero first.
    static std::string ClampThousands(float numericValue,
                                      int divider,
                                      std::string_view pattern,
                                      bool truncateFraction = false);
    /// The same operation as ClampThousands.
    static std::string ClampMillions(float numericValue,
                                     int divider,
                                     std::string_view pattern,
                                     bool truncateFraction = false);
    /// Every backslash-n pair becomes a line feed.
    static std::string ProcessEscapeCharacters(std::string_view str);
};
