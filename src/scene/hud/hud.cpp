#include "scene/hud/hud.h"

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_event_system.h"
#include "scene/hud/parts.h"
#include "scene/hud/screens.h"

namespace scene {

Hud BuildHud(platform::Scene& scene, platform::SceneNode& parent, float minHoldToKick) {
    Hud hud;
    platform::SceneNode& root = scene.CreateNode("canvas", &parent);
    auto* canvas = root.AddComponent<platform::Canvas>();
    canvas->matchWidthOrHeight = 0.5f;  // portrait and landscape screens both keep the layout whole
    hud.events = root.AddComponent<platform::UIEventSystem>();
    // Every screen lays out clear of a notch and a home bar; only the windows' dimming and the
    // table behind run under them.
    platform::SceneNode& safe = hud_parts::SafeArea(scene, root);

    // Drawing order: later screens cover earlier ones.
    BuildGameScreen(scene, safe, hud);
    BuildHint(scene, hud);
    BuildHoldCue(scene, hud, minHoldToKick);
    BuildCoinCounter(scene, safe, hud);
    BuildResetControl(scene, safe, hud);
    // The gear and shop buttons go here, under the end-of-level windows; their screens fill
    // it in once built.
    hud.menuButtons = &hud_parts::WindowNode(scene, safe, "menuButtons");
    BuildFailWindow(scene, safe, hud);
    BuildCompleteWindow(scene, safe, hud);
    BuildShopScreen(scene, safe, hud);
    BuildLevelMap(scene, safe, hud);
    BuildPauseScreen(scene, safe, hud);
    BuildSettingsScreen(scene, safe, hud);
    BuildGearButton(scene, hud);
    LinkHud(hud);
    return hud;
}

}  // namespace scene
