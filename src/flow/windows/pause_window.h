// The pause panel and what pauses the game: Escape, the window losing focus, a hidden browser
// tab. Resume goes on where the game stopped, Settings opens the settings screen, Quit (and
// Escape on the panel) ends the run. Where the program cannot end itself (a browser page) the
// panel offers no Quit and Escape on it resumes. While paused the scene runs only its UI.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_node.h"

class SettingsWindow;

class PauseWindow : public platform::Component {
public:
    // Set by the scene.
    /// The panel shown while paused; this component sits on a node that stays active.
    platform::Ref<platform::SceneNode> panel;
    SettingsWindow* settings = nullptr;
    /// The Quit button's node, and the card it stands on at the bottom; the card is `quitRow`
    /// shorter without it.
    platform::Ref<platform::SceneNode> quit;
    platform::Ref<platform::SceneNode> card;
    float quitRow = 0;

    /// Shows or leaves out the Quit button (the scene asks the platform whether it can quit).
    void OfferQuit(bool offered);
    bool QuitOffered() const { return quitOffered_; }

    void Pause();
    bool IsShown() const { return panel && panel->ActiveSelf(); }
    void Show();

    /// Bound to the panel's buttons.
    void OnResume();
    void OnSettings();
    void OnQuit();

protected:
    void Awake() override { runsWhilePaused = true; }
    void Update() override;

private:
    bool quitOffered_ = true;
};
