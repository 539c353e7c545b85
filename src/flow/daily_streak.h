// The daily level's result and streak, as rules on dates: the attempts of the day until its
// first win, and the days won one after another. A day won twice counts once; a day before
// the last one recorded (a clock moved back) changes nothing.
#pragma once

#include <optional>

#include "platform/core/calendar.h"

struct DailyState {
    /// The last day an attempt was recorded on.
    std::optional<platform::Date> day;
    /// That day's attempts: until and with its first win, then fixed.
    int attempts = 0;
    /// The last day won, and how many days in a row ended with it.
    std::optional<platform::Date> lastWon;
    int streak = 0;

    friend bool operator==(const DailyState& a, const DailyState& b) {
        return a.day == b.day && a.attempts == b.attempts && a.lastWon == b.lastWon && a.streak == b.streak;
    }
};

namespace DailyStreak {

/// An attempt of `today` lost or given up. False when the rules leave the state as it was.
bool Lost(DailyState& state, const platform::Date& today);
/// A win of `today`. False when the rules leave the state as it was (a day already won, a
/// clock moved back).
bool Won(DailyState& state, const platform::Date& today);
/// Whether `today` is won.
bool WonOn(const DailyState& state, const platform::Date& today);
/// The attempts `today` took so far.
int AttemptsOn(const DailyState& state, const platform::Date& today);
/// The streak as it stands `today`: alive while the last day won is today or yesterday; kept
/// as it was on a day before the record (a clock moved back); 0 once a day is missed.
int StreakOn(const DailyState& state, const platform::Date& today);

}  // namespace DailyStreak
