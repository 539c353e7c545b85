/*
 * Moves the game from level to level by reacting to signals from the windows, the table and the
 * coins. A player's level goes through StartLevel, which seeds the generator, and BeginLevel,
 * which builds the table; a daily level goes through PlayDaily instead. Whether daily_ is set
 * decides which path a win, a loss, a reset or a restart takes. The generator is seeded before a
 * level is built, so that the attempt can be replayed from its recorded seeds. In watch mode the
 * complete window's buttons fire EvWatchChoice rather than start a level.
 */
#include "flow/game_controller.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/configs_manager.h"
#include "config/levels_config.h"
#include "flow/daily_record.h"
#include "flow/daily_share.h"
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
#include "platform/core/calendar.h"
#include "platform/core/host.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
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
            // A daily level keeps its layout for the retry and only draws a new start seed;
            // failedLevelId is set by the player's own levels alone.
            if (daily_)
                PlayDaily();
            else
                StartLevel(failedLevelId);
        }));
    if (winView)
        Bind(winView->EvNext.Subscribe([this] {
            if (watching) {
                EvWatchChoice.Fire(false);
                return;
            }
            winView->Hide();
            coinView->Hide();
            // Goes to the unlocked level, not to the one after the level won, so a replay picked
            // from the map leads back to the player's own place.
            StartLevel(Singleton<Player>::Instance()->LastUnlockedLevel());
        }));
    Bind(CompleteWindow::EvRestartLevel.Subscribe([this] { OnLevelRestart(); }));
    Bind(Table::EvComplete.Subscribe([this](int level) { OnLevelComplete(level); }));
    Bind(Table::EvFailed.Subscribe([this](int level) { OnLevelFailed(level); }));
    Bind(Coin::EvBallTouch.Subscribe([this](Coin*) { ++coins; }));
    Bind(LevelMapWindow::EvPlayLevel.Subscribe([this](int level) { PlayLevel(level); }));
    Bind(LevelMapWindow::EvPlayDaily.Subscribe([this] { StartDaily(); }));
}

void GameController::Start() {
    Singleton<SaveManager>::Instance()->Load();
    if (firstLevel && firstLevel->dailySeed >= 0) {
        // Copied out because the reset destroys the value, and reset before the start so that the
        // watched level is used once. A dailySeed of -1 marks a level of the catalogue and falls
        // through to the branch below.
        const FirstLevel daily = *firstLevel;
        firstLevel.reset();
        StartDailySeed(daily.dailySeed, daily.seed);
        return;
    }
    if (firstLevel) {
        if (firstLevel->dressSeed != firstLevel->seed) {
            // The dressing the attempt was played on, drawn first as it was then.
            platform::Random::Seed(firstLevel->dressSeed);
            ConfigsManager::LevelsConfig()->GetLevel(firstLevel->levelId, GetScene().Preferences());
        }
        levelSeed = firstLevel->seed;
        dressSeed = firstLevel->dressSeed;
        // Seeded after the dressing above, which may have drawn from the generator; the attempt
        // has to start from levelSeed itself.
        platform::Random::Seed(levelSeed);
        const int levelId = firstLevel->levelId;
        firstLevel.reset();
        BeginLevel(levelId);
        return;
    }
    if (startInDailySeed)
        StartDailySeed(*startInDailySeed);
    else if (startInDaily)
        StartDaily();
    // Also the way out when a daily start was asked for but none could be set up: daily_ is then
    // still empty and the player's level starts instead.
    if (!daily_) StartLevel(Singleton<Player>::Instance()->LastUnlockedLevel());
}

void GameController::StartLevel(int levelId) {
    // Before the level is picked: a generated level is dressed from the generator.
    levelSeed = static_cast<uint64_t>(platform::Random::NextU32()) << 32 | platform::Random::NextU32();
    platform::Random::Seed(levelSeed);
    BeginLevel(levelId);
}

