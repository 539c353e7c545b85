/*
 * Holds the player's record and changes it in answer to signals and purchases. Awake binds the
 * handlers; coin changes fire CoinsUpdated, which a binding passes on as PlayerDataChanged, so the
 * methods that change coins do not fire the latter themselves. Upgrade lookups tolerate a missing
 * table and a stored level outside it.
 */
#include "flow/player.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "config/configs_manager.h"
#include "match/table/table.h"

void Player::Awake() {
    Bind(AddCoins.Subscribe([this](int coins) { OnAddCoins(coins); }));
    Bind(CoinsUpdated.Subscribe([](int) { PlayerDataChanged.Fire(); }));
    Bind(Table::EvComplete.Subscribe([this](int level) { OnLevelPassed(level); }));
    Bind(Table::EvFailed.Subscribe([this](int) { OnLevelFailed(); }));
}

float Player::KickPower() const {
    const UpgradesConfig* upgrades = ConfigsManager::UpgradesConfig();
    if (!upgrades || upgrades->kickPowerLevels.empty()) return 0;
    const int last = static_cast<int>(upgrades->kickPowerLevels.size()) - 1;
    const int index = std::clamp(PlayerData->KickPowerLevel, 0, last);
    return upgrades->kickPowerLevels[static_cast<size_t>(index)].value;
}

int Player::NextKickPowerCost() const {
    const UpgradesConfig* upgrades = ConfigsManager::UpgradesConfig();
    if (!upgrades) return -1;
    // In 64 bits: an edited save may hold any int, INT_MAX too.
    const int64_t next = int64_t{std::max(PlayerData->KickPowerLevel, 0)} + 1;
    // With three entries, level 1 gets the cost of entry 2, while level 2 gives next = 3, past the
    // end, so -1 comes back.
    if (next >= static_cast<int64_t>(upgrades->kickPowerLevels.size())) return -1;
    return std::max(upgrades->kickPowerLevels[static_cast<size_t>(next)].cost, 0);
}

void Player::ClampKickPowerLevel() {
    const UpgradesConfig* upgrades = ConfigsManager::UpgradesConfig();
    // Without a table the upper bound is INT_MAX, so a level bought earlier is not lost.
    const int last = upgrades && !upgrades->kickPowerLevels.empty()
                         ? static_cast<int>(upgrades->kickPowerLevels.size()) - 1
                         : INT_MAX;
    PlayerData->KickPowerLevel = std::clamp(PlayerData->KickPowerLevel, 0, last);
}

bool Player::BuyKickPower() {
    const int cost = NextKickPowerCost();
    if (cost < 0 || PlayerData->TotalCoins < cost) return false;
    // A negative level counts as 0 here as in NextKickPowerCost, so the player gets the level
    // whose price was checked: from -5 the purchase leads to 1.
    PlayerData->KickPowerLevel = std::max(PlayerData->KickPowerLevel, 0) + 1;
    PlayerData->TotalCoins -= cost;
    // Both fields are final before the first signal, so a subscriber sees the new level together
    // with the reduced balance.
    KickPowerUpgraded.Fire(PlayerData->KickPowerLevel);
    CoinsUpdated.Fire(PlayerData->TotalCoins);
    return true;
}

void Player::OnAddCoins(int coins) {
    // Summing in 64 bits keeps the addition from overflowing before the clamp: 2147483647 plus 5
    // stays 2147483647.
    const int64_t total = static_cast<int64_t>(PlayerData->TotalCoins) + coins;
    PlayerData->TotalCoins = static_cast<int>(std::clamp<int64_t>(total, INT_MIN, INT_MAX));
    CoinsUpdated.Fire(PlayerData->TotalCoins);
}

void Player::OnLevelPassed(int level) {
    // A win at a progress not the player's (a daily level) unlocks nothing.
    if (PlayerProgress::StandIn()) return;
    // The furthest possible level has no next one to unlock.
    if (level != PlayerData->LastUnlockedLevel || level >= MAX_LEVEL_INDEX) return;
    PlayerData->LastUnlockedLevel = level + 1;
    PlayerDataChanged.Fire();
}

void Player::SetUnlockedLevel(int level) {
    PlayerData->LastUnlockedLevel = level;
    PlayerDataChanged.Fire();
}

std::shared_ptr<PlayerDataPackage> Player::Pack() {
    return PlayerData ? PlayerData : std::make_shared<PlayerDataPackage>();
}

void Player::UnPack(std::shared_ptr<PlayerDataPackage> package) {
    if (package) PlayerData = std::move(package);
}
