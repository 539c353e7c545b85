// Checking that bytes are UTF-8 text before they are taken as such.
#pragma once

#include <cstddef>
#include <string_view>

namespace utf8 {

/// Offset of the first byte that starts no well-formed UTF-8 sequence (an overlong form, a
/// surrogate, a code point beyond U+10FFFF or a cut sequence), or npos when all are.
size_t FirstInvalidByte(std::string_view bytes);

}  // namespace utf8