// The caller seeds the generator and sets levelSeed first. When an earlier dressing is to be kept,
// dressSeed must already be right, since it changes here only for a new dressing or an authored
// level.
void GameController::BeginLevel(int levelId) {
    // First: the catalogue reads the player's progress again when it dresses a level.
    EndDaily();
    // What the physics clock carried over would shift the level's steps under a slow motion.
    GetScene().Physics().DropPartialStep();
    if (particles) particles->SetActive(false);
    platform::Log::Line("start level ", levelId);
    // Ids count from 0 and are shown and reported from 1: id 4 is "Level 5".
    platform::Analytics::Sink().LevelStarted(levelId + 1);
    platform::host::Announce("Level " + std::to_string(levelId + 1));
    // Read before GetLevel so that a changed count shows the level was dressed anew. If a restart
    // keeps the dressing, the count stays equal, and dressSeed goes on naming the earlier
    // attempt's seed while levelSeed is new.
    const int dressings = ConfigsManager::LevelsConfig()->Dressings();
    LevelConfig* level = ConfigsManager::LevelsConfig()->GetLevel(levelId, GetScene().Preferences());
    // An authored level has no dressing: its seed is all a replay needs.
    if (ConfigsManager::LevelsConfig()->Dressings() != dressings ||
        levelId < static_cast<int>(ConfigsManager::LevelsConfig()->levels.size()))
        dressSeed = levelSeed;
    gameView->Init(levelId + 1, level->hint.shown);
    if (watching && gameView->label) gameView->label->text = "Replay: level " + std::to_string(levelId + 1);
    coinView->Init(Singleton<Player>::Instance()->Coins());
    Table::Instance->StartLevel(*level, levelId);
    coins = 0;
    attempts.Started(levelId);
    // Fired last, so listeners find the table built, the coins at zero and the attempt counted.
    EvLevelStarted.Fire(levelId);
}

void GameController::StartDaily() {
    const LevelsConfig* levels = ConfigsManager::LevelsConfig();
    if (!levels) return;
    // Already in play: a fresh ball is the reset control's, which counts the attempt.
    if (daily_ && daily_->Recorded() && daily_->Day() == platform::Calendar::Today()) return;
    // Before ForDay, because DailyPlay dresses its level before it registers its own progress; the
    // dressing would otherwise run with the previous daily level's progress still standing in.
    EndDaily();
    daily_ = DailyPlay::ForDay(*levels, ConfigsManager::UpgradesConfig(), platform::Calendar::Today());
    // The table still holds the level it had. If that was a daily one, retiredDailyLevel_ keeps
    // its records alive.
    if (!daily_) {
        platform::Log::Warning("this build has no daily level (no candidates in daily_levels.json)");
        return;
    }
    PlayDaily();
}

void GameController::StartDailySeed(int seed, std::optional<uint64_t> startSeed) {
    const LevelsConfig* levels = ConfigsManager::LevelsConfig();
    if (!levels) return;
    EndDaily();
    daily_ = DailyPlay::ForSeed(*levels, ConfigsManager::UpgradesConfig(), seed);
    PlayDaily(startSeed);
}

int GameController::DailySeed() const {
    return daily_ ? daily_->Seed() : -1;
}

void GameController::EndDaily() {
    // Without this return a second call would have no level to share; the records retired earlier
    // stay held.
    if (!daily_) return;
    retiredDailyLevel_ = daily_->SharedLevel();
    daily_.reset();
}

void GameController::PlayDaily(std::optional<uint64_t> seed) {
    // Seeded as any level is, so a daily attempt replays from its start alone.
    levelSeed =
        seed ? *seed : static_cast<uint64_t>(platform::Random::NextU32()) << 32 | platform::Random::NextU32();
    // The layout comes from daily_'s own seed, so this only keeps an earlier level's dressing seed
    // from lingering.
    dressSeed = levelSeed;
    platform::Random::Seed(levelSeed);
    GetScene().Physics().DropPartialStep();
    if (particles) particles->SetActive(false);
    // A daily level can be started from the map or after an outcome, so either window may still be
    // up.
    failView->Hide();
    winView->Hide();
    const std::string day = platform::Calendar::Format(daily_->Day());
    platform::Log::Line("start daily level ", day, " (seed ", daily_->Seed(), ")");
    platform::host::Announce("Daily level " + day);
    gameView->Init("Daily", false);
    if (watching && gameView->label) gameView->label->text = "Replay: daily level";
    coinView->Init(Singleton<Player>::Instance()->Coins());
    Table::Instance->StartLevel(daily_->Level(), daily_->LevelId());
    coins = 0;
    EvLevelStarted.Fire(daily_->LevelId());
}

void GameController::OnTableReset() {
    ResetValues();
    if (daily_) {
        // Counted for the level's own day, not the calendar's: an attempt begun before midnight
        // and reset after it belongs to the day it was started for.
        if (DailyRecord* record = DailyRecord::Instance(); record && daily_->Recorded())
            record->Lost(daily_->Day());
        return;
    }
    attempts.Reset();
}

