/*
 * Keeps the candidates whose win rate lies within the percent bounds, then hashes the day number
 * into an index, so changing the table can move any day's pick.
 */
#include "config/daily_levels.h"

std::vector<DailyCandidate> DailyLevels::Eligible() const {
    std::vector<DailyCandidate> eligible;
    for (const DailyCandidate& c : candidates) {
        // Cross-multiplying in 64 bits avoids a rounding division: 7 wins in 20 runs compares 700
        // with 700 and passes.
        const int64_t wins100 = int64_t{c.wins} * 100;
        if (c.runs > 0 && wins100 >= int64_t{kLowestWinPercent} * c.runs &&
            wins100 <= int64_t{kHighestWinPercent} * c.runs)
            eligible.push_back(c);
    }
    return eligible;
}

std::optional<DailyCandidate> DailyLevels::ForDay(int64_t dayNumber) const {
    const std::vector<DailyCandidate> eligible = Eligible();
    if (eligible.empty()) return std::nullopt;
    // splitmix64 of the day: neighbouring days land far apart in the table.
    uint64_t z = static_cast<uint64_t>(dayNumber) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return eligible[static_cast<size_t>(z % eligible.size())];
}
