// One builder per HUD screen; each adds its window under the canvas `root` and fills in its
// part of `hud`. BuildHud calls them in drawing order.
#pragma once

#include "scene/hud/hud.h"

namespace scene {

/// The level number at the top of the play screen.
void BuildGameScreen(platform::Scene& scene, platform::SceneNode& root, Hud& hud);
/// The tutorial hint inside the play screen; needs the game screen built.
void BuildHint(platform::Scene& scene, Hud& hud);
/// The "hold a little longer" note, for presses shorter than `minHold` seconds.
void BuildHoldCue(platform::Scene& scene, Hud& hud, float minHold);
/// The coin counter, top right.
void BuildCoinCounter(platform::Scene& scene, platform::SceneNode& root, Hud& hud);
/// The reset control, top left.
void BuildResetControl(platform::Scene& scene, platform::SceneNode& root, Hud& hud);
void BuildFailWindow(platform::Scene& scene, platform::SceneNode& root, Hud& hud);
void BuildCompleteWindow(platform::Scene& scene, platform::SceneNode& root, Hud& hud);
/// The kick-power shop ("shopView") and its opener ("menuButtons/shop"), under the coin counter.
void BuildShopScreen(platform::Scene& scene, platform::SceneNode& root, Hud& hud);
/// The level map ("levelMapView") and its opener, the level label ("gameView/levelButton").
void BuildLevelMap(platform::Scene& scene, platform::SceneNode& root, Hud& hud);
/// The pause panel ("pauseView": resume, settings, quit) and what pauses the game.
void BuildPauseScreen(platform::Scene& scene, platform::SceneNode& root, Hud& hud);
/// The settings screen ("settingsView": music, fx, controls, back) with the version; needs
/// the pause screen built, as each opens the other.
void BuildSettingsScreen(platform::Scene& scene, platform::SceneNode& root, Hud& hud);
/// The gear button ("menuButtons/gear"), under the reset control; needs the settings screen.
void BuildGearButton(platform::Scene& scene, Hud& hud);
/// Ties the screens together once all are built (what steps aside under what).
void LinkHud(Hud& hud);

}  // namespace scene
