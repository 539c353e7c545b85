// Assembles the match into a scene from loaded assets: the touch controller, the table with its
// static world, the aim markers, the camera controller with its four set-ups, the main camera
// with its brain, and the stretch band in front of it.
#pragma once

#include <memory>

#include "scene/match_templates.h"
#include "scene/table_world.h"

namespace platform {
class Camera;
class CameraBrain;
}  // namespace platform
class CameraController;
class DirectionVisualiser;
namespace platform {
class Scene;
class SceneNode;
}  // namespace platform
class Table;
class TouchController;
class TouchVisualizer;
namespace platform {
class VirtualCamera;
}  // namespace platform
struct AssetStore;
struct CameraSetup;

namespace scene {

/// World rotation of the table node: table +z is world +x, table +x world -z.
constexpr float kTableTurn = 90;

struct MatchScene {
    TouchController* touch = nullptr;
    Table* table = nullptr;
    TableWorld world;
    DirectionVisualiser* directionVisualiser = nullptr;
    CameraController* cameras = nullptr;
    platform::Camera* camera = nullptr;
    platform::CameraBrain* brain = nullptr;
    TouchVisualizer* band = nullptr;
};

/// Builds the match. `content` must be the one the scene's templates were registered with,
/// with its assets set.
MatchScene BuildMatch(platform::Scene& scene, const std::shared_ptr<const TemplateContent>& content);

}  // namespace scene
