#include "flow/game_controller.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "presentation/windows/ui.h"
#include "scene/hud_parts.h"
#include "scene/hud_screens.h"

namespace scene {

using namespace hud_parts;

// A fresh ball on the same level: a ball inside a turning arrow, unlike the fail window's
// plain "Try again" arrow.
void BuildResetControl(platform::Scene& scene, platform::SceneNode& root, Hud& hud) {
    platform::SceneNode& holder = scene.CreateNode("ui", &root);
    holder.AddComponent<platform::RectTransform>()->Stretch();
    hud.ui = holder.AddComponent<UI>();
    UI* ui = hud.ui;
    platform::UIButton* reset = ChipButton(scene, holder, "reset", {0, 1}, {36 + 56, -96}, [ui] {
        ui->OnReset();
        // The abandoned attempt counts, and its coins must not be paid with the next goal.
        if (GameController::Instance) GameController::Instance->OnTableReset();
    });
    platform::SceneNode& glyph = Box(scene, reset->Node(), "glyph", {0.5f, 0.5f}, {0, 4}, {112, 112});
    Text(scene, glyph, "arrow", "\xE2\x86\xBA", 80);  // an anticlockwise open circle arrow
    platform::SceneNode& ball = Centred(scene, reset->Node(), "ball", {0.5f, 0.5f}, {0, -1}, {26, 26});
    Fill(ball, kInk, 0, platform::UIShape::Circle);
    hud.resetControl = Guard(*reset);
}

}  // namespace scene
