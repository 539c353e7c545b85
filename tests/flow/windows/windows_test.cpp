// Windows: level label and hint, the coin counter's delayed update, per-window channels.
#include <gtest/gtest.h>

#include "flow/player.h"
#include "flow/windows/coin_window.h"
#include "flow/windows/complete_window.h"
#include "flow/windows/game_window.h"
#include "platform/core/scene.h"
#include "support/log_capture.h"

namespace {

TEST(WindowsTest, GameWindowShowsTheLevelAndTheHintOnlyOnLevelsThatHaveOne) {
    platform::Scene scene;
    platform::SceneNode& node = scene.CreateNode("gameView");
    auto* window = node.AddComponent<GameWindow>();
    window->label = scene.CreateNode("label", &node).AddComponent<platform::UILabel>();
    platform::SceneNode& tutor = scene.CreateNode("tutor", &node);
    window->tutor = &tutor;
    // Hidden first, so that IsShown below proves Init itself brings the window up.
    node.SetActive(false);

    window->Init(3, true);
    EXPECT_TRUE(tutor.ActiveSelf());
    EXPECT_TRUE(window->IsShown());
    // The same window is reused, so Init must also switch off a hint left on by the level before.
    // The number is shown as passed, with no offset.
    window->Init(5, false);
    EXPECT_FALSE(tutor.ActiveSelf());
    EXPECT_EQ(window->label->text, "Level 5");
    // A later level with a hint of its own shows the card again.
    window->Init(10, true);
    EXPECT_TRUE(tutor.ActiveSelf());
}

TEST(WindowsTest, CoinCounterSubscribesOnceAndShowsTheNewTotalOnlyWhenItsAnimationSaysSo) {
    platform::Scene scene;
    platform::SceneNode& node = scene.CreateNode("coinView");
    auto* window = node.AddComponent<CoinWindow>();
    window->coinsAmountLabel = scene.CreateNode("amount", &node).AddComponent<platform::UILabel>();
    window->animator = node.AddComponent<platform::Animator>();
    // Two Init calls and the first frame give the window three chances to subscribe; a doubled
    // subscription would push the trigger count below past 1.
    window->Init(100);
    window->Init(100);
    scene.Tick();  // its first frame subscribes again, which must not double up

    // The event only starts the animation and the label keeps the old 100. The new total waits
    // until UpdateLabel, called by hand here in place of the animation, puts it on screen.
    Player::CoinsUpdated.Fire(115);
    EXPECT_EQ(window->animator->TriggerCount("update"), 1);
    EXPECT_EQ(window->coinsAmountLabel->text, "100");
    window->UpdateLabel();
    EXPECT_EQ(window->coinsAmountLabel->text, "115");
}

TEST(WindowsTest, EachWindowHasItsOwnNextChannel) {
    platform::Scene scene;
    auto* fail = scene.CreateNode("failView").AddComponent<SimpleWindow>();
    auto* win = scene.CreateNode("winView").AddComponent<CompleteWindow>();
    int failNext = 0, winNext = 0, restarts = 0;
    // EvNext belongs to each window object, while EvRestartLevel is shared by the whole
    // CompleteWindow class.
    auto a = fail->EvNext.Subscribe([&] { ++failNext; });
    auto b = win->EvNext.Subscribe([&] { ++winNext; });
    auto c = CompleteWindow::EvRestartLevel.Subscribe([&] { ++restarts; });
    LogCapture log;
    fail->OnNext();
    // Restarting must not count as going on, so winNext stays 0 after both calls.
    win->OnRestart();
    EXPECT_EQ(failNext, 1);
    EXPECT_EQ(winNext, 0);
    EXPECT_EQ(restarts, 1);
    // The line for next carries the name of the window's node; the one for restart does not.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"on next failView", "on restart"}));
}

}  // namespace
