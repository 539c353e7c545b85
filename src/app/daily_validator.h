// The daily level's validation: measures the built-in player's wins at candidate dressings of
// the generated level, for the table the game picks a day's level from, and checks the levels
// a run of days gets.
#pragma once

#include <string>
#include <vector>

#include "app/level_validator.h"
#include "config/daily_levels.h"
#include "platform/core/calendar.h"

namespace autoplay {

/// The arguments of one batch's process of the daily candidate `seed`, after the program.
std::vector<std::string> DailyBatchArguments(
    const ValidatorSetup& setup, int seed, uint64_t gameSeed, int games, const std::filesystem::path& data);
/// The table's text, as assets/daily_levels.json holds it.
std::string DailyLevelsJson(const DailyLevels& daily);

/// Plays the candidates with seeds 1 to `candidates` `setup.runs` times each, at the progress
/// of the assets' table, and writes their table to OUT/daily_levels.json. Exit code 0, or 2
/// when it could not run.
int MeasureDailyCandidates(const ValidatorSetup& setup, int candidates);
/// Plays the daily level of each of `days` days from `first` `setup.runs` times, writes
/// OUT/daily.csv and prints the win rate over all of them; exit 1 when the built-in player's
/// lies outside the table's band, 2 when it could not run.
int CheckDailyDays(const ValidatorSetup& setup, const platform::Date& first, int days);
/// One line a day: the date, the candidate's seed and a digest of the dressed level, for
/// comparing builds. Exit 2 when the assets do not load.
int PrintDailyDays(const std::filesystem::path& assetsDir, const platform::Date& first, int days);

}  // namespace autoplay
