// Runs the sequence of levels: starts them, counts coins, shows the outcome, moves on.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "flow/daily_play.h"
#include "flow/level_attempts.h"
#include "foundation/signals/signal.h"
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
    /// A level has started (its table is built); payload: the level id.
    static inline Signal<int> EvLevelStarted;
    /// Watch mode's end, chosen on the complete window: true for "Watch again", false for
    /// "Play" (the viewer's own game).
    static inline Signal<bool> EvWatchChoice;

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
    void StartDailySeed(int seed, std::optional<uint64_t> startSeed = std::nullopt);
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

    /// The game's generator is seeded afresh at each level's start, with a seed drawn from it:
    /// the run stays one function of its seed, and an attempt replays from its level's start
    /// alone. The seed the level in play started from.
    uint64_t LevelSeed() const { return levelSeed; }
    /// The seed a generated level in play was dressed from: its level seed, or an earlier
    /// attempt's when a restart kept the dressing.
    uint64_t DressSeed() const { return dressSeed; }
    /// Watch mode: the first level is this one, dressed from `dressedFrom` and started from
    /// `seed`, whatever the progress says; the level's banner reads "Replay: level N" and its
    /// win offers the watch's choices.
    void WatchLevel(int levelId, uint64_t seed, uint64_t dressedFrom) {
        firstLevel = FirstLevel{levelId, seed, dressedFrom, -1};
        watching = true;
    }
    /// Watch mode for a daily level: the layout of `dailySeed`, started from `seed`.
    void WatchDaily(int dailySeed, uint64_t seed) {
        firstLevel = FirstLevel{0, seed, seed, dailySeed};
        watching = true;
    }
    /// The layout seed of the daily level in play; -1 when a level of the catalogue is.
    int DailySeed() const;
    bool Watching() const { return watching; }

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
    /// StartLevel once the generator is seeded.
    void BeginLevel(int levelId);
    /// Ends the count of attempts and keeps the win among the level's bests.
    void RecordWin(int level);
    /// Coins of the level's layout, taken or not.
    int CoinsOnTable() const;
    /// Plays the daily level set up in daily_, from a seed drawn from the generator or `seed`.
    void PlayDaily(std::optional<uint64_t> seed = std::nullopt);
    void OnDailyComplete();
    /// Hands the match back to the player's progress.
    void EndDaily();

    std::unique_ptr<DailyPlay> daily_;
    /// The last daily level's records outlive it: the table's rods point into them until the
    /// next level is built.
    std::shared_ptr<LevelConfig> retiredDailyLevel_;

    struct FirstLevel {
        int levelId;
        uint64_t seed;
        uint64_t dressSeed;
        int dailySeed;
    };
    std::optional<FirstLevel> firstLevel;
    bool watching = false;
    uint64_t levelSeed = 0;
    uint64_t dressSeed = 0;
    int coins = 0;
    int failedLevelId = 0;
    LevelAttempts attempts;
};
