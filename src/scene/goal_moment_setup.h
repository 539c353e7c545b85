// The scoring kick's slow motion, placed at the opponent's goal of the match.
#pragma once

namespace platform {
class Scene;
}  // namespace platform

namespace scene {

struct MatchScene;

void AddGoalMoment(platform::Scene& scene, const MatchScene& match);

}  // namespace scene
