// Process-wide holder of the runtime settings assets, filled by the scene's SettingsManager.
#pragma once

#include <memory>

#include "config/game_settings.h"
#include "config/ui_settings.h"

namespace RuntimeSettings {

struct Settings {
    /// Absent until a SettingsManager is created.
    static inline std::shared_ptr<GameSettings> Game;
    /// Absent until a SettingsManager is created.
    static inline std::shared_ptr<UISettings> UI;
};

}  // namespace RuntimeSettings
