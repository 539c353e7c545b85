// A small file's bytes as a text code a player can copy and paste: versioned, checksummed and
// made of URL-safe characters only, so it survives a chat message, an e-mail or an address.
//
//   <tag><version>.<base64url of the bytes followed by their CRC-32, no padding>
//
// The decoder takes outside input: it bounds every length before it allocates, accepts white
// space anywhere (a mail program may wrap the code) and refuses anything else it does not know
// with a sentence meant for the player.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/storage/result.h"

namespace platform {

/// The largest file a code carries, and the longest text the decoder reads.
inline constexpr size_t kFileCodeMaxBytes = 4096;
inline constexpr size_t kFileCodeMaxText = 8192;
/// The only version written so far.
inline constexpr int kFileCodeVersion = 1;

/// `bytes` as a code starting with `tag` (lower-case letters); fails above kFileCodeMaxBytes.
Expected<std::string> EncodeFileCode(std::string_view tag, std::string_view bytes);
/// The bytes a code of this `tag` carries, or why the text is not such a code.
Expected<std::string> DecodeFileCode(std::string_view tag, std::string_view text);

/// CRC-32 (the zlib polynomial) of the bytes.
uint32_t Crc32(std::string_view bytes);

/// Bytes as URL-safe base64 (A-Z a-z 0-9 - _), without padding.
std::string ToBase64Url(std::string_view bytes);
/// The bytes of such a text; false when a character is foreign or the text cannot come from
/// ToBase64Url (a length of one past a group of four, or unused bits set in the last character).
bool FromBase64Url(std::string_view text, std::string& out);

}  // namespace platform
