// The game's screens on one canvas: level label, tutorial hint and the "hold a little longer"
// note, coin counter, reset control, gear and shop buttons, the fail and complete windows, and
// the shop, pause and settings screens over them. Buttons are bound to the windows'
// operations. Each screen has its own builder (hud_screens.h).
#pragma once

class CoinWindow;
class CompleteWindow;
class CoveredControl;
class FailReason;
class GameWindow;
class LevelMapWindow;
class PauseWindow;
namespace platform {
class Scene;
class SceneNode;
}  // namespace platform
class SettingsWindow;
class ShopWindow;
class ShortPressCue;
class SimpleWindow;
class UI;
namespace platform {
class UIEventSystem;
}  // namespace platform

namespace scene {

struct Hud {
    GameWindow* gameView = nullptr;
    CoinWindow* coinView = nullptr;
    SimpleWindow* failView = nullptr;
    CompleteWindow* winView = nullptr;
    platform::SceneNode* hint = nullptr;
    CoveredControl* resetControl = nullptr;
    /// Holds the gear and shop buttons, drawn under the end-of-level windows.
    platform::SceneNode* menuButtons = nullptr;
    CoveredControl* gearControl = nullptr;
    CoveredControl* shopControl = nullptr;
    ShopWindow* shopView = nullptr;
    PauseWindow* pauseView = nullptr;
    SettingsWindow* settingsView = nullptr;
    LevelMapWindow* levelMapView = nullptr;
    /// The level label's button, which opens the level map.
    CoveredControl* levelControl = nullptr;
    FailReason* failReason = nullptr;
    ShortPressCue* holdCue = nullptr;
    UI* ui = nullptr;
    platform::UIEventSystem* events = nullptr;
};

/// Builds the canvas under `parent`; windows start hidden, as the flow shows them.
/// `minHoldToKick` is the touch controller's shortest press that kicks.
Hud BuildHud(platform::Scene& scene, platform::SceneNode& parent, float minHoldToKick = 0.2f);

}  // namespace scene
