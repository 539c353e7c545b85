#include "flow/game_controller.h"
#include "flow/windows/ui.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "scene/hud/parts.h"
#include "scene/hud/screens.h"

namespace scene {

using namespace hud_parts;

// A fresh ball on the same level: a ball inside a turning arrow, unlike the fail window's
// plain "Try again" arrow.
void BuildResetControl(platform::Scene& scene, platform::SceneNode& root, Hud& hud) {
    platform::SceneNode& holder = scene.CreateNode("ui", &root);
    holder.AddComponent<platform::RectTransform>()->Stretch();
    hud.ui = holder.AddComponent<UI>();
    UI* ui = hud.ui;
    platform::UIButton* reset = ChipButton(scene, holder, "reset", {0, 1}, {36 + kChipSize / 2, -96}, [ui] {
        ui->OnReset();
        // The abandoned attempt counts, and its coins must not be paid with the next goal.
        if (GameController::Instance) GameController::Instance->OnTableReset();
    });
    // Drawn, not a font's arrow: at a phone's 48 CSS pixels the glyph and the ball ran together.
    platform::SceneNode& arrow = Centred(scene, reset->Node(), "arrow", {0.5f, 0.5f}, {0, 0}, {88, 88});
    Fill(arrow, kInk, 0, platform::UIShape::TurnArrow);
    platform::SceneNode& ball = Centred(scene, reset->Node(), "ball", {0.5f, 0.5f}, {0, 0}, {18, 18});
    Fill(ball, kInk, 0, platform::UIShape::Circle);
    hud.resetControl = Guard(*reset);
}

}  // namespace scene
