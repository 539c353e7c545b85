// The player's progress: last unlocked level, kick-power level and coins; the only writer of
// them during play, announcing every change on PlayerDataChanged.
#pragma once

#include <memory>

#include "foundation/progress/player_progress.h"
#include "foundation/signals/signal.h"
#include "foundation/singleton/singleton.h"

/// The furthest level index there is: its 1-based number, index + 1, still fits an int.
inline constexpr int MAX_LEVEL_INDEX = 2147483646;

/// The progress record stored in the save file.
struct PlayerDataPackage {
    /// 0-based index of the furthest level the player may play.
    int LastUnlockedLevel = 0;
    /// 0-based index into the kick-power upgrade table.
    int KickPowerLevel = 0;
    int TotalCoins = 0;
};

class Player : public Singleton<Player>, public PlayerProgress {
public:
    /// The unlocked level or the coin total changed.
    static inline Signal<> PlayerDataChanged;
    /// Coins to add; fired by the game flow at a level's completion.
    static inline Signal<int> AddCoins;
    /// The new coin total.
    static inline Signal<int> CoinsUpdated;
    /// The new kick-power level, after a purchase; fired before the coins are announced.
    static inline Signal<int> KickPowerUpgraded;

    /// The live record; replaced as a whole when a save file is loaded.
    std::shared_ptr<PlayerDataPackage> PlayerData = std::make_shared<PlayerDataPackage>();

    int Coins() const { return PlayerData->TotalCoins; }
    int LastUnlockedLevel() const override { return PlayerData->LastUnlockedLevel; }
    int KickPowerLevel() const { return PlayerData->KickPowerLevel; }
    /// The upgrade table's value at KickPowerLevel; a level beyond the table uses the last entry,
    /// a negative one the first (the stored level is kept). 0 without a table.
    float KickPower() const override;

    /// Adds the coins (saturating at the int range) and fires CoinsUpdated with the new total.
    void OnAddCoins(int coins);
    /// Price of the next kick-power level from the upgrade table; -1 at the table's end or
    /// without a table.
    int NextKickPowerCost() const;
    /// Buys the next kick-power level: takes its price from the coins, raises KickPowerLevel,
    /// fires KickPowerUpgraded and then CoinsUpdated (which saves). False, and nothing
    /// changes, at the table's end or without the coins.
    bool BuyKickPower();
    /// Brings an edited KickPowerLevel into the upgrade table (below 0 reads as 0, beyond the
    /// table as its last entry; without a table only the lower bound holds). Fires nothing.
    void ClampKickPowerLevel();
    /// Sets the unlocked level and fires PlayerDataChanged.
    void SetUnlockedLevel(int level);
    /// The live record itself (not a copy), or a new all-zero one when there is none.
    std::shared_ptr<PlayerDataPackage> Pack();
    /// A present package becomes the live record.
    void UnPack(std::shared_ptr<PlayerDataPackage> package);

protected:
    void Awake() override;

private:
    /// Unlocks the next level when the furthest one is won.
    void OnLevelPassed(int level);
    void OnLevelFailed() {}
};
