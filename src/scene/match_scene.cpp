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
    // The caller has to switch the node on after the last field is set; BuildMatch does so in its
    // closing lines.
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

/// The match's nodes in the order they update, each left dormant until all of them exist.
class MatchBuilder {
public:
    MatchBuilder(platform::Scene& scene, const std::shared_ptr<const TemplateContent>& content)
        : scene_(scene),
          content_(*content),
          values_(content->assets->scene),
          config_(*content->assets->table),
          tableTurn_(platform::math::EulerToQuat(platform::Vec3(0, kTableTurn, 0))) {}

    MatchScene Build() {
        AddTouchController();
        AddTable();
        AddAim();
        AddCameraRig();
        AddMainCamera();
        visualiserNode_->SetActive(true);
        controllerNode_->SetActive(true);
        tableNode_->SetActive(true);
        touchNode_->SetActive(true);
        return m_;
    }

private:
    // First in creation order, so the pointer is read before the rods and the table update.
    void AddTouchController() {
        touchNode_ = &Dormant(scene_, "touchController");
        m_.touch = touchNode_->AddComponent<TouchController>();
        m_.touch->releaseHeight = values_.touch.releaseHeight;
        m_.touch->angleDeltaFactor =
            AimSensitivity::DegreesPerInch(AimSensitivity::Stored(scene_.Preferences()));
        m_.touch->minTapTimeToKick = values_.touch.minTapTimeToKick;
    }

    void AddTable() {
        tableNode_ = &Dormant(scene_, "table");
        tableNode_->SetRotation(tableTurn_);
        m_.world = BuildTableWorld(*tableNode_, config_, values_.ball, content_.materials);
        m_.table = tableNode_->AddComponent<Table>();
        m_.table->config = &config_;
        m_.table->rodPrefab = scene_.Templates().Find(names::kRod);
        m_.table->ballPrefab = scene_.Templates().Find(names::kBall);
        m_.table->additionalObjects = &scene_.CreateNode("additionalObjects", tableNode_);
    }

    // Turned like the table, so angle 0 points up the table.
    void AddAim() {
        platform::SceneNode& aim = scene_.CreateNode("aim");
        aim.SetRotation(tableTurn_);
        visualiserNode_ = &Dormant(scene_, "directionVisualiser", &aim);
        m_.directionVisualiser = visualiserNode_->AddComponent<DirectionVisualiser>();
        const DirectionVisualiserValues& dv = values_.directionVisualiser;
        m_.directionVisualiser->kickMaxAngle = dv.kickMaxAngle;
        m_.directionVisualiser->pointerPrefab = dv.pointerPrefab;
        m_.directionVisualiser->distance = dv.distance;
        m_.directionVisualiser->gaps = dv.gaps;
        m_.directionVisualiser->scale = dv.scale;
        // The hint's ghost arrow: the same markers, faint and fixed, and long enough to reach
        // through the gap to the goal.
        auto* ghost = scene_.CreateNode("ghostAim", &aim).AddComponent<GhostAim>();
        ghost->pointerPrefab = dv.pointerPrefab;
        ghost->distance = dv.distance * 2.2f;
        ghost->gaps = dv.gaps;
        ghost->scale = dv.scale;
    }

    /// The proxies the views follow, the four set-ups framed by the opponent's goal, and the
    /// controller that chooses between them.
    void AddCameraRig() {
        // Proxies start where the first rod and ball will be, so the first views are sensible.
        const platform::Vec3 start =
            tableNode_->TransformPoint(platform::Vec3(0, config_.height, -config_.length * 0.4f));
        platform::SceneNode& ballProxy = scene_.CreateNode("objectToFollowM");
        platform::SceneNode& rodProxy = scene_.CreateNode("objectToFollowR");
        ballProxy.SetPosition(start);
        rodProxy.SetPosition(start);
        const CameraValues& cv = values_.cameras;
        const GoalMouth goal = OpponentGoal();
        platform::VirtualCamera* rodCamera = SetUp(scene_, "rodCamera", cv.rod, &rodProxy, goal);
        platform::VirtualCamera* manCamera = SetUp(scene_, "manCamera", cv.man, &ballProxy, goal);
        platform::VirtualCamera* ballCamera = SetUp(scene_, "ballCamera", cv.ball, &ballProxy, goal);
        platform::VirtualCamera* completeCamera = SetUp(scene_, "completeCamera", cv.complete, nullptr, goal);

        // Before the brain: its late update must see the proxies of this frame.
        controllerNode_ = &Dormant(scene_, "cameraController");
        m_.cameras = controllerNode_->AddComponent<CameraController>();
        m_.cameras->objectToFollowM = &ballProxy;
        m_.cameras->objectToFollowR = &rodProxy;
        m_.cameras->rodCamera = rodCamera;
        m_.cameras->manCamera = manCamera;
        m_.cameras->ballCamera = ballCamera;
        m_.cameras->completeCamera = completeCamera;
    }

    GoalMouth OpponentGoal() const {
        const platform::Vec3 mouthTop = tableNode_->TransformPoint(
            platform::Vec3(0, config_.floorHeight + kGoalMouthHeight, config_.length * 0.5f));
        const platform::Vec3 nearRail =
            tableNode_->TransformPoint(platform::Vec3(0, config_.height + kRailTop, -config_.length * 0.5f));
        return {mouthTop.x, mouthTop.y, mouthTop.y - kGoalMouthHeight, nearRail.x, nearRail.y};
    }

    /// The main camera, its brain, and the stretch band just beyond its near plane.
    void AddMainCamera() {
        const CameraValues& cv = values_.cameras;
        platform::SceneNode& cameraNode = scene_.CreateNode("mainCamera");
        m_.camera = cameraNode.AddComponent<platform::Camera>();
        m_.camera->role = platform::Camera::kMainRole;
        m_.camera->fieldOfView = cv.rod.fieldOfView;
        m_.camera->nearClipPlane = 0.05f;
        m_.camera->farClipPlane = 40;
        m_.camera->backgroundColor = platform::Vec4(0.07f, 0.09f, 0.15f, 1);
        m_.brain = cameraNode.AddComponent<platform::CameraBrain>();
        m_.brain->blendTime = cv.blendTime;
        // Just beyond the near plane, facing along the camera.
        platform::SceneNode& bandNode =
            scene_.Instantiate(*scene_.Templates().Find(names::kStretchBand), &cameraNode);
        bandNode.SetLocalPosition(platform::Vec3(0, 0, 0.2f));
        m_.band = bandNode.GetComponent<TouchVisualizer>();
        bandNode.SetActive(false);
        m_.touch->touchVisualizer = m_.band;
    }

    platform::Scene& scene_;
    const TemplateContent& content_;
    const SceneValues& values_;
    const TableConfiguration& config_;
    const platform::Quat tableTurn_;
    MatchScene m_;
    platform::SceneNode* touchNode_ = nullptr;
    platform::SceneNode* tableNode_ = nullptr;
    platform::SceneNode* visualiserNode_ = nullptr;
    platform::SceneNode* controllerNode_ = nullptr;
};

}  // namespace

MatchScene BuildMatch(platform::Scene& scene, const std::shared_ptr<const TemplateContent>& content) {
    return MatchBuilder(scene, content).Build();
}

}  // namespace scene
