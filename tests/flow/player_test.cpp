// Player progress: unlocking, coins and their announcements, kick power, and the record hand-off;
// the settings' drag scheme as the match reads it.
#include "flow/player.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "config/configs_manager.h"
#include "flow/player_settings.h"
#include "foundation/progress/drag_scheme.h"
#include "match/table/table.h"
#include "platform/core/scene.h"

namespace {

// Puts a Player in a scene and writes down, in order, what it announces. Tests set the record
// directly, which announces nothing, then fire a channel or call a method and compare both the
// record and the list of events.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Recorders first, so that each records its channel's fire as it starts.
        Bind(Player::PlayerDataChanged.Subscribe([this] { events.push_back("PlayerDataChanged"); }));
        Bind(Player::CoinsUpdated.Subscribe(
            [this](int total) { events.push_back("CoinsUpdated " + std::to_string(total)); }));
        player = scene.CreateNode("player").AddComponent<Player>();
    }
    // Holds the subscription for as long as the fixture lives.
    void Bind(platform::Subscription s) { subscriptions.push_back(std::move(s)); }

    platform::Scene scene;
    Player* player = nullptr;
    std::vector<std::string> events;
    // Declared after events, so the subscriptions are destroyed before the list their callbacks
    // write to.
    std::vector<platform::Subscription> subscriptions;
};

