/*
 * Builds the short-press note as a child of the play screen, so it needs hud.gameView set and is
 * hidden along with that screen.
 */
#include "flow/windows/game_window.h"
#include "match/presentation/looks/short_press_cue.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_label.h"
#include "scene/hud/parts.h"
#include "scene/hud/screens.h"

namespace scene {

using namespace hud_parts;

// Just above the hint, in the middle of the screen, where the finger just was.
void BuildHoldCue(platform::Scene& scene, Hud& hud, float minHold) {
    platform::SceneNode& w = hud.gameView->Node();
    platform::SceneNode& chip = Box(scene, w, "holdCue", {0.5f, 0}, {0, 300}, {560, 96});
    Chip(chip, 48);
    auto* group = chip.AddComponent<platform::CanvasGroup>();
    // Starts fully transparent and lets presses through, so the note cannot block the next kick.
    group->alpha = 0;
    group->blocksRaycasts = false;
    platform::SceneNode& line = Box(scene, chip, "text", {0.5f, 0.5f}, {0, 2}, {500, 70});
    Text(scene, line, "text", "Hold a little longer", 44);
    auto* cue = chip.AddComponent<ShortPressCue>();
    // BuildGame passes the touch settings' minTapTimeToKick here.
    cue->minHold = minHold;
    hud.holdCue = cue;
}

}  // namespace scene
