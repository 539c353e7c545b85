#include "flow/game_controller.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/configs_manager.h"
#include "config/levels_config.h"
#include "flow/level_bests.h"
#include "flow/player.h"
#include "flow/save_manager.h"
#include "flow/windows/coin_window.h"
#include "flow/windows/complete_window.h"
#include "flow/windows/game_window.h"
#include "flow/windows/level_map_window.h"
#include "foundation/utils/version.h"
#include "match/presentation/camera_controller.h"
#include "match/table/coin.h"
#include "match/table/table.h"
#include "platform/analytics/analytics.h"
#include "platform/core/host.h"
#include "platform/core/log.h"
#include "platform/storage/preference_store.h"

void GameController::Awake() {
    GetScene().Preferences().SetString("av", GameVersion());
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
    Bind(LevelMapWindow::EvPlayLevel.Subscribe([this](int level) { PlayLevel(level); }));
}

void GameController::Start() {
    Singleton<SaveManager>::Instance()->Load();
    StartLevel(Singleton<Player>::Instance()->LastUnlockedLevel());
}

void GameController::StartLevel(int levelId) {
    if (particles) particles->SetActive(false);
    platform::Log::Line("start level ", levelId);
    platform::Analytics::Sink().LevelStarted(levelId + 1);
    platform::host::Announce("Level " + std::to_string(levelId + 1));
    LevelConfig* level = ConfigsManager::LevelsConfig()->GetLevel(levelId, GetScene().Preferences());
    gameView->Init(levelId + 1, level->hint.shown);
    coinView->Init(Singleton<Player>::Instance()->Coins());
    Table::Instance->StartLevel(*level, levelId);
    coins = 0;
    attempts.Started(levelId);
}

void GameController::OnLevelComplete(int level) {
    platform::Analytics::Sink().LevelCompleted(level + 1);
    platform::host::Announce("Goal! Level " + std::to_string(level + 1) + " complete");
    winView->Show();
    if (particles) particles->SetActive(true);
    CameraController::Instance->SetPriority(CameraController::Instance->completeCamera);
    coinView->Init(Singleton<Player>::Instance()->Coins());
    RecordWin(level);
    if (coins >= 1) Player::AddCoins.Fire(coins);
}

void GameController::RecordWin(int level) {
    attempts.Won();
    const LevelResult result{attempts.Count(), coins, CoinsOnTable()};
    LevelBests* bests = LevelBests::Instance();
    const LevelBests::Improvement better = bests ? bests->Record(level, result) : LevelBests::Improvement{};
    if (!resultView) return;
    resultView->ShowResult(result, bests ? bests->Find(level) : nullptr, better);
    // The player's progress hears of the win too, before or after this: either way a win of
    // the level to beat goes straight on, and a replay from the map goes back to it.
    const int unlocked = Singleton<Player>::Instance()->LastUnlockedLevel();
    resultView->ShowNext(level == unlocked || level + 1 == unlocked, unlocked + 1);
}

int GameController::CoinsOnTable() const {
    if (!Table::Instance || !Table::Instance->additionalObjects) return coins;
    std::vector<Coin*> all;
    Table::Instance->additionalObjects->GetComponentsInChildren<Coin>(all, true);
    // Never fewer than were taken, whatever the layout holds now.
    return std::max(static_cast<int>(all.size()), coins);
}

void GameController::OnLevelFailed(int level) {
    platform::Analytics::Sink().LevelFailed(level + 1);
    failView->Show();
    failedLevelId = level;
}

// The level just won, which the map may have picked from far behind the unlocked one.
void GameController::OnLevelRestart() {
    winView->Hide();
    const int level = std::max(attempts.LevelId(), 0);
    platform::Analytics::Sink().LevelRestarted(level + 1);
    StartLevel(level);
}

void GameController::PlayLevel(int levelId) {
    if (levelId < 0 || levelId > Singleton<Player>::Instance()->LastUnlockedLevel()) return;
    failView->Hide();
    winView->Hide();
    StartLevel(levelId);
}
