/*
 * Adds a GoalMoment node and gives it the goal mouth's centre and half width, computed once from
 * the table's current placement.
 */
#include "scene/goal_moment_setup.h"

#include "config/table_configuration.h"
#include "match/presentation/looks/goal_moment.h"
#include "match/table/table.h"
#include "platform/core/scene.h"
#include "scene/match_scene.h"
#include "scene/table_world.h"

namespace scene {

void AddGoalMoment(platform::Scene& scene, const MatchScene& match) {
    const platform::SceneNode& table = match.table->Node();
    const float hl = match.table->config->length * 0.5f;
    // The middle of the table's +z end, converted from table to world space because the new node
    // has no table parent.
    const platform::Vec3 line = table.TransformPoint(platform::Vec3(0, 0, hl));
    platform::SceneNode& node = scene.CreateNode("goalMoment");
    auto* moment = node.AddComponent<GoalMoment>();
    moment->goalX = line.x;
    moment->mouthZ = line.z;
    moment->mouthHalfWidth = kGoalHalfWidth;
}

}  // namespace scene
