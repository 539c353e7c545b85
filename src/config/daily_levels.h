// The daily level's candidates: dressings of the generated level at one fixed progress, each
// with how often the built-in player won it in the validator's games (assets/daily_levels.json,
// written by --validate-daily --candidates), and the pick of a day's level among them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct DailyCandidate {
    /// Seed of the dressing's random stream.
    int seed = 0;
    int runs = 0;
    int wins = 0;
};

struct DailyLevels {
    /// A day's level comes from those the built-in player wins this share of the time, so that
    /// it wins about half of its attempts at any day's level.
    static constexpr int kLowestWinPercent = 35;
    static constexpr int kHighestWinPercent = 65;

    /// The LastUnlockedLevel every daily level is played at, whatever the player's own; the
    /// kick-power level is always 0.
    int progress = 0;
    std::vector<DailyCandidate> candidates;

    /// The candidates a day may get, in the table's order.
    std::vector<DailyCandidate> Eligible() const;
    /// The day's level by its day number (days since 1970-01-01): whole-number arithmetic only,
    /// so every build picks the same. None when no candidate is eligible.
    std::optional<DailyCandidate> ForDay(int64_t dayNumber) const;
};
