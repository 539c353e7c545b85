#include "flow/windows/pause_window.h"
#include "platform/core/host.h"
#include "platform/ui/ui_button.h"
#include "scene/hud/parts.h"
#include "scene/hud/screens.h"

namespace scene {

using namespace hud_parts;

// The panel hides on a node of its own; the window that pauses stays awake beside it.
void BuildPauseScreen(platform::Scene& scene, platform::SceneNode& root, Hud& hud) {
    PauseWindow* pause = WindowNode(scene, root, "pause").AddComponent<PauseWindow>();
    hud.pauseView = pause;

    platform::SceneNode& w = MenuScreenNode(scene, root, "pauseView");
    platform::SceneNode& card = TitledCard(scene, w, {0.5f, 0.5f}, {0, 0}, {800, 820}, "Paused");
    Button(scene, card, "resume", "Resume", {0.5f, 1}, {0, -290}, {560, 150}, kGreen, kGreenLip, [pause] {
        pause->OnResume();
    });
    Button(scene, card, "settings", "Settings", {0.5f, 1}, {0, -480}, {480, 136}, kQuiet, kQuietLip, [pause] {
        pause->OnSettings();
    });
    platform::UIButton* quit =
        Button(scene, card, "quit", "Quit", {0.5f, 1}, {0, -650}, {480, 136}, kOrange, kOrangeLip, [pause] {
            pause->OnQuit();
        });
    pause->quit = quit->Node().Parent();
    pause->card = &card;
    pause->quitRow = kMinHit + kHitGap;
    // A page cannot close its tab: there the panel offers no Quit.
    pause->OfferQuit(platform::host::CanQuit());
    pause->panel = &w;
    w.SetActive(false);
}

}  // namespace scene
