// The two scene components that publish configuration: ConfigsManager and SettingsManager.
#include <gtest/gtest.h>

#include "config/configs_manager.h"
#include "config/settings_manager.h"
#include "platform/core/scene.h"

namespace {

TEST(ConfigsManagerTest, PublishesTheSceneManagersRecordsWhileItLives) {
    platform::Scene scene;
    auto configs = std::make_shared<AllConfigs>();
    configs->levelsConfig = std::make_shared<LevelsConfig>();
    configs->upgradesConfig = std::make_shared<UpgradesConfig>();

    platform::SceneNode& node = scene.CreateNode("configs");
    node.SetActive(false);  // fields are set before the creation callback, as a scene does
    node.AddComponent<ConfigsManager>()->allConfigs = configs;
    // Adding the component to an inactive node has not published anything yet. Activation below
    // does that, once allConfigs is set.
    EXPECT_EQ(ConfigsManager::LevelsConfig(), nullptr);
    node.SetActive(true);
    // The manager hands out raw pointers, while ownership stays with the shared records that this
    // test also holds.
    EXPECT_EQ(ConfigsManager::LevelsConfig(), configs->levelsConfig.get());
    EXPECT_EQ(ConfigsManager::UpgradesConfig(), configs->upgradesConfig.get());
    scene.Destroy(&node);
    // The records are still alive here through the local pointer, so null shows that the manager
    // withdrew them when it was destroyed.
    EXPECT_EQ(ConfigsManager::LevelsConfig(), nullptr);
}

TEST(SettingsManagerTest, PublishesBothAssetsOnCreation) {
    using namespace RuntimeSettings;
    // These statics are shared by the whole process. Clearing them first is what makes the null
    // check before activation meaningful.
    Settings::Game = nullptr;
    Settings::UI = nullptr;
    platform::Scene scene;
    platform::SceneNode& node = scene.CreateNode("settings");
    node.SetActive(false);
    auto* manager = node.AddComponent<SettingsManager>();
    manager->CurrentGameSettings = std::make_shared<GameSettings>();
    manager->CurrentUISettings = std::make_shared<UISettings>();
    EXPECT_EQ(Settings::UI, nullptr);
    node.SetActive(true);
    EXPECT_EQ(Settings::Game, manager->CurrentGameSettings);
    EXPECT_EQ(Settings::UI, manager->CurrentUISettings);
    // The statics would otherwise keep this test's settings alive after its scene has gone, and
    // later tests would see them.
    Settings::Game = nullptr;
    Settings::UI = nullptr;
}

TEST(SettingsManagerTest, NewAssetsHoldTheNotableDefaults) {
    const RuntimeSettings::GameSettings game;
    EXPECT_EQ(game.levelsAmount, 0);
    EXPECT_EQ(game.tomatoHP, 0);
    EXPECT_EQ(game.controls.minDragDistance, 0);
    EXPECT_EQ(game.controls.maxDragDistance, 0);
    const RuntimeSettings::UISettings ui;
    EXPECT_EQ(ui.CoinEndScale, 0);
    const std::string patterns[] = {ui.TwoDigitsPattern,
                                    ui.ThousandsPattern,
                                    ui.TenThousandsPattern,
                                    ui.HundredThousandsPattern,
                                    ui.MillionsPattern,
                                    ui.TenMillionsPattern,
                                    ui.HundredMillionsPattern};
    // The order must match the array above, since the loop pairs entries by index. Decimals fall
    // from two to one to none across the K patterns, and again across the M patterns.
    const std::string expected[] = {
        "{0:0.##}", "{0:0.##}K", "{0:0.#}K", "{0}K", "{0:0.##}M", "{0:0.#}M", "{0}M"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(patterns[i], expected[i]);
}

}  // namespace
