// The text of bests.json, the file that keeps each won level's best apart from the save file.
//
//   {
//     "version": 1,
//     "levels": {
//       "1": {"attempts": 2, "coins": 3, "coinsOnTable": 3},
//       "4": {"attempts": 5, "coins": 1, "coinsOnTable": 2}
//     }
//   }
//
// Keys are 1-based level numbers, as the player sees them, in ascending order. "attempts" is at
// least 1; 0 <= "coins" <= "coinsOnTable" <= kMaxCoinsOnTable. Members it does not name are
// ignored; anything else that breaks these rules makes the whole file unreadable.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "flow/level_result.h"
#include "platform/storage/result.h"

namespace LevelBestsFile {

/// Bests by 0-based level index.
using Bests = std::map<int, LevelBest>;

inline constexpr int kVersion = 1;
/// More coins than any table could hold: a sign of an edited file.
inline constexpr int kMaxCoinsOnTable = 10000;
/// Larger files are refused unread (a few hundred thousand levels fit).
inline constexpr size_t kMaxBytes = 16u << 20;

std::string Format(const Bests& bests);
/// The bests in the text, or why it is not such a file.
platform::Expected<Bests> Parse(std::string_view text);

}  // namespace LevelBestsFile