TEST_F(PlayerTest, OnlyWinningTheFurthestLevelUnlocksTheNext) {
    // Level 3 is the furthest one in every row. Winning it moves the mark to 4 with one
    // announcement; winning 2 or 5 leaves it at 3 and announces nothing, so a level further on
    // cannot be used to skip ahead.
    const struct {
        const char* what;
        int won;
        int unlockedAfter;
        size_t announcements;
    } cases[] = {
        {"the furthest level", 3, 4, 1},
        {"an earlier level", 2, 3, 0},
        {"a level beyond it", 5, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Put back for every row, since the first one moves it on to 4.
        player->PlayerData->LastUnlockedLevel = 3;
        events.clear();
        Table::EvComplete.Fire(c.won);
        EXPECT_EQ(player->LastUnlockedLevel(), c.unlockedAfter);
        EXPECT_EQ(events.size(), c.announcements);
    }
}

TEST_F(PlayerTest, AFailureChangesNothing) {
    player->PlayerData->LastUnlockedLevel = 3;
    // Fired for the furthest level, the one where a win would unlock the next, so a mix-up of the
    // two channels would show.
    Table::EvFailed.Fire(3);
    EXPECT_EQ(player->LastUnlockedLevel(), 3);
    EXPECT_TRUE(events.empty());
}

TEST_F(PlayerTest, AddedCoinsAreAnnouncedTotalFirstThenTheChange) {
    player->PlayerData->TotalCoins = 100;
    Player::AddCoins.Fire(15);
    EXPECT_EQ(player->Coins(), 115);
    EXPECT_EQ(events, (std::vector<std::string>{"CoinsUpdated 115", "PlayerDataChanged"}));
}

TEST_F(PlayerTest, CoinTotalSaturates) {
    // Five below the limit plus 10 would pass it by 5. The total must stop at INT_MAX, as signed
    // overflow is undefined and could end in a negative total.
    player->PlayerData->TotalCoins = INT_MAX - 5;
    Player::AddCoins.Fire(10);
    EXPECT_EQ(player->Coins(), INT_MAX);
}

TEST_F(PlayerTest, KickPowerReadsTheUpgradeTableAndToleratesAnEditedLevel) {
    platform::SceneNode& node = scene.CreateNode("configs");
    auto* manager = node.AddComponent<ConfigsManager>();
    // The player is not handed the table; it finds it through the manager, so the manager and its
    // configs must be in place before KickPower() is asked.
    manager->allConfigs = std::make_shared<AllConfigs>();
    manager->allConfigs->upgradesConfig = std::make_shared<UpgradesConfig>();
    manager->allConfigs->upgradesConfig->kickPowerLevels = {{0, 900}, {100, 960}, {250, 1020}};
    // An entry is a price and a power, and the level is its index. Level 7 is past the three
    // entries and gets the last one, 1020; level -1 gets the first, 900.
    const struct {
        int level;
        float power;
    } cases[] = {{0, 900}, {2, 1020}, {7, 1020}, {-1, 900}};
    for (const auto& c : cases) {
        player->PlayerData->KickPowerLevel = c.level;
        EXPECT_FLOAT_EQ(player->KickPower(), c.power) << c.level;
        EXPECT_EQ(player->KickPowerLevel(), c.level);  // the stored level is kept
    }
}

TEST_F(PlayerTest, BuyingKickPowerTakesThePriceOnlyWhenTheCoinsAndTheTableAllow) {
    platform::SceneNode& node = scene.CreateNode("configs");
    auto* manager = node.AddComponent<ConfigsManager>();
    manager->allConfigs = std::make_shared<AllConfigs>();
    manager->allConfigs->upgradesConfig = std::make_shared<UpgradesConfig>();
    manager->allConfigs->upgradesConfig->kickPowerLevels = {{0, 900}, {10, 960}, {25, 1020}};
    Bind(Player::KickPowerUpgraded.Subscribe(
        [this](int level) { events.push_back("KickPowerUpgraded " + std::to_string(level)); }));
    // The price is that of the entry being bought, not of the level held: at level 1 with 40 coins
    // the entry at index 2 costs 25, which leaves 15.
    const struct {
        int level, coins;
        bool bought;
        int levelAfter, coinsAfter;
    } cases[] = {
        {0, 10, true, 1, 0},                  // exactly the price
        {0, 9, false, 0, 9},                  // one coin short
        {1, 40, true, 2, 15},                 // the next entry's price
        {2, 500, false, 2, 500},              // the table's last level
        {7, 500, false, 7, 500},              // an edited level beyond the table
        {INT_MAX, 500, false, INT_MAX, 500},  // its next level would overflow an int
    };
    for (const auto& c : cases) {
        player->PlayerData->KickPowerLevel = c.level;
        player->PlayerData->TotalCoins = c.coins;
        events.clear();
        EXPECT_EQ(player->BuyKickPower(), c.bought) << c.level << " " << c.coins;
        EXPECT_EQ(player->KickPowerLevel(), c.levelAfter);
        EXPECT_EQ(player->Coins(), c.coinsAfter);
        // A purchase announces the new level first, then the new total, then the change of the
        // record. A refused one must stay silent, or listeners would show or save a change that
        // did not happen.
        const std::vector<std::string> fired =
            c.bought ? std::vector<std::string>{"KickPowerUpgraded " + std::to_string(c.levelAfter),
                                                "CoinsUpdated " + std::to_string(c.coinsAfter),
                                                "PlayerDataChanged"}
                     : std::vector<std::string>{};
        EXPECT_EQ(events, fired);
    }
    // The last row left the level at INT_MAX, where there is nothing more to buy; -1 stands for
    // that.
    EXPECT_EQ(player->NextKickPowerCost(), -1);
    player->PlayerData->KickPowerLevel = 0;
    EXPECT_EQ(player->NextKickPowerCost(), 10);
}

TEST_F(PlayerTest, PackHandsOutTheLiveRecordAndUnPackReplacesIt) {
    // Pack gives out the record itself, not a copy, so coins added afterwards are seen through the
    // pointer taken before.
    const auto packed = player->Pack();
    Player::AddCoins.Fire(7);
    EXPECT_EQ(packed->TotalCoins, 7);

    // Null is what a load without a player record amounts to for the player, and it must keep the
    // record it has.
    player->UnPack(nullptr);
    EXPECT_EQ(player->PlayerData, packed);
    auto loaded = std::make_shared<PlayerDataPackage>(PlayerDataPackage{4, 1, 50});
    player->UnPack(loaded);
    EXPECT_EQ(player->Pack(), loaded);
    EXPECT_EQ(player->LastUnlockedLevel(), 4);

    // With no record at all Pack still returns one, with no coins, so its caller has something to
    // read.
    player->PlayerData = nullptr;
    EXPECT_EQ(player->Pack()->TotalCoins, 0);
}

TEST_F(PlayerTest, ADestroyedPlayerNoLongerListens) {
    // If the destroyed player were still subscribed, the coins below would be announced by both
    // players and the list would hold more than one pair of events.
    scene.Destroy(&player->Node());
    Player* second = scene.CreateNode("second").AddComponent<Player>();
    Player::AddCoins.Fire(5);
    EXPECT_EQ(second->Coins(), 5);
    EXPECT_EQ(events, (std::vector<std::string>{"CoinsUpdated 5", "PlayerDataChanged"}));
}

}  // namespace

// The scheme is chosen by the exact name. An unknown or empty one falls back to the ordinary
// direction, so a strange value in a save cannot turn the aim round.
TEST(PlayerSettingsTest, OnlyInverseDragControlsTurnsTheAimTheOtherWay) {
    const struct {
        const char* controlsType;
        bool inverse;
    } cases[] = {
        {"SameWayDragControls", false}, {"InverseDragControls", true}, {"unknown", false}, {"", false}};
    for (const auto& c : cases) {
        // CurrentIsInverse() takes no argument and finds the settings by itself, so every case has
        // a scene of its own and the settings of the case before are gone.
        platform::Scene scene;
        scene.CreateNode("settings").AddComponent<PlayerSettings>()->SettingsData->controlsType =
            c.controlsType;
        EXPECT_EQ(DragScheme::CurrentIsInverse(), c.inverse) << c.controlsType;
    }
}
