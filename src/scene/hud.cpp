#include "scene/hud.h"

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_event_system.h"
#include "scene/hud_parts.h"
#include "scene/hud_screens.h"

namespace scene {

Hud BuildHud(platform::Scene& scene, platform::SceneNode& parent, float minHoldToKick) {
    Hud hud;
    platform::SceneNode& root = scene.CreateNode("canvas", &parent);
    auto* canvas = root.AddComponent<platform::Canvas>();
    canvas->matchWidthOrHeight = 0.5f;  // portrait and landscape screens both keep the layout whole
    hud.events = root.AddComponent<platform::UIEventSystem>();

    // Drawing order: later screens cover earlier ones.
    BuildGameScreen(scene, root, hud);
    BuildHint(scene, hud);
    BuildHoldCue(scene, hud, minHoldToKick);
    BuildCoinCounter(scene, root, hud);
    BuildResetControl(scene, root, hud);
    // The gear and shop buttons go here, under the end-of-level windows; their screens fill
    // it in once built.
    hud.menuButtons = &hud_parts::WindowNode(scene, root, "menuButtons");
    BuildFailWindow(scene, root, hud);
    BuildCompleteWindow(scene, root, hud);
    BuildShopScreen(scene, root, hud);
    BuildLevelMap(scene, root, hud);
    BuildPauseScreen(scene, root, hud);
    BuildSettingsScreen(scene, root, hud);
    BuildGearButton(scene, hud);
    LinkHud(hud);
    return hud;
}

}  // namespace scene
