// The menus over the game: the gear and shop buttons, the settings screen, the pause panel and
// the kick-power shop, each built by its own function onto the screens' canvas.
#pragma once

class PauseWindow;
class Scene;
class SceneNode;
class SettingsWindow;
class ShopWindow;

namespace scene {

struct Menus {
    SettingsWindow* settings = nullptr;
    PauseWindow* pause = nullptr;
    ShopWindow* shop = nullptr;
};

/// The kick-power shop ("shopView") and its opener ("menuButtons/shop"), under the coin counter.
ShopWindow* BuildShopScreen(Scene& scene, SceneNode& canvas);
/// The pause panel ("pauseView": resume, settings, quit) and what pauses the game.
PauseWindow* BuildPauseScreen(Scene& scene, SceneNode& canvas);
/// The settings screen ("settingsView": music, fx, controls, back) with the version.
SettingsWindow* BuildSettingsScreen(Scene& scene, SceneNode& canvas, PauseWindow* pause);
/// The gear button ("menuButtons/gear"), under the reset control, opening the settings screen.
void BuildGearButton(Scene& scene, SceneNode& canvas, SettingsWindow* settings);

}  // namespace scene
