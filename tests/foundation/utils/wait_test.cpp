/*
 * Checks the shared wait tokens. Some are fixed, while ForSeconds keeps a cache keyed by duration,
 * which Setup empties. Equality here means the same token, not the same duration, so the cache
 * tests call Setup first to start from an empty cache.
 */
#include "foundation/utils/wait.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Utility::Wait;

TEST(Wait, FixedTokensAreMadeOnce) {
    EXPECT_EQ(Wait::OneSecond(), Wait::OneSecond());
    EXPECT_FLOAT_EQ(Wait::OneSecond()->seconds, 1.0f);
    EXPECT_FLOAT_EQ(Wait::PointOneSecond()->seconds, 0.1f);
    EXPECT_TRUE(Wait::ForFixedUpdate()->fixedUpdate);
    EXPECT_FALSE(Wait::OneSecond()->fixedUpdate);
}

TEST(Wait, ForSecondsIsCachedByExactValue) {
    Wait::Setup();
    const Utility::WaitToken half = Wait::ForSeconds(0.5f);
    EXPECT_EQ(Wait::ForSeconds(0.5f), half);
    EXPECT_FLOAT_EQ(half->seconds, 0.5f);
    EXPECT_NE(Wait::ForSeconds(std::nextafter(0.5f, 1.0f)), half) << "a different float is a different token";
    EXPECT_NE(Wait::ForSeconds(1.0f), Wait::OneSecond()) << "the cache is its own";

    // The two zeros differ in their bits but compare equal, while a NaN does not even equal
    // itself. Both pairs must still share one token; with plain == on the key, each NaN request
    // would miss the cache.
    EXPECT_EQ(Wait::ForSeconds(0.0f), Wait::ForSeconds(-0.0f));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Wait::ForSeconds(nan), Wait::ForSeconds(-nan));
}

TEST(Wait, SetupEmptiesTheCacheOnly) {
    Wait::Setup();
    const Utility::WaitToken before = Wait::ForSeconds(0.5f);
    const Utility::WaitToken oneSecond = Wait::OneSecond();
    Wait::Setup();
    EXPECT_NE(Wait::ForSeconds(0.5f), before);
    // The fixed tokens live outside the cache, so Setup leaves them alone.
    EXPECT_EQ(Wait::OneSecond(), oneSecond);
}
