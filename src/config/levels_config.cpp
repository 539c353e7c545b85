#include "config/levels_config.h"

#include "foundation/progress/player_progress.h"
#include "platform/core/random.h"
#include "platform/storage/preference_store.h"

namespace {

template <class T>
const T& Pick(const std::vector<T>& pool) {
    return pool[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(pool.size())))];
}

}  // namespace

LevelConfig* LevelsConfig::GetLevel(int index, platform::PreferenceStore& preferences) {
    if (index < 0) index = 0;
    const int count = static_cast<int>(levels.size());
    // The stored value only says the layout of a level drawn earlier in this process: after a
    // restart that layout is gone, so the base level is re-dressed rather than played bare.
    if (index >= count && (!generatedInProcess_ || !preferences.HasKey(GENERATED_LEVEL) ||
                           preferences.GetInt(GENERATED_LEVEL) != index))
        GenerateLevel(preferences);
    if (!testLevel && index >= count) return baseLevel.get();
    if (testLevel) return testLevel.get();
    return levels[static_cast<size_t>(index % count)].get();
}

void LevelsConfig::GenerateLevel(platform::PreferenceStore& preferences) {
    LevelConfig& level = *baseLevel;
    for (RodBehaviourConfiguration& rod : level.playerRods) {
        rod.pattern = nullptr;
        rod.startPosition = 0.5f;
    }
    if (platform::Random::Value() > 0.7f) {
        const int i = platform::Random::Range(1, static_cast<int>(level.playerRods.size()));
        level.playerRods[static_cast<size_t>(i)].pattern = Pick(patterns);
    }
    for (RodBehaviourConfiguration& rod : level.opponentRods) rod.pattern = Pick(patterns);
    level.additionsObjects = Pick(coins);
    // Written once the dressing is done, so a dressing that stops part-way is not taken as made.
    preferences.SetInt(GENERATED_LEVEL, PlayerProgress::CurrentLevel());
    generatedInProcess_ = true;
}

LevelConfig* LevelsConfig::currentLevel(platform::PreferenceStore& preferences) {
    return GetLevel(PlayerProgress::CurrentLevel(), preferences);
}

LevelConfig* LevelsConfig::prevLevel(platform::PreferenceStore& preferences) {
    return GetLevel(PlayerProgress::CurrentLevel() - 1, preferences);
}
