#include "scene/match_scene.h"

#include "config/asset_loader.h"
#include "foundation/progress/aim_sensitivity.h"
#include "match/presentation/camera_controller.h"
#include "match/presentation/direction_visualiser.h"
#include "match/presentation/looks/ghost_aim.h"
#include "match/presentation/looks/portrait_framing.h"
#include "match/presentation/looks/view_framing.h"
#include "match/presentation/touch_controller.h"
#include "match/presentation/touch_visualizer.h"
#include "match/table/table.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"

namespace scene {
namespace {

/// A node created inactive, so its components are set up before their creation callbacks.
platform::SceneNode& Dormant(platform::Scene& scene,
                             const char* name,
                             platform::SceneNode* parent = nullptr) {
    platform::SceneNode& node = scene.CreateNode(name, parent);
    node.SetActive(false);
    return node;
}

/// Where the opponent's goal stands: the views frame the table by it.
struct GoalMouth {
    float x = 0;       // its line
    float topY = 0;    // the top of its mouth
    float floorY = 0;  // the pitch it stands on
    // The inner face and the top of the player's end wall.
    float nearWallX = 0;
    float nearWallTopY = 0;
};

/// A set-up that follows and looks at `target`, framed by the opponent's goal, or, without a
/// target, stands at the offset and looks at a fixed point.
platform::VirtualCamera* SetUp(platform::Scene& scene,
                               const char* name,
                               const CameraSetup& s,
                               platform::SceneNode* target,
                               GoalMouth goal) {
    platform::SceneNode& node = scene.CreateNode(name);
    auto* cam = node.AddComponent<platform::VirtualCamera>();
    cam->priority = s.priority;
    auto* fov = node.AddComponent<PortraitFraming>();
    fov->fieldOfView = s.fieldOfView;
    const platform::Screen& screen = scene.GetInput().screen;
    const float aspect = screen.height > 0
                             ? static_cast<float>(screen.width) / static_cast<float>(screen.height)
                             : fov->referenceAspect;
    cam->fieldOfView = PortraitFraming::FitFieldOfView(s.fieldOfView, aspect, fov->referenceAspect);
    cam->damping = platform::Vec3(s.damping);
    if (target) {
        cam->follow = target;
        cam->lookAt = target;
        auto* framing = node.AddComponent<ViewFraming>();
        framing->portrait = s.portrait;
        framing->landscape = s.landscape;
        framing->sideKeep = s.sideKeep;
        framing->lookSideKeep = s.lookSideKeep;
        framing->maxYaw = s.maxYaw;
        framing->goalX = goal.x;
        framing->goalTopY = goal.topY;
        framing->floorY = goal.floorY;
        framing->nearWallX = goal.nearWallX;
        framing->nearWallTopY = goal.nearWallTopY;
        framing->Apply();
        node.SetPosition(target->Position() + cam->followOffset);
    } else {
        node.SetPosition(s.offset);
        platform::SceneNode& point = scene.CreateNode(std::string(name) + "LookAt");
        point.SetPosition(s.lookAt);
        cam->lookAt = &point;
    }
    return cam;
}

}  // namespace

MatchScene BuildMatch(platform::Scene& scene, const std::shared_ptr<const TemplateContent>& content) {
    const AssetStore& assets = *content->assets;
    const SceneValues& values = assets.scene;
    const TableConfiguration& config = *assets.table;
    const platform::Quat tableTurn = platform::math::EulerToQuat(platform::Vec3(0, kTableTurn, 0));
    MatchScene m;

    // First in creation order, so the pointer is read before the rods and the table update.
    platform::SceneNode& touchNode = Dormant(scene, "touchController");
    m.touch = touchNode.AddComponent<TouchController>();
    m.touch->releaseHeight = values.touch.releaseHeight;
    m.touch->angleDeltaFactor = AimSensitivity::DegreesPerInch(AimSensitivity::Stored(scene.Preferences()));
    m.touch->minTapTimeToKick = values.touch.minTapTimeToKick;

    platform::SceneNode& tableNode = Dormant(scene, "table");
    tableNode.SetRotation(tableTurn);
    m.world = BuildTableWorld(tableNode, config, values.ball, content->materials);
    m.table = tableNode.AddComponent<Table>();
    m.table->config = &config;
    m.table->rodPrefab = scene.Templates().Find(names::kRod);
    m.table->ballPrefab = scene.Templates().Find(names::kBall);
    m.table->additionalObjects = &scene.CreateNode("additionalObjects", &tableNode);

    // Turned like the table, so angle 0 points up the table.
    platform::SceneNode& aim = scene.CreateNode("aim");
    aim.SetRotation(tableTurn);
    platform::SceneNode& visualiserNode = Dormant(scene, "directionVisualiser", &aim);
    m.directionVisualiser = visualiserNode.AddComponent<DirectionVisualiser>();
    const DirectionVisualiserValues& dv = values.directionVisualiser;
    m.directionVisualiser->kickMaxAngle = dv.kickMaxAngle;
    m.directionVisualiser->pointerPrefab = dv.pointerPrefab;
    m.directionVisualiser->distance = dv.distance;
    m.directionVisualiser->gaps = dv.gaps;
    m.directionVisualiser->scale = dv.scale;
    // The hint's ghost arrow: the same markers, faint and fixed, and long enough to reach
    // through the gap to the goal.
    auto* ghost = scene.CreateNode("ghostAim", &aim).AddComponent<GhostAim>();
    ghost->pointerPrefab = dv.pointerPrefab;
    ghost->distance = dv.distance * 2.2f;
    ghost->gaps = dv.gaps;
    ghost->scale = dv.scale;

    // Proxies start where the first rod and ball will be, so the first views are sensible.
    const platform::Vec3 start =
        tableNode.TransformPoint(platform::Vec3(0, config.height, -config.length * 0.4f));
    platform::SceneNode& ballProxy = scene.CreateNode("objectToFollowM");
    platform::SceneNode& rodProxy = scene.CreateNode("objectToFollowR");
    ballProxy.SetPosition(start);
    rodProxy.SetPosition(start);
    const CameraValues& cv = values.cameras;
    const platform::Vec3 mouthTop = tableNode.TransformPoint(
        platform::Vec3(0, config.floorHeight + kGoalMouthHeight, config.length * 0.5f));
    const platform::Vec3 nearRail =
        tableNode.TransformPoint(platform::Vec3(0, config.height + kRailTop, -config.length * 0.5f));
    const GoalMouth goal{mouthTop.x, mouthTop.y, mouthTop.y - kGoalMouthHeight, nearRail.x, nearRail.y};
    platform::VirtualCamera* rodCamera = SetUp(scene, "rodCamera", cv.rod, &rodProxy, goal);
    platform::VirtualCamera* manCamera = SetUp(scene, "manCamera", cv.man, &ballProxy, goal);
    platform::VirtualCamera* ballCamera = SetUp(scene, "ballCamera", cv.ball, &ballProxy, goal);
    platform::VirtualCamera* completeCamera = SetUp(scene, "completeCamera", cv.complete, nullptr, goal);

    // Before the brain: its late update must see the proxies of this frame.
    platform::SceneNode& controllerNode = Dormant(scene, "cameraController");
    m.cameras = controllerNode.AddComponent<CameraController>();
    m.cameras->objectToFollowM = &ballProxy;
    m.cameras->objectToFollowR = &rodProxy;
    m.cameras->rodCamera = rodCamera;
    m.cameras->manCamera = manCamera;
    m.cameras->ballCamera = ballCamera;
    m.cameras->completeCamera = completeCamera;

    platform::SceneNode& cameraNode = scene.CreateNode("mainCamera");
    m.camera = cameraNode.AddComponent<platform::Camera>();
    m.camera->role = platform::Camera::kMainRole;
    m.camera->fieldOfView = cv.rod.fieldOfView;
    m.camera->nearClipPlane = 0.05f;
    m.camera->farClipPlane = 40;
    m.camera->backgroundColor = platform::Vec4(0.07f, 0.09f, 0.15f, 1);
    m.brain = cameraNode.AddComponent<platform::CameraBrain>();
    m.brain->blendTime = cv.blendTime;
    // Just beyond the near plane, facing along the camera.
    platform::SceneNode& bandNode =
        scene.Instantiate(*scene.Templates().Find(names::kStretchBand), &cameraNode);
    bandNode.SetLocalPosition(platform::Vec3(0, 0, 0.2f));
    m.band = bandNode.GetComponent<TouchVisualizer>();
    bandNode.SetActive(false);
    m.touch->touchVisualizer = m.band;

    visualiserNode.SetActive(true);
    controllerNode.SetActive(true);
    tableNode.SetActive(true);
    touchNode.SetActive(true);
    return m;
}

}  // namespace scene
