/*
 * Builds the coin chip in the top right corner, a coin icon beside a right-aligned total, and ties
 * its "update" animation to the CoinWindow that owns the text. The window starts hidden.
 */
#include "flow/windows/coin_window.h"
#include "platform/graphics/animator.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_scale_bump.h"
#include "scene/hud/parts.h"
#include "scene/hud/screens.h"

namespace scene {

using namespace hud_parts;

// Its "update" clip bumps the counter and shows the new total half way.
void BuildCoinCounter(platform::Scene& scene, platform::SceneNode& root, Hud& hud) {
    platform::SceneNode& w = WindowNode(scene, root, "coinView");
    hud.coinView = w.AddComponent<CoinWindow>();
    // Narrow enough to stay clear of the level's name on a 360-pixel-wide phone.
    platform::SceneNode& chip = Box(scene, w, "counter", {1, 1}, {-36, -96}, {244, 112});
    // The pivot sits on the right edge at mid-height, so the offset {-36, -96} puts that edge 36
    // from the side and the 112-tall chip from 40 to 152 below the top.
    chip.GetComponent<platform::RectTransform>()->pivot = platform::Vec2(1, 0.5f);
    Chip(chip, 56);
    platform::SceneNode& icon = Centred(scene, chip, "icon", {0, 0.5f}, {54, 0}, {76, 76});
    Fill(icon, kInk, 0, platform::UIShape::Coin);
    platform::SceneNode& amount = Box(scene, chip, "amount", {1, 0.5f}, {-30, 2}, {118, 90});
    platform::UILabel* label = Text(scene, amount, "text", "0", 60);
    label->horizontalAlign = platform::UILabel::HorizontalAlign::Right;
    hud.coinView->coinsAmountLabel = label;
    auto* animator = chip.AddComponent<platform::Animator>();
    animator->AddClip("update", 0.45f);
    // A local copy of the pointer, so the callback does not hold a reference to hud, which
    // BuildHud returns by value.
    CoinWindow* view = hud.coinView;
    animator->AddEvent("update", 0.2f, [view] { view->UpdateLabel(); });
    hud.coinView->animator = animator;
    chip.AddComponent<platform::UIScaleBump>()->amount = 0.22f;
    w.SetActive(false);
}

}  // namespace scene
