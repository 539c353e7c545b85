// Reading JSON that comes from outside the program (the save file, preferences, recordings,
// assets): one reader, so each refuses the same things and says where and why in the same words.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Deepest nesting of arrays and objects an outside document may have. The game writes at most
/// 2 levels (the save file) and authors at most 6 (the assets); a bound keeps a hostile file from
/// costing a stack frame per level in whatever later walks or writes the document.
inline constexpr int kJsonNestingLimit = 64;

/// Where a document was refused: 1-based line and column of the byte, and the reason.
struct JsonFault {
    int line = 1;
    int column = 1;
    std::string reason;
    /// "line L, column C: reason".
    std::string Text() const;
};

/// Line and column of the byte at `offset` of `text`.
JsonFault JsonFaultAt(std::string_view text, size_t offset, std::string reason);

/// The library's message `what` without its "[json.exception...] parse error at ...: " prefix.
std::string JsonReason(const std::string& what);

/// The 0-based byte where the parser stops on `text`, for errors of the library that carry no
/// position of their own (a number no double holds, 1e400, comes as out_of_range).
size_t JsonStopOffset(std::string_view text);

/// The first place where `text` nests arrays and objects deeper than kJsonNestingLimit.
std::optional<JsonFault> FindTooDeepNesting(std::string_view text);

/// The document, or nothing with `fault` set: text that is no JSON (a cut document, invalid
/// UTF-8, a number no double holds such as 1e400) or that nests too deep.
std::optional<nlohmann::json> ParseOutsideJson(std::string_view text, JsonFault& fault);

}  // namespace platform
