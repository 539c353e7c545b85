// Developer aids: log lines on switching, and a cheat key that changes nothing.
#include "flow/developer_tools.h"

#include <gtest/gtest.h>

#include "flow/player.h"
#include "platform/core/scene.h"
#include "support/log_capture.h"

namespace {

// Drives real scene nodes and checks what small debugging aids leave behind: the log lines of
// components that react to switching, and the untouched progress after a key press.
TEST(DeveloperToolsTest, EveryNodeSwitchWritesItsLine) {
    platform::Scene scene;
    LogCapture log;
    platform::SceneNode& node = scene.CreateNode("Panel");
    // Adding the component to a node that is already active enables it at once, which gives the
    // first expected line.
    node.AddComponent<DebugOnEnable>();
    node.AddComponent<DebugOnDisable>();
    node.SetActive(false);
    node.SetActive(true);
    // Destroying an active node also disables it, hence the fourth line.
    scene.Destroy(&node);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Enabled Panel", "Disabling", "Enabled Panel", "Disabling"}));
}

TEST(DeveloperToolsTest, TheCheatKeyLeavesProgressAlone) {
    platform::Scene scene;
    auto* player = scene.CreateNode("Player").AddComponent<Player>();
    scene.CreateNode("Cheats").AddComponent<CheatManager>();
    int changes = 0;
    auto sub = Player::PlayerDataChanged.Subscribe([&] { ++changes; });
    scene.GetInput().QueueKey('K');
    scene.Tick();
    EXPECT_EQ(player->Coins(), 0);
    EXPECT_EQ(changes, 0);
}

}  // namespace
