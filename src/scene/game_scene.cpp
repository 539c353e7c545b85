/*
 * Assembles the playable scene in two stages: the templates and assets are loaded first, then the
 * nodes are built from them. GameScene collects plain pointers to the parts as they are made, and
 * later steps read what earlier ones stored there, so the order of calls in BuildGame matters.
 * Services, screens and the game controller are put together on inactive nodes and switched on
 * once their fields are filled.
 */
#include "scene/game_scene.h"

#include "config/asset_loader.h"
#include "config/configs_manager.h"
#include "config/settings_manager.h"
#include "flow/daily_record.h"
#include "flow/developer_tools.h"
#include "flow/game_controller.h"
#include "flow/level_bests.h"
#include "flow/player.h"
#include "flow/player_settings.h"
#include "flow/save_manager.h"
#include "flow/sound/sound_presenter.h"
#include "flow/windows/coin_window.h"
#include "flow/windows/complete_window.h"
#include "flow/windows/game_window.h"
#include "match/presentation/looks/reduced_motion.h"
#include "match/presentation/time_controller.h"
#include "match/table/table.h"
#include "platform/camera/camera_brain.h"
#include "platform/core/scene.h"
#include "platform/graphics/particle_system.h"
#include "platform/ui/ui_event_system.h"
#include "scene/fail_marks.h"
#include "scene/goal_moment_setup.h"
#include "scene/match_templates.h"

