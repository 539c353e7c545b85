#include "flow/windows/fail_reason.h"
#include "flow/windows/simple_window.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "scene/hud/parts.h"
#include "scene/hud/screens.h"

namespace scene {

using namespace hud_parts;

// A dimmed screen and a card with one button; its texts say what ended the level, after a
// beat that shows it in the table.
void BuildFailWindow(platform::Scene& scene, platform::SceneNode& root, Hud& hud) {
    platform::SceneNode& w = WindowNode(scene, root, "failView");
    hud.failView = w.AddComponent<SimpleWindow>();
    auto* group = w.AddComponent<platform::CanvasGroup>();
    group->alpha = 0;
    Dim(scene, w, kDim);
    platform::SceneNode& card = Card(scene, w, {0.5f, 0.5f}, {0, 0}, {800, 560});
    card.GetComponent<platform::RectTransform>()->pivot = platform::Vec2(0.5f, 0.5f);
    platform::SceneNode& title = Box(scene, card, "title", {0.5f, 1}, {0, -60}, {680, 130});
    platform::UILabel* titleText =
        Text(scene, title, "text", FailReason::TitleFor(FailReason::Cause::Unknown), 96);
    platform::SceneNode& sub = Box(scene, card, "subtitle", {0.5f, 1}, {0, -196}, {680, 70});
    platform::UILabel* subText =
        Text(scene, sub, "text", FailReason::SubtitleFor(FailReason::Cause::Unknown), 46, false);
    subText->color = kInkSoft;
    SimpleWindow* view = hud.failView;
    Button(scene,
           card,
           "next",
           "\xE2\x86\xBB  Try again",
           {0.5f, 0},
           {0, 140},
           {540, 156},
           kOrange,
           kOrangeLip,
           [view] { view->OnNext(); });
    w.SetActive(false);

    // Beside the window, so it hears what ends a level while the window is hidden.
    platform::SceneNode& watcher = scene.CreateNode("failReason", &root);
    hud.failReason = watcher.AddComponent<FailReason>();
    hud.failReason->window = &w;
    hud.failReason->group = group;
    hud.failReason->title = titleText;
    hud.failReason->subtitle = subText;
}

}  // namespace scene
