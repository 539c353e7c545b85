// Fills a composite-format pattern ("{0}", "{0:0.##}", "{0:0.#}", ...) with one number,
// always with a decimal point whatever the process locale.
#pragma once

#include <string>
#include <string_view>

namespace Utils {

/// Replaces every "{0}" by the value in its shortest round-trip form and every "{0:F}" by the
/// value in the custom format F: '0' a required digit, '#' an optional one, one '.' before the
/// decimals (at most two, three... as written); the last shown decimal is rounded to nearest,
/// ties to even. "{{" and "}}" give braces; other placeholders are kept as written.
std::string FormatComposite(std::string_view pattern, float value);
/// The same for a double: its shortest form has the digits of a double.
std::string FormatComposite(std::string_view pattern, double value);

}  // namespace Utils
