// The whole game scene: the match, the controllers of the game flow, progress, settings and
// save file, the screens and the celebration, wired together the way the flow expects.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "scene/hud/hud.h"
#include "scene/match_scene.h"

class AssetParseCache;

class GameController;
class Player;
class PlayerSettings;
class SaveManager;
class TimeController;
class ConfigsManager;

namespace scene {

struct GameContent {
    std::shared_ptr<TemplateContent> content;
    /// Empty when the assets loaded.
    std::string error;
};

/// Registers the templates in the scene and loads the assets folder against them; `parsed` as
/// LoadAssets takes it.
GameContent LoadGameContent(platform::Scene& scene,
                            const std::filesystem::path& assetsDir,
                            AssetParseCache* parsed = nullptr);

struct GameScene {
    MatchScene match;
    Hud hud;
    GameController* game = nullptr;
    Player* player = nullptr;
    PlayerSettings* settings = nullptr;
    SaveManager* save = nullptr;
    TimeController* time = nullptr;
    ConfigsManager* configs = nullptr;
    platform::SceneNode* particles = nullptr;
};

/// Builds the scene; creation callbacks run here, first-frame callbacks (the loads and the
/// first level) on the first tick.
GameScene BuildGame(platform::Scene& scene, const GameContent& game);

}  // namespace scene
