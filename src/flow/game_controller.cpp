#include "flow/game_controller.h"

#include "config/configs_manager.h"
#include "config/levels_config.h"
#include "flow/player.h"
#include "flow/save_manager.h"
#include "foundation/utils/version.h"
#include "platform/analytics/analytics.h"
#include "platform/core/log.h"
#include "platform/storage/preference_store.h"
#include "presentation/camera_controller.h"
#include "presentation/windows/coin_window.h"
#include "presentation/windows/complete_window.h"
#include "presentation/windows/game_window.h"
#include "table/coin.h"
#include "table/table.h"

void GameController::Awake() {
    platform::PreferenceStore::SetString("av", GameVersion());
    Instance = this;
    if (gameView)
        Bind(gameView->EvNext.Subscribe([this] {
            gameView->Hide();
            coinView->Hide();
        }));
    if (failView)
        Bind(failView->EvNext.Subscribe([this] {
            failView->Hide();
            StartLevel(failedLevelId);
        }));
    if (winView)
        Bind(winView->EvNext.Subscribe([this] {
            winView->Hide();
            coinView->Hide();
            StartLevel(Singleton<Player>::Instance()->LastUnlockedLevel());
        }));
    Bind(CompleteWindow::EvRestartLevel.Subscribe([this] { OnLevelRestart(); }));
    Bind(Table::EvComplete.Subscribe([this](int level) { OnLevelComplete(level); }));
    Bind(Table::EvFailed.Subscribe([this](int level) { OnLevelFailed(level); }));
    Bind(Coin::EvBallTouch.Subscribe([this](Coin*) { ++coins; }));
}

void GameController::Start() {
    Singleton<SaveManager>::Instance()->Load();
    StartLevel(Singleton<Player>::Instance()->LastUnlockedLevel());
}

void GameController::StartLevel(int levelId) {
    if (particles) particles->SetActive(false);
    platform::Log::Line("start level ", levelId);
    platform::Analytics::Sink().LevelStarted(levelId + 1);
    LevelConfig* level = ConfigsManager::LevelsConfig()->GetLevel(levelId);
    gameView->Init(levelId + 1, level->hint.shown);
    coinView->Init(Singleton<Player>::Instance()->Coins());
    Table::Instance->StartLevel(*level, levelId);
    coins = 0;
}

void GameController::OnLevelComplete(int level) {
    platform::Analytics::Sink().LevelCompleted(level + 1);
    winView->Show();
    if (particles) particles->SetActive(true);
    CameraController::Instance->SetPriority(CameraController::Instance->completeCamera);
    coinView->Init(Singleton<Player>::Instance()->Coins());
    if (coins >= 1) Player::AddCoins.Fire(coins);
}

void GameController::OnLevelFailed(int level) {
    platform::Analytics::Sink().LevelFailed(level + 1);
    failView->Show();
    failedLevelId = level;
}

void GameController::OnLevelRestart() {
    winView->Hide();
    const int unlocked = Singleton<Player>::Instance()->LastUnlockedLevel();
    platform::Analytics::Sink().LevelRestarted(unlocked);
    StartLevel(unlocked - 1);
}
