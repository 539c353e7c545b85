// What a person sees of the match in one frame, read from the scene's nodes: the ball, every
// rod's line, shift, posture and men, whether a player rod holds the ball, the walls and the goal
// mouth, and on request the coins still on the table. Everything is in table axes (x across, z toward the
// opponent's goal).
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

class Ball;
class Coin;
class Rod;
namespace platform {
class Scene;
class SceneNode;
}  // namespace platform
class Table;

namespace autoplay {

struct RodView {
    const Rod* rod = nullptr;
    bool isPlayer = false;
    /// Place among its side's rods, 0 the goalkeeper rod.
    int sideIndex = 0;
    /// The rod's line along the table.
    float z = 0;
    /// Sideways shift of the men.
    float shift = 0;
    /// Men down, able to take the ball.
    bool lowered = true;
    /// The floor markers between the men show while this rod holds the ball.
    bool holding = false;
    /// Rest positions of the men on the rod (add the shift for table x).
    std::vector<float> men;
};

struct TableView {
    bool valid = false;
    const Ball* ball = nullptr;
    platform::Vec3 ballPosition{0};
    float ballRadius = 0.02f;
    /// Half the reach of a man across the table.
    float manHalfWidth = 0.035f;
    /// Inner faces of the side walls (the ball's centre stays a radius inside them).
    float wallMinX = -0.5f, wallMaxX = 0.5f;
    /// The opponent's end wall, its goal mouth, and where the goal's trigger begins behind it.
    float goalZ = 0.8f;
    float goalDepthZ = 0.84f;
    float mouthMinX = -0.15f, mouthMaxX = 0.15f;
    /// Rods in table order, from the player's goal to the opponent's; bare rods left out.
    std::vector<RodView> rods;
    /// The aim arrow is showing.
    bool aimShown = false;

    /// The player rod that holds the ball, or nullptr.
    const RodView* Holder() const;

    /// What ObserveTable found once and keeps while it lives: the table, its named parts.
    struct Lookup {
        platform::Ref<const Table> table;
        platform::Ref<const platform::SceneNode> sideMinusX, sidePlusX, endWall, mouthLeft, mouthRight, goal,
            extras;
        /// Each rod's floor markers, in the order of the table's rods.
        std::vector<platform::Ref<const Rod>> markerRods;
        std::vector<platform::Ref<const platform::SceneNode>> markers;
    };
    Lookup lookup;
};

/// Reads the scene's table; `out.valid` is false while there is no table or ball.
void ObserveTable(const platform::Scene& scene, TableView& out);
/// The coins still waiting on the table `view` was read from, in the same frame. Apart from
/// ObserveTable as only a plan needs them, and walking the table's extras every frame costs.
/// `scratch` keeps its room between calls.
void ObserveCoins(const TableView& view, std::vector<platform::Vec3>& out, std::vector<Coin*>& scratch);

}  // namespace autoplay
