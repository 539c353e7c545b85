// The text of daily.json, the daily level's result and streak, kept apart from the save file.
//
//   {
//     "version": 1,
//     "day": "2027-01-05",
//     "attempts": 3,
//     "lastWon": "2027-01-05",
//     "streak": 4
//   }
//
// "day" and "lastWon" are dates or null (never played, never won); "attempts" and "streak"
// are at least 0, "lastWon" is not after "day", and a streak needs a day won. Members it
// does not name are ignored; anything else that breaks these rules makes the file unreadable.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "flow/daily_streak.h"
#include "platform/storage/result.h"

namespace DailyFile {

inline constexpr int kVersion = 1;
/// Larger files are refused unread: the record is a few lines.
inline constexpr size_t kMaxBytes = 64u << 10;

std::string Format(const DailyState& state);
/// The record in the text, or why it is not such a file.
platform::Expected<DailyState> Parse(std::string_view text);

}  // namespace DailyFile
