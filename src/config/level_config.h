// One level: the behaviour of every rod, the extra objects and where the ball starts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/rod_configuration.h"

namespace platform {
struct Template;
}  // namespace platform
struct TableConfiguration;

/// What the heads-up hint says on a level, if anything.
struct LevelHint {
    bool shown = false;
    /// Its words; empty: the press, drag and release lines for the control scheme.
    std::string text;
    /// A faint arrow from the ball's start at this aim (degrees, 0 straight up the table,
    /// positive toward +x), when set.
    bool ghost = false;
    float ghostAim = 0;
};

struct LevelConfig {
    /// Asset name, for messages and tools.
    std::string name;
    /// Not read by the game (the table uses its own configuration).
    std::shared_ptr<TableConfiguration> tableConfig;
    /// Copied under the table's extra-object container at the level's build, such as a coin
    /// layout; none leaves the container empty.
    const platform::Template* additionsObjects = nullptr;
    /// Index for index with the table's rodsConfigs.
    std::vector<RodBehaviourConfiguration> playerRods;
    /// Index for index with the table's opponentRodsConfigs.
    std::vector<RodBehaviourConfiguration> opponentRods;
    /// Player rod at which the ball starts (0 the goalkeeper rod).
    int startRod = 0;
    /// Man of that rod at which the ball starts.
    int startMan = 0;
    /// The first reception passes the ball sideways, unless it is at the goalkeeper rod.
    bool startWithPass = false;
    LevelHint hint;
};
