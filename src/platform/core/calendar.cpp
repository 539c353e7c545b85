/*
 * Converts between dates and a count of days from 1970-01-01, and between dates and text. Today
 * takes the same route from the clock's seconds, unless a fixed date shared by the whole process
 * replaces it.
 */
#include "platform/core/calendar.h"

#include <cstdio>
#include <ctime>

namespace platform {

namespace {

std::optional<Date> fixedToday;

bool LeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

}  // namespace

Date Calendar::Today() {
    if (fixedToday) return *fixedToday;
    const auto seconds = static_cast<int64_t>(std::time(nullptr));
    // Floor division: a clock before 1970 still names the day it is in.
    return FromDayNumber(seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400);
}

void Calendar::SetToday(std::optional<Date> date) {
    fixedToday = date;
}

// Howard Hinnant's days_from_civil: whole-number arithmetic, the same on every platform.
int64_t Calendar::DayNumber(const Date& date) {
    // Years start in March here, so the leap day comes last and January and February belong to the
    // year before.
    const int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    // Division truncates towards zero; subtracting 399 first makes it floor, so year -1 lands in
    // era -1 with yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t mp = (date.month + 9) % 12;
    const int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era 4 gives 584388 and doe is 135080; their sum less 719468 is 0.
    return era * 146097 + doe - 719468;
}

Date Calendar::FromDayNumber(int64_t days) {
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last term keeps an era's final day, doe
    // 146096, in year 399 instead of 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), static_cast<int>(m), static_cast<int>(d)};
}

std::string Calendar::Format(const Date& date) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buf;
}

std::optional<Date> Calendar::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&text](size_t from, size_t count) {
        int n = 0;
        for (size_t i = from; i < from + count; ++i) {
            // The -1 for a non-digit fails the range checks below.
            if (text[i] < '0' || text[i] > '9') return -1;
            n = n * 10 + (text[i] - '0');
        }
        return n;
    };
    const Date date{number(0, 4), number(5, 2), number(8, 2)};
    // The month is checked before DaysInMonth uses it as a table index.
    if (date.year < 1970 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > DaysInMonth(date.year, date.month))
        return std::nullopt;
    return date;
}

}  // namespace platform
