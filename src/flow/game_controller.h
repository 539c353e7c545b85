// Runs the sequence of levels: starts them, counts coins, shows the outcome, moves on.
#pragma once

#include <memory>
#include <optional>

#include "flow/daily_play.h"
#include "flow/level_attempts.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_node.h"

class GameWindow;
class SimpleWindow;
class CoinWindow;
class CompleteWindow;

class GameController : public platform::Component {
public:
    static inline GameController* Instance = nullptr;

    // Set by the scene.
    platform::Ref<GameWindow> gameView;
    platform::Ref<SimpleWindow> failView;
    /// The complete window, whose restart button replays the level.
    platform::Ref<SimpleWindow> winView;
    platform::Ref<CoinWindow> coinView;
    /// The same window as winView, for the attempts, coins and bests of the win it shows.
    platform::Ref<CompleteWindow> resultView;
    /// Celebration, active only while the complete window is up.
    platform::Ref<platform::SceneNode> particles;

    /// What the first frame starts instead of the player's level (--daily, --daily-seed).
    bool startInDaily = false;
    std::optional<int> startInDailySeed;

    /// Starts the player's own level; a daily level in play ends.
    void StartLevel(int levelId);
    /// Starts the day's level (by the platform's calendar) at the daily progress, leaving the
    /// player's progress as it is; a daily win pays no coins and records no best.
    void StartDaily();
    /// Starts the daily candidate dressed from `seed`, kept out of the daily record.
    void StartDailySeed(int seed);
    /// The daily level in play, or nullptr.
    const DailyPlay* Daily() const { return daily_.get(); }
    void OnLevelFailed(int level);
    void OnLevelComplete(int level);
    void OnLevelRestart();
    /// Starts a level picked on the level map: any level up to the last unlocked one, from
    /// whatever window is up. Progress is left as it is.
    void PlayLevel(int levelId);
    /// Drops the coins counted in this level (the reset control calls it too, so a replayed
    /// stretch of a level cannot pay the same coins twice).
    void ResetValues() { coins = 0; }
    /// The reset control: a fresh ball costs the attempt and its coins.
    void OnTableReset();

    int CoinsThisLevel() const { return coins; }
    /// The level started last (the one in play, or just won or lost).
    int LevelInPlay() const { return attempts.LevelId(); }

protected:
    void Awake() override;
    void Start() override;
    // A destroyed controller reads as absent rather than dangling.
    void OnDestroy() override {
        daily_.reset();
        if (Instance == this) Instance = nullptr;
    }

private:
    /// Ends the count of attempts and keeps the win among the level's bests.
    void RecordWin(int level);
    /// Coins of the level's layout, taken or not.
    int CoinsOnTable() const;
    /// Plays the daily level set up in daily_.
    void PlayDaily();
    void OnDailyComplete();
    /// Hands the match back to the player's progress.
    void EndDaily();

    std::unique_ptr<DailyPlay> daily_;
    /// The last daily level's records outlive it: the table's rods point into them until the
    /// next level is built.
    std::shared_ptr<LevelConfig> retiredDailyLevel_;

    int coins = 0;
    int failedLevelId = 0;
    LevelAttempts attempts;
};
