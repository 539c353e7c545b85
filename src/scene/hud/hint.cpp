#include <algorithm>

#include "flow/player_settings.h"
#include "flow/windows/game_window.h"
#include "match/presentation/looks/aspect_placement.h"
#include "match/presentation/looks/hint_hand.h"
#include "match/presentation/looks/tutor_hint.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "scene/hud/parts.h"
#include "scene/hud/screens.h"

namespace scene {

using namespace hud_parts;

// Low on the screen, below the rod that holds the ball.
void BuildHint(platform::Scene& scene, Hud& hud) {
    platform::SceneNode& w = hud.gameView->Node();
    platform::SceneNode& tutor = Box(scene, w, "tutor", {0.5f, 0}, {0, 44}, {760, 210});
    hud.hint = &tutor;
    tutor.AddComponent<platform::CanvasGroup>()->blocksRaycasts = true;
    // Beside the table on a landscape screen, under it on a portrait one.
    auto* placement = tutor.AddComponent<AspectPlacement>();
    placement->portrait = {{0.5f, 0}, {0, 44}};
    placement->landscape = {{0, 0}, {36, 36}, 0.8f};
    // Opaque: the men behind it would show through the text.
    platform::UIImage* card = Fill(tutor, kHintCard, 44);
    card->borderWidth = 3;
    card->borderColor = kChipEdge;
    // The gesture: a ring where the finger presses and the hand that presses, slides and lifts.
    platform::SceneNode& ring = Centred(scene, tutor, "ring", {0, 0.5f}, {122, 40}, {92, 92});
    platform::UIImage* ringImage = Fill(ring, platform::Vec4(1, 1, 1, 0), 0, platform::UIShape::Circle);
    ringImage->borderWidth = 6;
    ringImage->borderColor = platform::Vec4(1, 1, 1, 0);
    platform::SceneNode& hand = Box(scene, tutor, "hand", {0, 0.5f}, {122, 40}, {118, 118});
    hand.GetComponent<platform::RectTransform>()->pivot =
        platform::Vec2(0.4f, 0.98f);  // the fingertip, on the ring
    platform::UIImage* handImage = Fill(hand, kInk, 0, platform::UIShape::Hand);
    handImage->borderWidth = 5;
    handImage->borderColor = platform::Vec4(0.05f, 0.07f, 0.12f, 0.9f);
    auto* gesture = tutor.AddComponent<HintHand>();
    gesture->hand = &hand;
    gesture->ring = &ring;
    gesture->sway = 55;  // the hand stays clear of the text
    platform::SceneNode& lines = Box(scene, tutor, "text", {1, 0.5f}, {-60, 0}, {420, 168});
    platform::UILabel* hint = Text(scene, lines, "hint", TutorHint::TextFor(false, true), 40, false);
    hint->horizontalAlign = platform::UILabel::HorizontalAlign::Left;
    hint->shadowColor.a = 0;  // on its own dark card; a shadow would only cost
    hud.gameView->tutor = &tutor;
    auto* tutorHint = tutor.AddComponent<TutorHint>();
    tutorHint->text = hint;
    tutorHint->inverseDrag = [] {
        return PlayerSettings::ControlsType() == PlayerControl::ControlsTypes::InverseDragControls;
    };
    platform::SubscribeBound(
        PlayerSettings::ControlsTypeChanged, tutorHint, [tutorHint] { tutorHint->RefreshScheme(); });
    // Its own close button: puts the hint away and nothing else.
    platform::UIButton* close =
        CloseButton(scene, tutor, {-16, -16}, 72, 48, [tutorHint] { tutorHint->Close(); });
    // The card shrinks beside a landscape table; its × keeps a fingertip's hit area there too.
    const float least = kMinHit / std::min(placement->portrait.scale, placement->landscape.scale);
    close->Node().FindChild("hitArea")->GetComponent<platform::RectTransform>()->sizeDelta =
        platform::Vec2(least, least);
}

}  // namespace scene
