// Channels: delivery order, nesting, lifetime-bound subscriptions.
#include "foundation/signals/signal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/utils/core_ext.h"
#include "platform/core/scene.h"

namespace {

// Stamps its tag into what it records, as tag * 100 + v, so one shared vector shows both who
// received a value and which value: 205 is tag 2 receiving 5. The vector must be set before the
// first delivery, since the handler writes through the pointer unchecked.
struct Listener : platform::Component {
    std::vector<int>* seen = nullptr;
    int tag = 0;
    void Listen(Signal<int>& channel) {
        // The handler captures this, so it must not run once the component is gone. Bind ties the
        // subscription to the component's lifetime, which is why no Subscription is kept here.
        Bind(channel.Subscribe([this](int v) { seen->push_back(tag * 100 + v); }));
    }
};

TEST(SignalTest, FireWithNoSubscribersDoesNothingAndIsNotReplayed) {
    Signal<int> channel;
    channel.Fire(1);
    std::vector<int> seen;
    auto sub = channel.Subscribe([&](int v) { seen.push_back(v); });
    channel.Fire(2);
    EXPECT_EQ(seen, (std::vector<int>{2}));
}

TEST(SignalTest, NestedFiresRunToTheirEndBeforeTheOuterDeliveryGoesOn) {
    // The persistence chain: the last link has run when the first Fire returns.
    Signal<int> addCoins;
    Signal<int> coinsUpdated;
    Signal<> dataChanged;
    std::vector<std::string> order;
    auto a = addCoins.Subscribe([&](int v) {
        order.push_back("add");
        coinsUpdated.Fire(100 + v);
    });
    auto b = coinsUpdated.Subscribe([&](int) {
        order.push_back("updated");
        dataChanged.Fire();
    });
    auto c = dataChanged.Subscribe([&] { order.push_back("save"); });
    // Subscribed to addCoins after the handler that starts the chain. If nested fires were queued
    // instead of run on the spot, this entry would come before "updated" and "save".
    auto d = addCoins.Subscribe([&](int) { order.push_back("second listener"); });
    addCoins.Fire(15);
    EXPECT_EQ(order, (std::vector<std::string>{"add", "updated", "save", "second listener"}));
}

TEST(SignalTest, BoundSubscriptionsEndWithTheirComponentOthersStillReceive) {
    platform::Scene scene;
    Signal<int> channel;
    std::vector<int> seen;
    auto* first = scene.CreateNode("first").AddComponent<Listener>();
    auto* second = scene.CreateNode("second").AddComponent<Listener>();
    first->seen = second->seen = &seen;
    first->tag = 1;
    second->tag = 2;
    first->Listen(channel);
    second->Listen(channel);
    channel.Fire(5);
    // Both listeners took the 5, giving 105 and 205. After this only tag 2 is left, so the 6 adds
    // 206 and no 106.
    scene.Destroy(&first->Node());
    channel.Fire(6);
    EXPECT_EQ(seen, (std::vector<int>{105, 205, 206}));
}

TEST(SignalTest, BindingToAComponentAlreadyGoneDisposesAtOnce) {
    platform::Scene scene;
    Signal<int> channel;
    std::vector<int> seen;
    auto* gone = scene.CreateNode("gone").AddComponent<Listener>();
    gone->seen = &seen;
    scene.Destroy(&gone->Node());  // memory lives until the frame ends
    // Calling through the raw pointer works only because the scene has not ticked since the
    // destroy. The bind must end the new subscription itself, as the component's own destruction
    // has already happened.
    gone->Listen(channel);
    channel.Fire(1);
    EXPECT_TRUE(seen.empty());
}

TEST(SignalTest, SubscriberDestroyedByAnEarlierHandlerIsNotCalled) {
    platform::Scene scene;
    Signal<int> channel;
    std::vector<int> seen;
    auto* victim = scene.CreateNode("victim").AddComponent<Listener>();
    victim->seen = &seen;
    victim->tag = 2;
    // Must subscribe before the victim does: handlers run in subscription order, so the victim
    // dies while the same Fire is still on its way to it.
    auto killer = channel.Subscribe([&](int) { scene.Destroy(&victim->Node()); });
    victim->Listen(channel);
    channel.Fire(1);
    EXPECT_TRUE(seen.empty());
}

TEST(SignalTest, SilentKillDisposesAndIgnoresAbsent) {
    Signal<> channel;
    int calls = 0;
    platform::Subscription sub = channel.Subscribe([&] { ++calls; });
    CoreExt::SilentKill(&sub);
    CoreExt::SilentKill(nullptr);
    channel.Fire();
    EXPECT_EQ(calls, 0);
}

}  // namespace
