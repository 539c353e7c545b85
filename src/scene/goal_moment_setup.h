// The scoring kick's slow motion, placed at the opponent's goal of the match.
#pragma once

class Scene;

namespace scene {

struct MatchScene;

void AddGoalMoment(Scene& scene, const MatchScene& match);

}  // namespace scene
