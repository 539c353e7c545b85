// The root configuration asset: the level catalogue and the upgrade table.
#pragma once

#include <memory>

#include "config/levels_config.h"
#include "config/upgrades_config.h"
#include "foundation/params/config_base.h"

struct AllConfigs : ConfigBase {
    std::shared_ptr<LevelsConfig> levelsConfig;
    std::shared_ptr<UpgradesConfig> upgradesConfig;
};
