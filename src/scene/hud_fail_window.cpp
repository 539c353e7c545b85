/*
 * Builds the window for a lost ball, left inactive until something switches it on. Its view
 * component is stored in the Hud, and the single button passes its press on to that component's
 * OnNext.
 */
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "presentation/windows/simple_window.h"
#include "scene/hud_parts.h"
#include "scene/hud_screens.h"

namespace scene {

using namespace hud_parts;

// A dimmed screen and a card with one button.
void BuildFailWindow(Scene& scene, SceneNode& root, Hud& hud) {
    SceneNode& w = Window(scene, root, "failView");
    hud.failView = w.AddComponent<SimpleWindow>();
    // The fill covers the whole window and takes presses, so they don't reach what lies beneath.
    Fill(w, kDim)->raycastTarget = true;
    SceneNode& card = Card(scene, w, {0.5f, 0.5f}, {0, 0}, {800, 560});
    card.GetComponent<RectTransform>()->pivot = Vec2(0.5f, 0.5f);
    SceneNode& title = Box(scene, card, "title", {0.5f, 1}, {0, -60}, {680, 130});
    Text(scene, title, "text", "So close!", 96);
    SceneNode& sub = Box(scene, card, "subtitle", {0.5f, 1}, {0, -196}, {680, 70});
    Text(scene, sub, "text", "The ball got away", 46, false)->color = kInkSoft;
    // The lambda copies this pointer, so it doesn't depend on the Hud reference after the build.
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
}

}  // namespace scene
