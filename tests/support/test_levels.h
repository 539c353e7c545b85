// Small levels laid out to show one thing each, on the real table.
#pragma once

#include "config/level_config.h"

namespace test_levels {

/// Every rod standing in the middle of its travel: player rods lowered, opponent rods raised
/// (so they let every ball through) unless told otherwise.
inline LevelConfig Open(int startRod, int startMan, bool startWithPass = false) {
    LevelConfig level;
    level.name = "test";
    level.startRod = startRod;
    level.startMan = startMan;
    level.startWithPass = startWithPass;
    level.playerRods.resize(4);
    level.opponentRods.resize(4);
    for (RodBehaviourConfiguration& b : level.opponentRods) b.isUp = true;
    return level;
}

}  // namespace test_levels
