/*
 * Turns a small file's bytes into a pasteable text code and back. Encoding appends a CRC-32 to the
 * bytes, writes the result as base64url and puts the tag and version in front. Decoding undoes
 * this in reverse, checking the prefix before the body and the body before the checksum, and
 * answers the first mismatch with a message for the player. Both directions build the checked
 * prefix with the same helper, so its format can only change for both at once.
 */
#include "platform/storage/file_code.h"

#include <array>

namespace platform {

namespace {

// A character's index is its six-bit value, so the order must match SixBits: 'a' is 26 and '0' is
// 52 in both.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int SixBits(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

bool Space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string Prefix(std::string_view tag, int version) {
    return std::string(tag) + std::to_string(version) + ".";
}

}  // namespace

std::string ToBase64Url(std::string_view bytes) {
    std::string out;
    // Rounds up to the exact length without padding: 4 bytes give (16 + 2) / 3 = 6 characters.
    out.reserve((bytes.size() * 4 + 2) / 3);
    uint32_t acc = 0;
    int bits = 0;
    for (const char c : bytes) {
        // The cast stops bytes above 127 from sign-extending over the bits already held. At most
        // 12 bits are still needed here; older ones may shift out of the top.
        acc = (acc << 8) | static_cast<unsigned char>(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kAlphabet[(acc >> bits) & 63];
        }
    }
    // Fills the last character with zero bits on the right. "M" is 01001101: 010011 gives 'T', and
    // the remaining 01 becomes 010000, 'Q', so the text is "TQ".
    if (bits > 0) out += kAlphabet[(acc << (6 - bits)) & 63];
    return out;
}

bool FromBase64Url(std::string_view text, std::string& out) {
    // A single leftover character carries six bits, too few for a byte.
    if (text.size() % 4 == 1) return false;
    out.clear();
    out.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (const char c : text) {
        const int v = SixBits(c);
        // Leaves the bytes decoded so far in out, so callers must not use it after false.
        if (v < 0) return false;
        acc = ((acc << 6) | static_cast<uint32_t>(v)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    // The leftover bits must be the zeros the encoder put there. "TQ" passes, while "TR" leaves
    // 0001 and is refused, so two texts cannot decode to the same bytes.
    return (acc & ((1u << bits) - 1)) == 0;
}

uint32_t Crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // Shifts one bit out per round and folds the polynomial in when that bit was set, so
            // each entry holds the effect of a whole byte.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Starting from all ones makes leading zero bytes count. With the final inversion, empty input
    // gives 0.
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

Expected<std::string> EncodeFileCode(std::string_view tag, std::string_view bytes) {
    if (bytes.empty()) return Expected<std::string>::Failure("there is nothing to copy yet");
    if (bytes.size() > kFileCodeMaxBytes)
        return Expected<std::string>::Failure("the file is too large for a code (" +
                                              std::to_string(bytes.size()) + " bytes)");
    std::string body(bytes);
    // The check covers the version too: a code whose digit was edited does not pass as another.
    const uint32_t crc = Crc32(Prefix(tag, kFileCodeVersion) + body);
    // Highest byte first, the order in which DecodeFileCode puts the checksum together again.
    for (int shift = 24; shift >= 0; shift -= 8) body += static_cast<char>((crc >> shift) & 0xFF);
    return Prefix(tag, kFileCodeVersion) + ToBase64Url(body);
}

Expected<std::string> DecodeFileCode(std::string_view tag, std::string_view text) {
    using Result = Expected<std::string>;
    // Counts white space too, because it runs before the copy below and bounds its allocation. A
    // full 4096-byte file needs 5467 characters after the prefix, which leaves room for wrapping.
    if (text.size() > kFileCodeMaxText) return Result::Failure("that code is too long to be a progress code");
    std::string code;
    code.reserve(text.size());
    for (const char c : text)
        if (!Space(c)) code += c;
    if (code.empty()) return Result::Failure("there is no code to read: paste the whole code");
    if (code.compare(0, tag.size(), tag) != 0)
        return Result::Failure("that is not a tablefoot progress code");
    size_t at = tag.size();
    int version = 0;
    size_t digits = 0;
    // Four digits at most keep version within 9999, far from overflow. A fifth digit then fails
    // the test for the dot.
    while (at < code.size() && code[at] >= '0' && code[at] <= '9' && digits < 4) {
        version = version * 10 + (code[at] - '0');
        ++at;
        ++digits;
    }
    if (digits == 0 || at >= code.size() || code[at] != '.')
        return Result::Failure("that is not a tablefoot progress code");
    if (version != kFileCodeVersion)
        return Result::Failure(version > kFileCodeVersion
                                   ? "that code comes from a newer tablefoot: update this one first"
                                   : "that is not a tablefoot progress code");
    std::string body;
    if (!FromBase64Url(std::string_view(code).substr(at + 1), body))
        return Result::Failure(
            "that code is damaged (it has characters or a length no code has): copy it again whole");
    // Four bytes would be a checksum with no content, which EncodeFileCode refuses to write.
    if (body.size() <= 4) return Result::Failure("that code is cut short: copy it again whole");
    const std::string bytes = body.substr(0, body.size() - 4);
    uint32_t crc = 0;
    for (size_t i = body.size() - 4; i < body.size(); ++i)
        crc = (crc << 8) | static_cast<unsigned char>(body[i]);
    if (crc != Crc32(Prefix(tag, version) + bytes))
        return Result::Failure("that code is damaged (its check does not match): copy it again whole");
    // Needed besides the text limit: 8192 characters could decode to about 6 KB.
    if (bytes.size() > kFileCodeMaxBytes)
        return Result::Failure("that code is too long to be a progress code");
    return bytes;
}

}  // namespace platform
