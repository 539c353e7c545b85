/*
 * Works out which levels a map page holds and how each one shows, with no UI involved. The page
 * number is clamped to what LastPage allows, so a caller may ask for the page before the first or
 * after the last.
 */
#include "flow/windows/level_map_page.h"

#include <algorithm>

#include "flow/level_bests.h"
#include "flow/player.h"

namespace LevelMap {

int PageOf(int levelId) {
    return std::max(levelId, 0) / kLevelsPerPage;
}

// With level 45 to beat, on page 2, the map opens up to page 3.
int LastPage(int lastUnlockedLevel) {
    return std::min(PageOf(lastUnlockedLevel) + 1, PageOf(MAX_LEVEL_INDEX));
}

Page Build(int page, int lastUnlockedLevel, int levelInPlay, const LevelBests* bests) {
    Page p;
    p.index = std::clamp(page, 0, LastPage(lastUnlockedLevel));
    for (int i = 0; i < kLevelsPerPage; ++i) {
        Cell& c = p.cells[static_cast<size_t>(i)];
        // Worked out in 64 bits so that the sum cannot overflow near the top index.
        const long long id = static_cast<long long>(p.index) * kLevelsPerPage + i;
        if (id > MAX_LEVEL_INDEX) {
            c.levelId = -1;
            continue;
        }
        c.levelId = static_cast<int>(id);
        c.state = c.levelId < lastUnlockedLevel    ? State::Won
                  : c.levelId == lastUnlockedLevel ? State::Current
                                                   : State::Locked;
        c.inPlay = c.levelId == levelInPlay;
        if (const LevelBest* best = bests ? bests->Find(c.levelId) : nullptr) {
            c.hasBest = true;
            c.best = *best;
        }
    }
    return p;
}

// With 4 columns, i = 5 is in row 1, one step along, so column 2.
GridSpot SnakeSpot(int i, int columns) {
    const int row = i / columns;
    const int along = i % columns;
    return {row % 2 == 0 ? along : columns - 1 - along, row};
}

}  // namespace LevelMap
