// The level catalogue: authored levels, the base level re-dressed at random for every level
// beyond them, the pools it is dressed from, and the progress-driven speed factors.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/daily_levels.h"
#include "config/level_config.h"
#include "foundation/params/param_base.h"

namespace platform {
struct Template;
class PreferenceStore;
}  // namespace platform

class LevelsConfig {
public:
    /// Preference-store key of the progress at which the base level was last generated.
    static constexpr const char* GENERATED_LEVEL = "generatedLevel";

    /// Level id i is levels[i].
    std::vector<std::shared_ptr<LevelConfig>> levels;
    /// When set, every request returns it (a designer's test switch).
    std::shared_ptr<LevelConfig> testLevel;
    /// Played for every id beyond the authored levels; rewritten in place by GenerateLevel.
    std::shared_ptr<LevelConfig> baseLevel;
    /// Motion patterns for generated levels.
    std::vector<std::shared_ptr<RodPattern>> patterns;
    /// Coin layouts for generated levels.
    std::vector<const platform::Template*> coins;
    /// The daily level's candidates; none without daily_levels.json.
    DailyLevels daily;
    /// Multiplier of every kick's force, by progress.
    std::shared_ptr<ParamBase> ballSpeedFactor;
    /// A pattern cycle's duration is divided by it, for opponent rods.
    std::shared_ptr<ParamBase> opponentRodSpeedFactor;
    /// The same for player rods that move in a pattern.
    std::shared_ptr<ParamBase> playerRodSpeedFactor;

    /// The level for a level id; an id beyond the authored list may first regenerate the base
    /// level. `preferences`: the scene's, where the generated level is noted.
    LevelConfig* GetLevel(int index, platform::PreferenceStore& preferences);
    /// Re-dresses the base level with random patterns and a random coin layout.
    void GenerateLevel(platform::PreferenceStore& preferences);
    /// A copy of the base level dressed from its own random stream seeded with `seed`: the same
    /// on every platform, and the shared generator and the base level are left as they were.
    std::shared_ptr<LevelConfig> DressedLevel(uint64_t seed) const;
    /// How many times the base level was dressed so far (a replay must know which dressing).
    int Dressings() const { return dressings_; }
    /// GetLevel of the player's last unlocked level.
    LevelConfig* currentLevel(platform::PreferenceStore& preferences);
    /// GetLevel of the level before it.
    LevelConfig* prevLevel(platform::PreferenceStore& preferences);

private:
    /// Whether this process dressed the base level yet.
    bool generatedInProcess_ = false;
    int dressings_ = 0;
};
