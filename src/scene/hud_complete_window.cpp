#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "presentation/looks/aspect_placement.h"
#include "presentation/windows/complete_window.h"
#include "scene/hud_parts.h"
#include "scene/hud_screens.h"

namespace scene {

using namespace hud_parts;

// Low on the screen, so the goal and the confetti stay in view; next level, or replay the one
// just won.
void BuildCompleteWindow(platform::Scene& scene, platform::SceneNode& root, Hud& hud) {
    platform::SceneNode& w = WindowNode(scene, root, "winView");
    hud.winView = w.AddComponent<CompleteWindow>();
    Fill(w, platform::Vec4(kDim.r, kDim.g, kDim.b, 0.22f))->raycastTarget = true;
    platform::SceneNode& card = Card(scene, w, {0.5f, 0}, {0, 70}, {800, 640});
    // On a landscape screen the card stands aside, so the goal stays in view.
    auto* placement = card.AddComponent<AspectPlacement>();
    placement->portrait = {{0.5f, 0}, {0, 70}};
    placement->landscape = {{1, 0.5f}, {-70, -40}, 0.9f};
    platform::SceneNode& title = Box(scene, card, "title", {0.5f, 1}, {0, -46}, {700, 150});
    platform::UILabel* titleText = Text(scene, title, "text", "Goal!", 128);
    titleText->outlineColor = platform::Vec4(0.02f, 0.03f, 0.08f, 0.5f);
    titleText->outlineWidth = 4;
    platform::SceneNode& sub = Box(scene, card, "subtitle", {0.5f, 1}, {0, -196}, {680, 64});
    Text(scene, sub, "text", "Level complete", 46, false)->color = kInkSoft;
    CompleteWindow* view = hud.winView;
    Button(scene, card, "next", "Next level", {0.5f, 0}, {0, 274}, {560, 156}, kGreen, kGreenLip, [view] {
        view->OnNext();
    });
    Button(scene, card, "restart", "Replay", {0.5f, 0}, {0, 96}, {400, 132}, kQuiet, kQuietLip, [view] {
        view->OnRestart();
    });
    w.SetActive(false);
}

}  // namespace scene
