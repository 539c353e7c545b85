// Delivery rules of event streams.
#include "platform/core/subject.h"

#include <gtest/gtest.h>

#include <vector>

// Checks the order in which a Subject reaches its subscribers and what happens when subscriptions
// change during a delivery. Fire calls the callbacks before it returns, so each test fires and
// then reads what they recorded. The handle from Subscribe is the connection itself and has to be
// kept for as long as callbacks are wanted.
TEST(SubjectTest, DeliversInSubscriptionOrderAndNestedFiresFinishFirst) {
    platform::Subject<int> outer;
    platform::Subject<int> inner;
    std::vector<int> seen;
    auto s1 = outer.Subscribe([&](int v) {
        seen.push_back(v);
        inner.Fire(v * 10);
    });
    auto s2 = outer.Subscribe([&](int v) { seen.push_back(v + 1); });
    auto s3 = inner.Subscribe([&](int v) { seen.push_back(v); });
    outer.Fire(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2}));
}

TEST(SubjectTest, SubscriberDisposedMidFireIsSkippedAndLateJoinerWaits) {
    platform::Subject<int> s;
    std::vector<int> seen;
    platform::Subscription second;
    platform::Subscription late;
    auto first = s.Subscribe([&](int) {
        seen.push_back(1);
        second.Dispose();
        // Joins during the running Fire, so its callback first runs in the next one.
        late = s.Subscribe([&](int) { seen.push_back(3); });
    });
    second = s.Subscribe([&](int) { seen.push_back(2); });
    s.Fire(0);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    // Otherwise the next Fire would run this callback again and replace the handle in late.
    first.Dispose();
    s.Fire(0);
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
}

TEST(SubjectTest, LettingTheHandleGoDisconnects) {
    platform::Subject<int> s;
    int calls = 0;
    {
        auto scoped = s.Subscribe([&](int) { ++calls; });
    }
    s.Fire(0);
    EXPECT_EQ(calls, 0);
}

TEST(SubjectTest, SelfDisposalInsideItsOwnCallbackIsSafe) {
    platform::Subject<int> s;
    int calls = 0;
    platform::Subscription self;
    self = s.Subscribe([&](int) {
        ++calls;
        self.Dispose();
    });
    s.Fire(0);
    s.Fire(0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.SubscriberCount(), 0u);
}
