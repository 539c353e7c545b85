#include "config/levels_config.h"

#include "foundation/progress/player_progress.h"
#include "platform/core/random.h"
#include "platform/storage/preference_store.h"

namespace {

/// The game's shared generator, in the shape of a stream.
struct SharedRandom {
    float Value() { return platform::Random::Value(); }
    int Range(int min, int max) { return platform::Random::Range(min, max); }
};

template <class T, class Generator>
const T& Pick(const std::vector<T>& pool, Generator& random) {
    return pool[static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())))];
}

/// Every opponent rod gets a pattern, and three levels in ten one player rod past the first.
template <class Generator>
void Dress(LevelConfig& level,
           const std::vector<std::shared_ptr<RodPattern>>& patterns,
           const std::vector<const platform::Template*>& coins,
           Generator& random) {
    for (RodBehaviourConfiguration& rod : level.playerRods) {
        rod.pattern = nullptr;
        rod.startPosition = 0.5f;
    }
    if (random.Value() > 0.7f) {
        const int i = random.Range(1, static_cast<int>(level.playerRods.size()));
        level.playerRods[static_cast<size_t>(i)].pattern = Pick(patterns, random);
    }
    for (RodBehaviourConfiguration& rod : level.opponentRods) rod.pattern = Pick(patterns, random);
    level.additionsObjects = Pick(coins, random);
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
    SharedRandom random;
    Dress(*baseLevel, patterns, coins, random);
    // Written once the dressing is done, so a dressing that stops part-way is not taken as made.
    preferences.SetInt(GENERATED_LEVEL, PlayerProgress::CurrentLevel());
    generatedInProcess_ = true;
    ++dressings_;
}

std::shared_ptr<LevelConfig> LevelsConfig::DressedLevel(uint64_t seed) const {
    auto level = std::make_shared<LevelConfig>(*baseLevel);
    platform::RandomStream random(seed);
    Dress(*level, patterns, coins, random);
    return level;
}

LevelConfig* LevelsConfig::currentLevel(platform::PreferenceStore& preferences) {
    return GetLevel(PlayerProgress::CurrentLevel(), preferences);
}

LevelConfig* LevelsConfig::prevLevel(platform::PreferenceStore& preferences) {
    return GetLevel(PlayerProgress::CurrentLevel() - 1, preferences);
}
