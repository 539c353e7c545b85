// What a page of the level map holds: the states along the path, the pages there are (up to
// the last level index), and the snake the stops follow.
#include "flow/windows/level_map_page.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include "flow/player.h"

namespace {

using LevelMap::State;

TEST(LevelMapPageTest, StopsAreWonBeforeTheLevelToBeatAndLockedAfterIt) {
    const LevelMap::Page page = LevelMap::Build(0, 7, 2, nullptr);
    EXPECT_EQ(page.index, 0);
    for (int i = 0; i < LevelMap::kLevelsPerPage; ++i) {
        const LevelMap::Cell& c = page.cells[static_cast<size_t>(i)];
        EXPECT_EQ(c.levelId, i);
        EXPECT_EQ(c.state, i < 7 ? State::Won : i == 7 ? State::Current : State::Locked) << i;
        EXPECT_EQ(c.inPlay, i == 2) << i;
        EXPECT_FALSE(c.hasBest);
    }
}

TEST(LevelMapPageTest, PagesRunToTheOneAfterTheLevelToBeatAndNeverPastTheLastLevel) {
    const struct {
        int asked, unlocked, shown;
    } cases[] = {
        {-3, 0, 0},
        {1, 0, 1},
        {2, 0, 1},
        {5, 44, 3},
        {0, 44, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelMap::Build(c.asked, c.unlocked, 0, nullptr).index, c.shown)
            << c.asked << " " << c.unlocked;

    // The page of the last level there is: its stops beyond that level stand empty.
    const LevelMap::Page last = LevelMap::Build(INT32_MAX, MAX_LEVEL_INDEX, MAX_LEVEL_INDEX, nullptr);
    EXPECT_EQ(last.index, LevelMap::PageOf(MAX_LEVEL_INDEX));
    int stops = 0;
    for (const LevelMap::Cell& c : last.cells)
        if (c.levelId >= 0) {
            ++stops;
            EXPECT_LE(c.levelId, MAX_LEVEL_INDEX);
        }
    EXPECT_EQ(stops, MAX_LEVEL_INDEX % LevelMap::kLevelsPerPage + 1);
    EXPECT_EQ(last.cells[static_cast<size_t>(stops - 1)].state, State::Current);
}

TEST(LevelMapPageTest, TheStopsFollowASnakeFromTheTop) {
    const int columns = 4;
    const LevelMap::GridSpot expected[] = {{0, 0}, {3, 0}, {3, 1}, {0, 1}, {0, 2}};
    const int at[] = {0, 3, 4, 7, 8};
    for (size_t k = 0; k < std::size(at); ++k) {
        const LevelMap::GridSpot s = LevelMap::SnakeSpot(at[k], columns);
        EXPECT_EQ(s.column, expected[k].column) << at[k];
        EXPECT_EQ(s.row, expected[k].row) << at[k];
    }
}

}  // namespace
