/*
 * Turns a DailyState into a small JSON text and back. Format writes the members that Parse
 * requires, so a key added or renamed in one must change in the other. Parse works from the
 * outside in: size, syntax, version, single members, then the rules between members. The first
 * failure ends it with a reason, and no partly filled state gets out.
 */
#include "flow/daily_file.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/storage/outside_json.h"

namespace DailyFile {

namespace {

using json = nlohmann::json;
using platform::Calendar;
using Result = platform::Expected<DailyState>;

// The quotes belong to the result, so an absent date becomes a bare null, which ReadDate accepts
// as no date.
std::string DateText(const std::optional<platform::Date>& date) {
    return date ? "\"" + Calendar::Format(*date) + "\"" : "null";
}

/// Why the member is no date or null, or empty when `out` was set.
std::string ReadDate(const json& root, const char* name, std::optional<platform::Date>& out) {
    const auto it = root.find(name);
    if (it == root.end()) return std::string(name) + " is missing";
    // Leaves `out` untouched, so the caller must pass it in empty.
    if (it->is_null()) return {};
    if (!it->is_string()) return std::string(name) + " is not a date";
    out = Calendar::Parse(it->get<std::string>());
    if (!out) return std::string(name) + " is not a date of the form YYYY-MM-DD";
    return {};
}

// Returns the reason for a refusal, or empty once `out` is set; -1, 2.0 and 2147483648 are all
// refused.
std::string ReadCount(const json& root, const char* name, int& out) {
    const auto it = root.find(name);
    if (it == root.end()) return std::string(name) + " is missing";
    // Non-negative integers read as unsigned: any int range check on them is then exact.
    if (!it->is_number_unsigned() || it->get<uint64_t>() > static_cast<uint64_t>(INT_MAX))
        return std::string(name) + " is not a count";
    out = static_cast<int>(it->get<uint64_t>());
    return {};
}

}  // namespace

std::string Format(const DailyState& state) {
    return "{\n  \"version\": " + std::to_string(kVersion) + ",\n  \"day\": " + DateText(state.day) +
           ",\n  \"attempts\": " + std::to_string(state.attempts) +
           ",\n  \"lastWon\": " + DateText(state.lastWon) +
           ",\n  \"streak\": " + std::to_string(state.streak) + "\n}\n";
}

Result Parse(std::string_view text) {
    if (text.size() > kMaxBytes) return Result::Failure("the file is larger than any daily record");
    platform::JsonFault fault;
    const std::optional<json> parsed = platform::ParseOutsideJson(text, fault);
    if (!parsed) return Result::Failure("the file is not JSON: " + fault.Text());
    const json& root = *parsed;
    if (!root.is_object()) return Result::Failure("the document is not a JSON object");
    const auto version = root.find("version");
    // The type test matters because the JSON library compares numbers across types: a
    // floating-point version of equal value would otherwise pass.
    if (version == root.end() || !version->is_number_integer() || *version != kVersion)
        return Result::Failure("version is not " + std::to_string(kVersion));
    DailyState state;
    std::string why;
    // `||` stops at the first non-empty reason, so `why` holds the message of the member that
    // failed.
    if (!(why = ReadDate(root, "day", state.day)).empty() ||
        !(why = ReadDate(root, "lastWon", state.lastWon)).empty() ||
        !(why = ReadCount(root, "attempts", state.attempts)).empty() ||
        !(why = ReadCount(root, "streak", state.streak)).empty())
        return Result::Failure(why);
    // Equal days pass; a win without any day is refused too.
    if (state.lastWon &&
        (!state.day || Calendar::DayNumber(*state.lastWon) > Calendar::DayNumber(*state.day)))
        return Result::Failure("lastWon is after day");
    // Streak 0 needs a null lastWon, and streak 3 needs a date.
    if ((state.streak > 0) != state.lastWon.has_value())
        return Result::Failure(state.lastWon ? "a day was won but the streak is 0"
                                             : "a streak with no day won");
    return state;
}

}  // namespace DailyFile
