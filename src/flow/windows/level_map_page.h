// One page of the level map: which levels it holds, in the order of the path, and how each
// shows (won, the one to beat next, or locked). Levels never run out, so the map pages through
// them twenty at a time, up to the page after the one to beat.
#pragma once

#include <array>

#include "flow/level_result.h"

class LevelBests;

namespace LevelMap {

inline constexpr int kLevelsPerPage = 20;

enum class State { Won, Current, Locked };

struct Cell {
    /// 0-based level index.
    int levelId = 0;
    State state = State::Locked;
    /// The level on the table now.
    bool inPlay = false;
    bool hasBest = false;
    LevelBest best;
};

struct Page {
    int index = 0;
    /// Cells in path order; a cell past the last level there is has levelId -1.
    std::array<Cell, kLevelsPerPage> cells;
};

/// The page a level is on.
int PageOf(int levelId);
/// The last page the map opens: the one after the page of the level to beat.
int LastPage(int lastUnlockedLevel);
/// The cells of `page` (clamped to the pages there are) for a player whose furthest level is
/// `lastUnlockedLevel`, playing `levelInPlay`; bests from `bests` when given.
Page Build(int page, int lastUnlockedLevel, int levelInPlay, const LevelBests* bests);

/// Where the i-th cell of a page sits on a grid of `columns` read as a snake: the first row
/// left to right, the next right to left, and so on, from the top. Returns {column, row}.
struct GridSpot {
    int column = 0;
    int row = 0;
};
GridSpot SnakeSpot(int i, int columns);

}  // namespace LevelMap
