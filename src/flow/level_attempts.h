// Counts the attempts at the level in play. Its first start is attempt 1; every start of the
// same level after a fail, and every reset of the table, adds one, until the level is won.
// Starting another level, or the same one again after a win, begins a new count.
#pragma once

#include <climits>

class LevelAttempts {
public:
    /// A level starts (first play, retry after a fail, replay or a pick from the map).
    void Started(int levelId) {
        if (levelId == levelId_ && !won_ && count_ > 0) {
            Add();
            return;
        }
        levelId_ = levelId;
        count_ = 1;
        won_ = false;
    }
    /// The table was reset for a fresh ball: the attempt is given up.
    void Reset() {
        if (count_ > 0 && !won_) Add();
    }
    /// The level in play is won: the count is final.
    void Won() { won_ = true; }

    int Count() const { return count_; }
    int LevelId() const { return levelId_; }

private:
    void Add() {
        if (count_ < INT_MAX) ++count_;
    }

    int levelId_ = -1;
    int count_ = 0;
    bool won_ = false;
};
