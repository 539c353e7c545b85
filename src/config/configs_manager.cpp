/*
 * Publishes the most recently awakened manager; both accessors return nullptr when the manager,
 * its allConfigs or the requested record is absent.
 */
#include "config/configs_manager.h"

void ConfigsManager::Awake() {
    Instance = this;
}

::LevelsConfig* ConfigsManager::LevelsConfig() {
    ConfigsManager* m = Instance.Get();
    return m && m->allConfigs ? m->allConfigs->levelsConfig.get() : nullptr;
}

::UpgradesConfig* ConfigsManager::UpgradesConfig() {
    ConfigsManager* m = Instance.Get();
    return m && m->allConfigs ? m->allConfigs->upgradesConfig.get() : nullptr;
}
