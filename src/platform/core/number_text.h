// Floating-point numbers to text and back, the way std::to_chars and std::from_chars do it.
//
// Some standard libraries (the browser build's among them) ship <charconv> without the
// floating-point overloads. These give the same characters as std::to_chars in every format
// (shortest round-trip digits, fixed, scientific, with or without a precision), built on the C
// library's correctly rounded printf and strtod, so both builds write identical files.
#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

namespace platform {

namespace numtext {

/// Shortest text that reads back as `value`: fixed or scientific, whichever is shorter.
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
/// Shortest round-trip digits in the given format (fixed, scientific or general).
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format);
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format);
/// Exactly `precision` digits after the point (fixed, scientific) or significant (general).
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision);
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format, int precision);

/// Reads a decimal number as std::from_chars does: no leading whitespace or '+', stops at the
/// first character that is not part of it, result_out_of_range leaves `value` unchanged.
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);

}  // namespace numtext

}  // namespace platform
