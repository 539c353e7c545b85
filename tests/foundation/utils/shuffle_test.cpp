/*
 * Checks that a shuffle keeps its elements, can reach every order, and depends only on the seed of
 * the shared random generator. Each test seeds that generator itself, so its result does not
 * depend on which tests ran before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "foundation/utils/shuffle_ext.h"
#include "platform/core/random.h"

using ExtensionMethods::Shuffle;

TEST(Shuffle, KeepsTheElements) {
    platform::Random::Seed(3);
    std::vector<std::string> list = {"a", "b", "c", "d", "e", "f", "g"};
    Shuffle(list);
    // Sorting undoes the order but not a lost or doubled element, so either would still show.
    std::vector<std::string> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
}

TEST(Shuffle, EveryOrderCanComeOut) {
    // An off-by-one in the draw (Range(0, n - 1)) would never leave an element in place.
    std::set<std::array<int, 3>> seen;
    // Three elements have 3! = 6 orders. The seeds are fixed, so the outcome is the same on every
    // run and not a matter of luck.
    for (uint64_t seed = 0; seed < 300; ++seed) {
        platform::Random::Seed(seed);
        std::array<int, 3> list = {1, 2, 3};
        Shuffle(list);
        seen.insert(list);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(Shuffle, ASeedReplaysTheSameOrder) {
    std::vector<int> first(20), second(20);
    for (size_t i = 0; i < 20; ++i) first[i] = second[i] = static_cast<int>(i);
    platform::Random::Seed(11);
    Shuffle(first);
    platform::Random::Seed(11);
    Shuffle(second);
    EXPECT_EQ(first, second);
}

// After shuffling 5 elements the generator must stand where 4 plain draws leave it; for 0 or 1
// elements it must not have moved. An extra draw would still shuffle correctly, but would shift
// all later random results.
TEST(Shuffle, DrawsOneNumberPerElementButTheFirst) {
    // The generator's position decides every later random choice of a replayed run.
    for (int count : {0, 1, 2, 5}) {
        SCOPED_TRACE(count);
        platform::Random::Seed(5);
        std::vector<int> list(static_cast<size_t>(count));
        Shuffle(list);
        const uint32_t after = platform::Random::NextU32();

        platform::Random::Seed(5);
        for (int i = 1; i < count; ++i) platform::Random::NextU32();
        EXPECT_EQ(after, platform::Random::NextU32());
    }
}
