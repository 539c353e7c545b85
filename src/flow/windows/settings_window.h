// The settings screen: music, effects, the drag direction and the aim speed, each a button that
// switches the saved setting, a line when sound is on but cannot be heard, full screen where the
// browser offers it, and the game's version. Opened from the gear button or the pause panel; the
// game stands still while it is up.
#pragma once

#include <string>
#include <vector>

#include "flow/windows/simple_window.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_label.h"

class PauseWindow;

class SettingsWindow : public SimpleWindow {
public:
    // Set by the scene.
    platform::Ref<platform::UILabel> musicLabel;
    platform::Ref<platform::UILabel> fxLabel;
    platform::Ref<platform::UILabel> controlsLabel;
    /// Under the drag button: what a drag to the right does.
    platform::Ref<platform::UILabel> controlsNote;
    platform::Ref<platform::UILabel> aimLabel;
    platform::Ref<platform::UILabel> versionLabel;
    platform::Ref<platform::UILabel> audioNote;
    /// Made only where the platform can go full screen.
    platform::Ref<platform::UILabel> fullScreenLabel;
    std::string version;
    /// The pause panel the screen returns to when it was opened from there.
    PauseWindow* pause = nullptr;

    /// Where one part of the card sits upright and held sideways: a phone held sideways has no
    /// room for the rows one under another, so they stand in two columns there.
    struct Placement {
        platform::Ref<platform::RectTransform> rect;
        platform::Vec2 portrait;
        platform::Vec2 landscape;
    };
    std::vector<Placement> placements;
    platform::Ref<platform::RectTransform> card;
    platform::Vec2 cardPortrait{0, 0};
    platform::Vec2 cardLandscape{0, 0};

    /// Bound to the gear button: shows the screen and pauses the game.
    void Open();
    /// Bound to the toggles: switch one setting through PlayerSettings (which saves).
    void OnMusic();
    void OnFx();
    void OnControls();
    /// Steps the aim speed (slow, normal, fast) in the preference store and the live aim.
    void OnAimSensitivity();
    /// Bound to the progress button (where the page has panels): copy or paste progress.
    void OnProgress();
    void OnFullScreen();
    /// Bound to the back button, and Escape: back to the pause panel, or to the game.
    void OnBack();
    /// Opened from the pause panel: Back returns there.
    void OpenFromPause();

protected:
    void Awake() override;
    void OnEnable() override {
        Place();
        Refresh();
    }
    /// The sound's state and full screen change outside the game (a tap, the browser's own
    /// controls): read again each frame while open.
    void Update() override;

private:
    void Refresh();
    void RefreshPlatform();
    /// Lays the card out for the screen's shape when that shape changed.
    void Place();
    bool fromPause_ = false;
    int laidOut_ = 0;  // 1 portrait, 2 landscape, 0 not yet
};
