// The table's geometry, rod layouts and the templates the rods are built from.
#pragma once

#include <vector>

#include "config/rod_configuration.h"
#include "platform/graphics/material.h"

namespace platform {
struct Template;
}  // namespace platform

/// Templates for one side's rods.
struct RodAppearanceSettings {
    /// One man; the copy must carry a Man component.
    const platform::Template* manPrefab = nullptr;
    /// At the rod's outer end (+x for player rods, mirrored at -x for opponent rods).
    const platform::Template* handlePrefab = nullptr;
    /// The bar: 1.88 long at scale 1, stretched to the rod's length.
    const platform::Template* rodPrefab = nullptr;
    /// Where the rod passes through a side wall; two per rod, the -x one mirrored.
    const platform::Template* tablePlugPrefab = nullptr;
};

struct TableConfiguration {
    /// Across the table, along the rods.
    float width = 0;
    /// Along the table, over which the rods are spread.
    float length = 0;
    /// The rods' axis above the table's origin; the ball starts 0.05 below it.
    float height = 0;
    /// The playing floor above the table's origin; shadows and separators lie on it.
    float floorHeight = 0;
    /// Not read by the game.
    float inactiveMenScale = 0;
    /// Player men get (s, s, s), opponent men (s, s, -s).
    float menScale = 0;
    const platform::Template* shadowPrefab = nullptr;
    /// Marker on the floor halfway between neighbouring men, shown while the rod holds the ball.
    const platform::Template* separatorPrefab = nullptr;
    /// Shared by all separators; the rods animate its alpha.
    platform::MaterialRef separatorMaterial;
    /// Offset along the table of each rod's shadow row from its axis.
    float shadowZOffset = 0;
    RodAppearanceSettings playerRodAppearance;
    RodAppearanceSettings opponentRodAppearance;
    /// Player rods; index 0 is nearest the player's goal.
    std::vector<RodConfiguration> rodsConfigs;
    /// Opponent rods; index 0 is nearest the opponent's goal.
    std::vector<RodConfiguration> opponentRodsConfigs;
};
