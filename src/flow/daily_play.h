// The daily level while it is in play: its own dressed copy of the generated level, and the
// fixed progress the match reads in place of the player's for as long as it lives.
#pragma once

#include <memory>

#include "config/levels_config.h"
#include "foundation/progress/player_progress.h"
#include "platform/core/calendar.h"

struct UpgradesConfig;

class DailyPlay {
public:
    /// The day's level; nullptr when the catalogue has no daily level.
    static std::unique_ptr<DailyPlay> ForDay(const LevelsConfig& levels,
                                             const UpgradesConfig* upgrades,
                                             const platform::Date& day);
    /// The candidate dressed from `seed`, played as a day's level is but kept out of the
    /// daily record (the validator's games).
    static std::unique_ptr<DailyPlay> ForSeed(const LevelsConfig& levels,
                                              const UpgradesConfig* upgrades,
                                              int seed);

    DailyPlay(const DailyPlay&) = delete;
    DailyPlay& operator=(const DailyPlay&) = delete;
    /// Hands the match back to the player's progress.
    ~DailyPlay();

    LevelConfig& Level() { return *level_; }
    const std::shared_ptr<LevelConfig>& SharedLevel() const { return level_; }
    /// The level id the table plays it as: the daily progress.
    int LevelId() const { return progress_.LastUnlockedLevel(); }
    int Seed() const { return seed_; }
    const platform::Date& Day() const { return day_; }
    /// Whether its outcomes go into the daily record.
    bool Recorded() const { return recorded_; }

private:
    DailyPlay(const LevelsConfig& levels,
              const UpgradesConfig* upgrades,
              int seed,
              platform::Date day,
              bool recorded);

    FixedProgress progress_;
    std::shared_ptr<LevelConfig> level_;
    int seed_;
    platform::Date day_;
    bool recorded_;
};
