/*
 * Builds the play screen with its level label, and leaves it hidden.
 */
#include "flow/windows/game_window.h"
#include "platform/ui/ui_label.h"
#include "scene/hud/parts.h"
#include "scene/hud/screens.h"

namespace scene {

using namespace hud_parts;

void BuildGameScreen(platform::Scene& scene, platform::SceneNode& root, Hud& hud) {
    platform::SceneNode& w = WindowNode(scene, root, "gameView");
    hud.gameView = w.AddComponent<GameWindow>();
    // The level map's opener finds "levelChip" and its "title" by name, and the hint and hold cue
    // attach to gameView, so this builder runs before theirs.
    platform::SceneNode& chip = Box(scene, w, "levelChip", {0.5f, 1}, {0, -40}, {380, 112});
    Chip(chip, 56);
    platform::SceneNode& title = Box(scene, chip, "title", {0.5f, 0.5f}, {0, 2}, {320, 90});
    hud.gameView->label = Text(scene, title, "label", "Level 1", 62);
    w.SetActive(false);
}

}  // namespace scene
