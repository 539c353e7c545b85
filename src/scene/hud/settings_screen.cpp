#include <functional>
#include <utility>

#include "flow/windows/pause_window.h"
#include "flow/windows/settings_window.h"
#include "foundation/utils/version.h"
#include "platform/core/host.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "scene/hud/parts.h"
#include "scene/hud/screens.h"

namespace scene {

using namespace hud_parts;

namespace {

/// Half the gap between the two columns of a sideways card.
constexpr float kColumn = 360;

/// Where a row of the card stands upright and where held sideways.
void Place(SettingsWindow& settings,
           platform::SceneNode& node,
           platform::Vec2 portrait,
           platform::Vec2 landscape) {
    settings.placements.push_back({node.GetComponent<platform::RectTransform>(), portrait, landscape});
}

// Each toggle's caption names the current choice; the window rewrites it on a press.
void AddToggles(platform::Scene& scene, platform::SceneNode& card, SettingsWindow* settings) {
    const struct {
        const char* name;
        const char* caption;
        platform::Vec2 portrait;
        platform::Vec2 landscape;
        void (SettingsWindow::*onClick)();
        platform::Ref<platform::UILabel> SettingsWindow::*label;
    } toggles[] = {
        // One row per kMinHit + kHitGap.
        {"music",
         "Music: on",
         {0, -240},
         {-kColumn, -240},
         &SettingsWindow::OnMusic,
         &SettingsWindow::musicLabel},
        {"fx", "Sounds: on", {0, -410}, {-kColumn, -410}, &SettingsWindow::OnFx, &SettingsWindow::fxLabel},
        {"controls",
         "Aim opposes finger",
         {0, -580},
         {kColumn, -240},
         &SettingsWindow::OnControls,
         &SettingsWindow::controlsLabel},
        {"aim",
         "Aim speed: slow",
         {0, -820},
         {kColumn, -410},
         &SettingsWindow::OnAimSensitivity,
         &SettingsWindow::aimLabel},
    };
    for (const auto& t : toggles) {
        platform::UILabel* label = nullptr;
        platform::UIButton* row = Button(
            scene,
            card,
            t.name,
            t.caption,
            {0.5f, 1},
            t.portrait,
            {640, 136},
            kQuiet,
            kQuietLip,
            [settings, on = t.onClick] { (settings->*on)(); },
            &label);
        settings->*t.label = label;
        Place(*settings, *row->Node().Parent(), t.portrait, t.landscape);  // the holder, lip and all
    }
}

void AddNotes(platform::Scene& scene, platform::SceneNode& card, SettingsWindow& settings) {
    platform::SceneNode& note = Box(scene, card, "controlsNote", {0.5f, 1}, {0, -680}, {700, 56});
    settings.controlsNote = Text(scene, note, "text", "", 38, false);
    settings.controlsNote->color = kInkSoft;
    Place(settings, note, {0, -680}, {kColumn, -525});
    // Said only when a sound setting is on and nothing can be heard.
    platform::SceneNode& audio = Box(scene, card, "audioNote", {0.5f, 1}, {0, -911}, {700, 36});
    settings.audioNote = Text(scene, audio, "text", "", 32, false);
    settings.audioNote->color = kInkSoft;
    Place(settings, audio, {0, -911}, {-kColumn, -525});
}

/// The card's last row, buttons of one width side by side, centred.
class BottomRow {
public:
    BottomRow(platform::Scene& scene, platform::SceneNode& card, int count)
        : scene_(scene),
          card_(card),
          width_(count == 1   ? 480.0f
                 : count == 2 ? 320.0f
                              : 240.0f) {
        x_ = -(width_ + 20) * static_cast<float>(count - 1) / 2;
    }

    platform::UILabel* Add(const char* name,
                           const char* caption,
                           platform::Vec4 color,
                           platform::Vec4 lip,
                           std::function<void()> onClick) {
        platform::UILabel* label = nullptr;
        Button(scene_,
               card_,
               name,
               caption,
               {0.5f, 0},
               {x_, 175},
               {width_, 140},
               color,
               lip,
               std::move(onClick),
               &label);
        label->shrinkToFit = true;
        x_ += width_ + 20;
        return label;
    }

private:
    platform::Scene& scene_;
    platform::SceneNode& card_;
    float width_;
    float x_ = 0;
};

// A page adds its progress panel (copy and paste a code) beside Back, and full screen where
// the browser offers it: one row, the buttons narrower the more there are.
void AddBottomRow(platform::Scene& scene, platform::SceneNode& card, SettingsWindow* settings) {
    const bool progress = platform::host::HasPagePanels();
    const bool full = platform::host::CanFullScreen();
    BottomRow row(scene, card, 1 + (progress ? 1 : 0) + (full ? 1 : 0));
    row.Add("back", "Back", kGreen, kGreenLip, [settings] { settings->OnBack(); });
    if (progress) row.Add("progress", "Progress", kQuiet, kQuietLip, [settings] { settings->OnProgress(); });
    if (full)
        settings->fullScreenLabel =
            row.Add("fullScreen", "Full screen", kQuiet, kQuietLip, [settings] { settings->OnFullScreen(); });
}

}  // namespace

void BuildSettingsScreen(platform::Scene& scene, platform::SceneNode& root, Hud& hud) {
    platform::SceneNode& w = MenuScreenNode(scene, root, "settingsView");
    SettingsWindow* settings = w.AddComponent<SettingsWindow>();
    hud.settingsView = settings;
    settings->version = GameVersion();
    settings->pause = hud.pauseView;
    if (hud.pauseView) hud.pauseView->settings = settings;
    // Upright, the rows stand one under another; held sideways, in two columns, so that the
    // card fits a phone's short side with every row a fingertip tall.
    const platform::Vec2 cardPortrait(860, 1180), cardLandscape(1480, 840);
    platform::SceneNode& card = TitledCard(scene, w, {0.5f, 0.5f}, {0, 0}, cardPortrait, "Settings");
    settings->card = card.GetComponent<platform::RectTransform>();
    settings->cardPortrait = cardPortrait;
    settings->cardLandscape = cardLandscape;
    AddToggles(scene, card, settings);
    AddNotes(scene, card, *settings);
    AddBottomRow(scene, card, settings);
    platform::SceneNode& version = Box(scene, card, "version", {0.5f, 0}, {0, 36}, {600, 50});
    settings->versionLabel = Text(scene, version, "text", "", 34, false);
    settings->versionLabel->color = kInkSoft;
    w.SetActive(false);
}

}  // namespace scene
