/*
 * Changes the saved settings from button presses and shows their present values. The toggle
 * handlers change the setting first and then call Refresh, which reads everything back, so the
 * labels show what is held and not what was pressed. Update checks the screen's shape and the
 * platform's state as it runs, while the other labels wait for a Refresh. fromPause_, set by
 * whichever method opened the screen, decides where Back leads.
 */
#include "flow/windows/settings_window.h"

#include "flow/player_settings.h"
#include "flow/windows/pause_window.h"
#include "foundation/progress/aim_sensitivity.h"
#include "match/presentation/looks/aspect_placement.h"
#include "match/presentation/touch_controller.h"
#include "platform/core/host.h"
#include "platform/core/scene.h"

using PlayerControl::ControlsTypes;

void SettingsWindow::Awake() {
    // The scene is paused while this screen is up, and Update still has to run then.
    runsWhilePaused = true;
}

void SettingsWindow::Open() {
    fromPause_ = false;
    GetScene().paused = true;
    Show();
}

// Leaves the paused flag alone, since the pause panel has already set it.
void SettingsWindow::OpenFromPause() {
    fromPause_ = true;
    Show();
}

void SettingsWindow::OnBack() {
    Hide();
    // Going back to the panel keeps the scene paused. With no panel to return to, the pause is
    // lifted instead, so the game is not left standing still with nothing on screen to resume it.
    if (fromPause_ && pause)
        pause->Show();
    else
        GetScene().paused = false;
}

void SettingsWindow::OnMusic() {
    if (PlayerSettings* s = PlayerSettings::Instance()) s->SetMusic(!s->Music());
    Refresh();
}

void SettingsWindow::OnFx() {
    if (PlayerSettings* s = PlayerSettings::Instance()) s->SetFx(!s->Fx());
    Refresh();
}

void SettingsWindow::OnControls() {
    if (!PlayerSettings::Instance()) return;
    // The present direction is read from the touch controller and its opposite is stored, so two
    // presses end where they began.
    PlayerSettings::SetControlsType(TouchController::InverseDrag() ? ControlsTypes::SameWayDragControls
                                                                   : ControlsTypes::InverseDragControls);
    Refresh();
}

void SettingsWindow::OnAimSensitivity() {
    platform::PreferenceStore& preferences = GetScene().Preferences();
    // The step starts from the stored level, not from the live controller, which may not exist.
    // When there is one it is given the new factor directly, so the change applies to it at once.
    const AimSensitivity::Level next = AimSensitivity::Next(AimSensitivity::Stored(preferences));
    AimSensitivity::Store(preferences, next);
    if (TouchController* touch = GetScene().First<TouchController>())
        touch->angleDeltaFactor = AimSensitivity::DegreesPerInch(next);
    Refresh();
}

void SettingsWindow::OnFullScreen() {
    platform::host::ToggleFullScreen();
}

void SettingsWindow::Update() {
    Place();
    RefreshPlatform();
}

void SettingsWindow::Place() {
    const platform::Screen& screen = GetScene().GetInput().screen;
    const bool wide = AspectPlacement::IsLandscape(screen.width, screen.height);
    // Makes the call from Update cheap: positions are written only when the shape changes. The
    // initial 0 matches neither shape, so the first call does the layout.
    if (laidOut_ == (wide ? 2 : 1)) return;
    laidOut_ = wide ? 2 : 1;
    if (card) card->sizeDelta = wide ? cardLandscape : cardPortrait;
    for (const Placement& p : placements)
        if (p.rect) p.rect->anchoredPosition = wide ? p.landscape : p.portrait;
}

void SettingsWindow::RefreshPlatform() {
    const PlayerSettings* s = PlayerSettings::Instance();
    // With music and effects both off, or no settings loaded, silence is what is expected and the
    // note stays empty, whatever the audio state is.
    const bool wanted = s && s->SettingsData && (s->Music() || s->Fx());
    const platform::host::AudioState audio = platform::host::Audio();
    if (audioNote)
        audioNote->text = !wanted || audio == platform::host::AudioState::Playing ? ""
                          : audio == platform::host::AudioState::WaitingForTap
                              ? "Sound starts after a tap"
                              : "No sound: this device has no audio output";
    if (fullScreenLabel)
        fullScreenLabel->text = platform::host::InFullScreen() ? "Leave full screen" : "Full screen";
}

void SettingsWindow::OnProgress() {
    platform::host::OpenPagePanel("progress");
}

void SettingsWindow::Refresh() {
    const PlayerSettings* s = PlayerSettings::Instance();
    // Settings that are not there yet read as off.
    const bool music = s && s->SettingsData && s->Music();
    const bool fx = s && s->SettingsData && s->Fx();
    const bool inverse = TouchController::InverseDrag();
    if (musicLabel) musicLabel->text = music ? "Music: on" : "Music: off";
    if (fxLabel) fxLabel->text = fx ? "Sounds: on" : "Sounds: off";
    // Named by what the aim does: the stored scheme names say it the other way round.
    if (controlsLabel) controlsLabel->text = inverse ? "Aim follows finger" : "Aim opposes finger";
    if (controlsNote)
        controlsNote->text = inverse ? "drag right aims right" : "drag right aims left, like a catapult";
    if (aimLabel)
        aimLabel->text = std::string("Aim speed: ") +
                         AimSensitivity::Name(AimSensitivity::Stored(GetScene().Preferences()));
    if (versionLabel) {
        const std::string note = platform::host::StorageNote();
        versionLabel->text = "Version " + version + (note.empty() ? "" : " - " + note);
    }
    RefreshPlatform();
}
