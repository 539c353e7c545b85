/*
 * Builds a daily level from the catalogue's pick for a date or from a given seed, and swaps fixed
 * progress in for the player's while the object lives. Both factories go through the private
 * constructor, which dresses the level and then registers progress_; the destructor withdraws it.
 */
#include "flow/daily_play.h"

#include "config/upgrades_config.h"

namespace {

/// A daily level is played at kick-power level 0.
float FirstKickPower(const UpgradesConfig* upgrades) {
    return upgrades && !upgrades->kickPowerLevels.empty() ? upgrades->kickPowerLevels.front().value : 0;
}

}  // namespace

std::unique_ptr<DailyPlay> DailyPlay::ForDay(const LevelsConfig& levels,
                                             const UpgradesConfig* upgrades,
                                             const platform::Date& day) {
    const std::optional<DailyCandidate> pick = levels.daily.ForDay(platform::Calendar::DayNumber(day));
    if (!pick) return nullptr;
    return std::unique_ptr<DailyPlay>(new DailyPlay(levels, upgrades, pick->seed, day, true));
}

std::unique_ptr<DailyPlay> DailyPlay::ForSeed(const LevelsConfig& levels,
                                              const UpgradesConfig* upgrades,
                                              int seed) {
    return std::unique_ptr<DailyPlay>(
        new DailyPlay(levels, upgrades, seed, platform::Calendar::Today(), false));
}

DailyPlay::DailyPlay(
    const LevelsConfig& levels, const UpgradesConfig* upgrades, int seed, platform::Date day, bool recorded)
    : progress_(levels.daily.progress, FirstKickPower(upgrades)),
      level_(levels.DressedLevel(static_cast<uint64_t>(seed))),
      seed_(seed),
      day_(day),
      recorded_(recorded) {
    // PlayerProgress is handed the address of a member, which is why the object cannot be copied
    // and the destructor has to clear it.
    PlayerProgress::PlayAt(&progress_);
}

DailyPlay::~DailyPlay() {
    if (PlayerProgress::StandIn() == &progress_) PlayerProgress::PlayAt(nullptr);
}
