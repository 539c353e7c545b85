/*
 * Decides each frame what Escape does, by the window on show: settings go back, the pause panel
 * quits, and otherwise the game pauses, as it also does when focus is lost. OnSettings hides the
 * panel but leaves the scene paused; OnResume clears that flag.
 */
#include "presentation/windows/pause_window.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "presentation/windows/settings_window.h"

void PauseWindow::Update() {
    const Input& input = GetScene().GetInput();
    const bool escape = input.GetKeyDown(Input::kEscape);
    // Checked first, and returns, so one Escape press acts on one window and does not also reach
    // the pause panel.
    if (settings && settings->IsShown()) {
        if (escape) settings->OnBack();
        return;
    }
    if (IsShown()) {
        if (escape) OnQuit();
        return;
    }
    if (escape || input.FocusLost()) Pause();
}

void PauseWindow::Pause() {
    GetScene().paused = true;
    Show();
    Log::Line("pause");
}

void PauseWindow::Show() {
    if (panel) panel->SetActive(true);
}

void PauseWindow::OnResume() {
    if (panel) panel->SetActive(false);
    GetScene().paused = false;
    Log::Line("resume");
}

void PauseWindow::OnSettings() {
    if (!settings) return;
    if (panel) panel->SetActive(false);
    settings->OpenFromPause();
}

void PauseWindow::OnQuit() {
    Log::Line("quit");
    GetScene().RequestQuit();
}
