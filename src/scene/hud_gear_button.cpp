/*
 * Adds the gear button that opens the settings. It needs the menu buttons' node and the settings
 * window in the Hud, so both must be built first.
 */
#include "platform/ui/ui_button.h"
#include "presentation/windows/settings_window.h"
#include "scene/hud_parts.h"
#include "scene/hud_screens.h"

namespace scene {

using namespace hud_parts;

void BuildGearButton(platform::Scene& scene, Hud& hud) {
    SettingsWindow* settings = hud.settingsView;
    platform::UIButton* gear = ChipButton(
        scene, *hud.menuButtons, "gear", {0, 1}, {36 + 56, -224}, [settings] { settings->Open(); });
    platform::SceneNode& glyph = Box(scene, gear->Node(), "glyph", {0.5f, 0.5f}, {0, 2}, {112, 112});
    Text(scene, glyph, "glyph", "\xE2\x9A\x99", 64);  // a gear
    // Kept so that LinkHud can name the windows that cover it.
    hud.gearControl = Guard(*gear);
}

}  // namespace scene
