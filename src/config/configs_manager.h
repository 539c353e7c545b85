// Scene component holding the root configuration asset, published through two static accessors.
#pragma once

#include <memory>

#include "config/all_configs.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

class ConfigsManager : public platform::Component {
public:
    /// Set in the scene.
    std::shared_ptr<AllConfigs> allConfigs;

    /// The catalogue of the scene's manager; nullptr while there is no manager.
    static ::LevelsConfig* LevelsConfig();
    /// The upgrade table of the scene's manager; nullptr while there is no manager.
    static ::UpgradesConfig* UpgradesConfig();

protected:
    void Awake() override;

private:
    /// Set on creation, never cleared; a weak handle so a destroyed manager reads as absent.
    static inline platform::Ref<ConfigsManager> Instance;
};
