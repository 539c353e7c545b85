/*
 * Turns the map of bests into JSON text and back. Format writes the text by hand in one fixed
 * layout; Parse checks size, syntax, version and then the level entries, and returns the first
 * failure with its reason. Levels are 0-based in the map and 1-based in the text, so Format adds
 * one and Parse takes it off. A map comes back only when every entry passed.
 */
#include "flow/level_bests_file.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "flow/player.h"
#include "platform/storage/outside_json.h"

namespace LevelBestsFile {

namespace {

using json = nlohmann::json;
using Result = platform::Expected<Bests>;

/// The level number a key spells: plain decimal digits, no sign, no leading zero; 0 if none.
int64_t LevelNumber(const std::string& key) {
    // Ten digits are enough for the largest level number and cannot overflow 64 bits. Zero can
    // stand for a refusal because level numbers start at 1: "12" gives 12, while "07", "+7" and an
    // empty key give 0.
    if (key.empty() || key.size() > 10 || key[0] == '0') return 0;
    int64_t n = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

/// Why the member cannot be read, or empty when `out` was set.
std::string ReadInt(
    const json& record, const std::string& where, const char* name, int low, int high, int& out) {
    const auto it = record.find(name);
    const std::string at = where + "." + name;
    if (it == record.end()) return at + " is missing";
    if (!it->is_number_integer()) return at + " is not an integer";
    // Non-negative numbers read as unsigned: compare them so, or the largest ones wrap.
    const bool inRange = it->is_number_unsigned()
                             ? (low <= 0 || it->get<uint64_t>() >= static_cast<uint64_t>(low)) &&
                                   it->get<uint64_t>() <= static_cast<uint64_t>(high)
                             : it->get<int64_t>() >= low && it->get<int64_t>() <= high;
    if (!inRange) return at + " is out of range";
    // The range check has already kept the value between two ints, so the cast loses nothing.
    out = static_cast<int>(it->get<int64_t>());
    return {};
}

}  // namespace

std::string Format(const Bests& bests) {
    std::string out = "{\n  \"version\": " + std::to_string(kVersion) + ",\n  \"levels\": {";
    const char* separator = "\n";
    for (const auto& [levelId, best] : bests) {
        out += separator;
        // Widening before adding one keeps the largest int index from overflowing.
        out += "    \"" + std::to_string(static_cast<int64_t>(levelId) + 1) +
               "\": {\"attempts\": " + std::to_string(best.attempts) +
               ", \"coins\": " + std::to_string(best.coins) +
               ", \"coinsOnTable\": " + std::to_string(best.coinsOnTable) + "}";
        separator = ",\n";
    }
    out += bests.empty() ? "}\n}\n" : "\n  }\n}\n";
    return out;
}

Result Parse(std::string_view text) {
    if (text.size() > kMaxBytes) return Result::Failure("the file is larger than any record of bests");
    platform::JsonFault fault;
    const std::optional<json> parsed = platform::ParseOutsideJson(text, fault);
    if (!parsed) return Result::Failure("the file is not JSON: " + fault.Text());
    const json& root = *parsed;
    if (!root.is_object()) return Result::Failure("the document is not a JSON object");
    const auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer() || *version != kVersion)
        return Result::Failure("version is not " + std::to_string(kVersion));
    const auto levels = root.find("levels");
    if (levels == root.end() || !levels->is_object()) return Result::Failure("levels is not an object");

    Bests bests;
    for (const auto& [key, record] : levels->items()) {
        const int64_t number = LevelNumber(key);
        // The key "2147483647" becomes the last index, 2147483646; "2147483648" is refused, so the
        // cast to int below cannot overflow.
        if (number < 1 || number > static_cast<int64_t>(MAX_LEVEL_INDEX) + 1)
            return Result::Failure(
                "levels has a key that is no level number: \"" +
                json(key.substr(0, 32)).dump(-1, ' ', true, json::error_handler_t::replace) + "\"");
        const std::string where = "levels." + key;
        if (!record.is_object()) return Result::Failure(where + " is not an object");
        LevelBest best;
        std::string why;
        // The table's coins are read first because they are the upper limit for the coins taken: 3
        // coins on a table of 2 is out of range.
        if (!(why = ReadInt(record, where, "coinsOnTable", 0, kMaxCoinsOnTable, best.coinsOnTable)).empty() ||
            !(why = ReadInt(record, where, "coins", 0, best.coinsOnTable, best.coins)).empty() ||
            !(why = ReadInt(record, where, "attempts", 1, std::numeric_limits<int>::max(), best.attempts))
                 .empty())
            return Result::Failure(why);
        bests[static_cast<int>(number - 1)] = best;
    }
    return bests;
}

}  // namespace LevelBestsFile
