/*
 * Pauses the scene on Escape or lost focus, and sends Escape to whatever is on top: the settings
 * screen, then the panel, then the game. The panel's visibility and the scene's paused flag are
 * separate, so settings can replace the panel without the game moving on.
 */
#include "flow/windows/pause_window.h"

#include "flow/windows/settings_window.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"

void PauseWindow::Update() {
    const platform::Input& input = GetScene().GetInput();
    const bool escape = input.GetKeyDown(platform::Input::kEscape);
    if (settings && settings->IsShown()) {
        if (escape) settings->OnBack();
        return;
    }
    if (IsShown()) {
        if (escape && quitOffered_)
            OnQuit();
        else if (escape)
            OnResume();
        return;
    }
    if (escape || input.FocusLost()) Pause();
}

void PauseWindow::OfferQuit(bool offered) {
    // The height changes by a relative amount, so repeating the same offer must do nothing.
    // quitOffered_ starts true, so the card has to be set up at its full height.
    if (offered == quitOffered_) return;
    quitOffered_ = offered;
    if (quit) quit->SetActive(offered);
    if (platform::SceneNode* c = card.Get())
        if (auto* rect = c->GetComponent<platform::RectTransform>())
            rect->sizeDelta.y += offered ? quitRow : -quitRow;
}

void PauseWindow::Pause() {
    GetScene().paused = true;
    Show();
    platform::Log::Line("pause");
}

void PauseWindow::Show() {
    if (panel) panel->SetActive(true);
}

void PauseWindow::OnResume() {
    if (panel) panel->SetActive(false);
    GetScene().paused = false;
    platform::Log::Line("resume");
}

void PauseWindow::OnSettings() {
    if (!settings) return;
    if (panel) panel->SetActive(false);
    settings->OpenFromPause();
}

void PauseWindow::OnQuit() {
    platform::Log::Line("quit");
    GetScene().RequestQuit();
}
