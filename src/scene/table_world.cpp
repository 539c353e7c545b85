#include "scene/table_world.h"

#include "config/scene_values.h"
#include "config/table_configuration.h"
#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/primitives.h"
#include "scene/physics_parts.h"
#include "table/goal.h"

namespace scene {
namespace {

/// A solid box that also draws, centred at `at` in its parent's axes.
SceneNode& Block(SceneNode& parent, const char* name, Vec3 size, Vec3 at, const MaterialRef& material,
                 float restitution, const char* layer = nullptr) {
    SceneNode& node = parent.GetScene().CreateNode(name, &parent);
    node.SetLocalPosition(at);
    node.AddComponent<MeshRenderer>(primitives::Box(size), material);
    physics_parts::SolidBox(node, size, restitution, layer);
    return node;
}

/// An end wall at z = side * (L/2 + T/2), as three pieces around the goal mouth.
SceneNode& EndWall(SceneNode& parent, const char* name, float side, const TableConfiguration& c, float restitution,
                   const MaterialRef& material, const char* layer) {
    SceneNode& wall = parent.GetScene().CreateNode(name, &parent);
    const float T = kWallThickness;
    const float bottom = c.floorHeight - T;
    const float top = c.height + 0.05f;
    wall.SetLocalPosition(Vec3(0, 0, side * (c.length * 0.5f + T * 0.5f)));
    // Each post runs from the mouth into the side wall, so the corners are closed.
    const float postWidth = c.width * 0.5f + T - kGoalHalfWidth;
    const float postX = kGoalHalfWidth + postWidth * 0.5f;
    const Vec3 post(postWidth, top - bottom, T);
    Block(wall, "left", post, Vec3(-postX, (top + bottom) * 0.5f, 0), material, restitution, layer);
    Block(wall, "right", post, Vec3(postX, (top + bottom) * 0.5f, 0), material, restitution, layer);
    const float lintelBottom = c.floorHeight + kGoalMouthHeight;
    Block(wall, "lintel", Vec3(kGoalHalfWidth * 2, top - lintelBottom, T),
          Vec3(0, (top + lintelBottom) * 0.5f, 0), material, restitution, layer);
    return wall;
}

/// The goal's trigger fills the mouth's tunnel through the end wall; a back wall closes it.
Goal* GoalAt(SceneNode& parent, const char* name, float side, bool isPlayer, const TableConfiguration& c,
             const looks::MatchMaterials& materials) {
    const float T = kWallThickness;
    SceneNode& node = parent.GetScene().CreateNode(name, &parent);
    node.SetLocalPosition(Vec3(0, c.floorHeight + kGoalMouthHeight * 0.5f, side * (c.length * 0.5f + T * 0.6f)));
    physics_parts::TriggerBox(node, Vec3(kGoalHalfWidth * 2, kGoalMouthHeight, T * 0.8f), Vec3(0));
    auto* goal = node.AddComponent<Goal>();
    goal->isPlayer = isPlayer;
    Block(parent, isPlayer ? "playerGoalBack" : "opponentGoalBack", Vec3(kGoalHalfWidth * 2 + 0.1f, 0.3f, T),
          Vec3(0, c.floorHeight, side * (c.length * 0.5f + T * 1.5f)), materials.goal, 0.2f);
    return goal;
}

}  // namespace

TableWorld BuildTableWorld(SceneNode& table, const TableConfiguration& c, const BallPhysics& ball,
                           const looks::MatchMaterials& materials) {
    const float T = kWallThickness;
    TableWorld world;
    SceneNode& root = table.GetScene().CreateNode("world", &table);
    // The floor runs under both goals.
    world.floor = &Block(root, "floor", Vec3(c.width + 2 * T, T, c.length + 4 * T),
                         Vec3(0, c.floorHeight - T * 0.5f, 0), materials.floor, 0);
    const float wallBottom = c.floorHeight - T;
    const float wallTop = c.height + 0.05f;
    for (float side : {-1.0f, 1.0f})
        Block(root, side < 0 ? "sideWallMinusX" : "sideWallPlusX", Vec3(T, wallTop - wallBottom, c.length + 2 * T),
              Vec3(side * (c.width * 0.5f + T * 0.5f), (wallTop + wallBottom) * 0.5f, 0), materials.wall,
              ball.wallRestitution);
    world.playerEndWall = &EndWall(root, "playerEndWall", -1, c, ball.wallRestitution, materials.wall, nullptr);
    world.opponentEndWall =
        &EndWall(root, "opponentEndWall", 1, c, ball.wallRestitution, materials.wall, "wallOpponent");
    world.playerGoal = GoalAt(root, "playerGoal", -1, true, c, materials);
    world.opponentGoal = GoalAt(root, "opponentGoal", 1, false, c, materials);
    return world;
}

}  // namespace scene
