// The table's static world, in table axes under the table node: the floor, thick side walls
// that reach below it, the two end walls with their goal mouths (the opponent's on the layer
// "wallOpponent"), and the two goals' triggers behind the mouths.
#pragma once

#include "scene/looks.h"

class Goal;
namespace platform {
class SceneNode;
}  // namespace platform
struct BallPhysics;
struct TableConfiguration;

namespace scene {

/// Half the width of a goal mouth, and its height above the floor.
constexpr float kGoalHalfWidth = 0.15f;
constexpr float kGoalMouthHeight = 0.08f;
/// Height of the top of the cabinet's rails above the rods' axis (walls 0.05, rails 0.026 more).
constexpr float kRailTop = 0.076f;
/// Thickness of walls and floor: a fast small ball must not step through them.
constexpr float kWallThickness = 0.2f;

struct TableWorld {
    platform::SceneNode* floor = nullptr;
    platform::SceneNode* playerEndWall = nullptr;
    platform::SceneNode* opponentEndWall = nullptr;
    Goal* playerGoal = nullptr;
    Goal* opponentGoal = nullptr;
};

/// Builds the static world under `table` from the table's geometry.
TableWorld BuildTableWorld(platform::SceneNode& table,
                           const TableConfiguration& config,
                           const BallPhysics& ball,
                           const looks::MatchMaterials& materials);

}  // namespace scene
