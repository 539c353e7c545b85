// What a won level took, and the best a level was ever won with.
#pragma once

#include <string>

/// One win: the attempts it took and the coins the ball ran through, of those on the table.
struct LevelResult {
    int attempts = 1;
    int coins = 0;
    int coinsOnTable = 0;
};

/// The best wins of one level: the fewest attempts of any win, and the most coins of any win
/// with the number of coins that win's table held.
struct LevelBest {
    int attempts = 1;
    int coins = 0;
    int coinsOnTable = 0;

    bool AllCoins() const { return coins >= coinsOnTable; }
    bool operator==(const LevelBest&) const = default;
};

/// "1 attempt", "3 attempts".
inline std::string AttemptsText(int count) {
    return std::to_string(count) + (count == 1 ? " attempt" : " attempts");
}
