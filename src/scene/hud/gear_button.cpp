#include "flow/windows/settings_window.h"
#include "platform/ui/ui_button.h"
#include "scene/hud/parts.h"
#include "scene/hud/screens.h"

namespace scene {

using namespace hud_parts;

void BuildGearButton(platform::Scene& scene, Hud& hud) {
    SettingsWindow* settings = hud.settingsView;
    // Under the reset control, a fingertip's room between their hit areas.
    platform::UIButton* gear = ChipButton(
        scene, *hud.menuButtons, "gear", {0, 1}, {36 + kChipSize / 2, -96 - kMinHit - kHitGap}, [settings] {
            settings->Open();
        });
    platform::SceneNode& glyph =
        Box(scene, gear->Node(), "glyph", {0.5f, 0.5f}, {0, 2}, {kChipSize, kChipSize});
    Text(scene, glyph, "glyph", "\xE2\x9A\x99", 72);  // a gear
    hud.gearControl = Guard(*gear);
}

}  // namespace scene
