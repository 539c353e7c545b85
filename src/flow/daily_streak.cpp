/*
 * Applies lost and won attempts to a DailyState and answers for a given date. Lost and Won check
 * the date before they touch anything, so a refused attempt leaves the state whole; then Begin
 * clears the count on a new day and AddAttempt raises it.
 */
#include "flow/daily_streak.h"

#include <climits>

namespace DailyStreak {

namespace {

using platform::Calendar;
using platform::Date;

int64_t Day(const Date& date) {
    return Calendar::DayNumber(date);
}

/// Whether the record may take an attempt of `today`: not on a day before it.
bool Recordable(const DailyState& state, const Date& today) {
    return !state.day || Day(today) >= Day(*state.day);
}

/// The day's count begins afresh on a new day.
void Begin(DailyState& state, const Date& today) {
    if (state.day == today) return;
    state.day = today;
    state.attempts = 0;
}

void AddAttempt(DailyState& state) {
    if (state.attempts < INT_MAX) ++state.attempts;
}

}  // namespace

bool WonOn(const DailyState& state, const Date& today) {
    return state.lastWon == today;
}

bool Lost(DailyState& state, const Date& today) {
    if (!Recordable(state, today) || WonOn(state, today)) return false;
    Begin(state, today);
    AddAttempt(state);
    return true;
}

bool Won(DailyState& state, const Date& today) {
    if (!Recordable(state, today) || WonOn(state, today)) return false;
    Begin(state, today);
    AddAttempt(state);
    // With lastWon 2027-01-05 and a streak of 4, a win on the 6th gives 5 and a win on the 7th
    // gives 1.
    const bool yesterday = state.lastWon && Day(*state.lastWon) + 1 == Day(today);
    state.streak = yesterday && state.streak < INT_MAX ? state.streak + 1 : 1;
    state.lastWon = today;
    return true;
}

int AttemptsOn(const DailyState& state, const Date& today) {
    return state.day == today ? state.attempts : 0;
}

int StreakOn(const DailyState& state, const Date& today) {
    if (!state.lastWon) return 0;
    const int64_t since = Day(today) - Day(*state.lastWon);
    // Negative when today is before the last win, which keeps the streak; 2 or more means a day
    // was missed.
    return since <= 1 ? state.streak : 0;
}

}  // namespace DailyStreak
