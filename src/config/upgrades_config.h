// The kick-power upgrade table.
#pragma once

#include <vector>

struct UpgradesConfig {
    struct Upgrade {
        /// Not read by the game.
        int cost = 0;
        /// Kick force before the ball speed factor and the fixed factor 0.8.
        float value = 0;
    };

    /// One entry per kick-power level.
    std::vector<Upgrade> kickPowerLevels;
};