void GameController::OnDailyComplete() {
    platform::host::Announce("Goal! Daily level won");
    winView->Show();
    if (particles) particles->SetActive(true);
    CameraController::Instance->SetPriority(CameraController::Instance->completeCamera);
    DailyRecord* record = daily_->Recorded() ? DailyRecord::Instance() : nullptr;
    // Before the counts are read below, so that they include this win: two losses and then a win
    // show 3 tries.
    if (record) record->Won(daily_->Day());
    if (!resultView) return;
    const platform::Date& day = daily_->Day();
    // A day won before keeps its first win's attempts.
    if (!record) {
        // A watched daily win or one layout played on its own: no day's result to tell.
        resultView->ShowDaily("", 1, -1, "");
    } else {
        const int tries = record->AttemptsOn(day), streak = record->StreakOn(day);
        resultView->ShowDaily(
            platform::Calendar::Format(day), tries, streak, DailyShareText(day, tries, streak));
    }
    resultView->ShowNext(false, Singleton<Player>::Instance()->LastUnlockedLevel() + 1);
    if (watching) resultView->ShowWatchChoices();
}

void GameController::OnLevelComplete(int level) {
    // The id here is the daily progress's, not a level the player reached, so it must not get into
    // the analytics, the bests or failedLevelId.
    if (daily_) {
        OnDailyComplete();
        return;
    }
    platform::Analytics::Sink().LevelCompleted(level + 1);
    platform::host::Announce("Goal! Level " + std::to_string(level + 1) + " complete");
    winView->Show();
    if (particles) particles->SetActive(true);
    CameraController::Instance->SetPriority(CameraController::Instance->completeCamera);
    // Shows the balance before this level's coins, which AddCoins announces at the end.
    coinView->Init(Singleton<Player>::Instance()->Coins());
    RecordWin(level);
    if (coins >= 1) Player::AddCoins.Fire(coins);
}

void GameController::RecordWin(int level) {
    attempts.Won();
    const LevelResult result{attempts.Count(), coins, CoinsOnTable()};
    // Without a LevelBests the result is still shown, with no earlier best and no improvement.
    LevelBests* bests = LevelBests::Instance();
    const LevelBests::Improvement better = bests ? bests->Record(level, result) : LevelBests::Improvement{};
    if (!resultView) return;
    resultView->ShowResult(result, bests ? bests->Find(level) : nullptr, better);
    // The player's progress hears of the win too, before or after this: either way a win of
    // the level to beat goes straight on, and a replay from the map goes back to it.
    const int unlocked = Singleton<Player>::Instance()->LastUnlockedLevel();
    // Winning id 5 passes whether unlocked still reads 5 or already 6; replaying id 2 with 6
    // unlocked does not.
    resultView->ShowNext(level == unlocked || level + 1 == unlocked, unlocked + 1);
    if (watching) resultView->ShowWatchChoices();
}

int GameController::CoinsOnTable() const {
    // With no layout to count, the coins taken stand for the total.
    if (!Table::Instance || !Table::Instance->additionalObjects) return coins;
    std::vector<Coin*> all;
    Table::Instance->additionalObjects->GetComponentsInChildren<Coin>(all, true);
    // Never fewer than were taken, whatever the layout holds now.
    return std::max(static_cast<int>(all.size()), coins);
}

void GameController::OnLevelFailed(int level) {
    if (daily_) {
        if (DailyRecord* record = DailyRecord::Instance(); record && daily_->Recorded())
            record->Lost(daily_->Day());
        failView->Show();
        return;
    }
    platform::Analytics::Sink().LevelFailed(level + 1);
    failView->Show();
    // Kept for the fail window, whose button starts this level again.
    failedLevelId = level;
}

// The level just won, which the map may have picked from far behind the unlocked one.
void GameController::OnLevelRestart() {
    if (watching) {
        EvWatchChoice.Fire(true);
        return;
    }
    winView->Hide();
    if (daily_) {
        PlayDaily();
        return;
    }
    // A negative id is raised to 0, so the restart begins the first level.
    const int level = std::max(attempts.LevelId(), 0);
    platform::Analytics::Sink().LevelRestarted(level + 1);
    StartLevel(level);
}

void GameController::PlayLevel(int levelId) {
    // With 5 unlocked, ids 0 to 5 are taken; for others the windows and the level in play stay as
    // they are.
    if (levelId < 0 || levelId > Singleton<Player>::Instance()->LastUnlockedLevel()) return;
    failView->Hide();
    winView->Hide();
    StartLevel(levelId);
}