namespace scene {

// On failure the result carries the loader's error and a null content. BuildGame dereferences
// content without a check, so callers must look at error first.
GameContent LoadGameContent(platform::Scene& scene,
                            const std::filesystem::path& assetsDir,
                            AssetParseCache* parsed) {
    GameContent game;
    game.content = std::make_shared<TemplateContent>();
    // The templates come before the assets because LoadAssets is given the scene's template
    // registry. They are registered with a content object whose assets are still unset; the same
    // object receives them after a successful load.
    RegisterMatchTemplates(scene.Templates(), game.content);
    AssetLoadResult loaded = LoadAssets(assetsDir, scene.Templates(), parsed);
    if (!loaded) {
        game.error = loaded.error;
        game.content.reset();
        return game;
    }
    game.content->assets = loaded.store;
    return game;
}

namespace {

/// Records and services the rest reads from its first frame on.
void AddServices(platform::Scene& scene, const AssetStore& assets, GameScene& g) {
    // The starting values come from the scene's asset data, and a reference is enough because they
    // are copied field by field below.
    const SceneValues& values = assets.scene;
    platform::SceneNode& services = scene.CreateNode("services");
    // Inactive until the last line of this function, so no service becomes active with its fields
    // half filled.
    services.SetActive(false);
    g.configs = services.AddComponent<ConfigsManager>();
    g.configs->allConfigs = assets.allConfigs;
    auto* settingsManager = services.AddComponent<RuntimeSettings::SettingsManager>();
    settingsManager->CurrentGameSettings = assets.gameSettings;
    settingsManager->CurrentUISettings = assets.uiSettings;

    platform::SceneNode& playerNode = scene.CreateNode("Player", &services);
    g.player = playerNode.AddComponent<Player>();
    // Starting progress, which has to be in place before the first tick, when the loads run.
    g.player->PlayerData->LastUnlockedLevel = values.player.LastUnlockedLevel;
    g.player->PlayerData->KickPowerLevel = values.player.KickPowerLevel;
    g.player->PlayerData->TotalCoins = values.player.TotalCoins;

    platform::SceneNode& settingsNode = scene.CreateNode("PlayerSettings", &services);
    g.settings = settingsNode.AddComponent<PlayerSettings>();
    g.settings->SettingsData->music = values.settings.music;
    g.settings->SettingsData->fx = values.settings.fx;
    g.settings->SettingsData->controlsType = values.settings.controlsType;

    // Loads before the game controller does, on the same first frame.
    platform::SceneNode& saveNode = scene.CreateNode("SaveManager", &services);
    // SavePath is set while the services are still inactive, ahead of the first-frame load that
    // needs it.
    g.save = saveNode.AddComponent<SaveManager>();
    g.save->SavePath = values.save.SavePath;
    services.AddComponent<LevelBests>();
    services.AddComponent<DailyRecord>();

    platform::SceneNode& timeNode = scene.CreateNode("TimeController", &services);
    g.time = timeNode.AddComponent<TimeController>();
    g.time->timeTransitionCurve = values.timeController.timeTransitionCurve;
    g.time->timeTransitionDuration = values.timeController.timeTransitionDuration;
    g.time->slowMoValue = values.timeController.slowMoValue;

    services.AddComponent<CheatManager>();
    services.AddComponent<SoundPresenter>();
    services.SetActive(true);
}

/// Confetti over the opponent's goal while the complete window is up, and the reduced-motion
/// switch that can hold it (and the camera's sweeps) back.
void AddGoalConfetti(platform::Scene& scene, const TableConfiguration& table, GameScene& g) {
    // A child of the table, so the position is local to it: 0.25 above the table's height and 0.1
    // short of its +z end, the end that also carries the wall mark. Needs g.match filled by
    // BuildMatch.
    platform::SceneNode& particles = scene.CreateNode("particles", &g.match.table->Node());
    particles.SetLocalPosition(platform::Vec3(0, table.height + 0.25f, table.length * 0.5f - 0.1f));
    looks::AddConfetti(particles);
    particles.SetActive(false);
    g.particles = &particles;
    auto* motion = scene.CreateNode("reducedMotion").AddComponent<ReducedMotion>();
    motion->brain = g.match.brain;
    // A copy of the camera's blend time as it stands now; a later change to the brain's own value
    // does not reach it.
    motion->blendTime = g.match.brain->blendTime;
    motion->confetti = &particles;
}

/// The game controller, dormant, pointed at the windows it opens.
platform::SceneNode& AddGameController(platform::Scene& scene, GameScene& g) {
    // Copies pointers out of g, so the HUD and the confetti must exist by now; a field not yet
    // filled would be passed on as null. The node is returned still inactive for the caller to
    // switch on.
    platform::SceneNode& flow = scene.CreateNode("GameController");
    flow.SetActive(false);
    g.game = flow.AddComponent<GameController>();
    g.game->gameView = g.hud.gameView;
    g.game->failView = g.hud.failView;
    g.game->winView = g.hud.winView;
    // The same CompleteWindow fills both roles, so a change to it affects the controller through
    // either pointer.
    g.game->resultView = g.hud.winView;
    g.game->coinView = g.hud.coinView;
    g.game->particles = g.particles;
    return flow;
}

}  // namespace

GameScene BuildGame(platform::Scene& scene, const GameContent& game) {
    // Refers into the store that game.content owns, so the content must outlive this call.
    const AssetStore& assets = *game.content->assets;
    GameScene g;
    AddServices(scene, assets, g);
    g.match = BuildMatch(scene, game.content);
    AddGoalMoment(scene, g.match);
    AddGoalConfetti(scene, *assets.table, g);

    platform::SceneNode& ui = scene.CreateNode("ui");
    // Held inactive while the screens are built and the fail marks are attached to them.
    ui.SetActive(false);
    g.hud = BuildHud(scene, ui, assets.scene.touch.minTapTimeToKick);
    // Must follow both BuildMatch and BuildHud: it needs the table's node and the FailReason that
    // the fail window's builder creates.
    AddFailMarks(g.match.table->Node(), *assets.table, *g.hud.failReason);

    platform::SceneNode& flow = AddGameController(scene, g);
    // The screens go live before the controller that opens them.
    ui.SetActive(true);
    flow.SetActive(true);
    return g;
}

}  // namespace scene
