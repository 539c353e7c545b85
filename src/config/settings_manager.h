// Scene component that publishes the scene's runtime settings assets in Settings on creation.
#pragma once

#include <memory>

#include "config/settings.h"
#include "platform/core/component.h"

namespace RuntimeSettings {

class SettingsManager : public platform::Component {
public:
    /// Set in the scene.
    std::shared_ptr<GameSettings> CurrentGameSettings;
    /// Set in the scene.
    std::shared_ptr<UISettings> CurrentUISettings;

protected:
    void Awake() override {
        Settings::Game = CurrentGameSettings;
        Settings::UI = CurrentUISettings;
    }
};

}  // namespace RuntimeSettings
