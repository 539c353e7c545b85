// The day's date in UTC: from the system clock, or a fixed one a test or --date sets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Date {
    int year = 1970;
    int month = 1;
    int day = 1;

    friend bool operator==(const Date& a, const Date& b) {
        return a.year == b.year && a.month == b.month && a.day == b.day;
    }
    friend bool operator!=(const Date& a, const Date& b) { return !(a == b); }
};

class Calendar {
public:
    /// Today in UTC: the fixed date when one is set, else the system clock's.
    static Date Today();
    /// Fixes today's date (tests, --date); nullopt goes back to the system clock.
    static void SetToday(std::optional<Date> date);

    /// Days since 1970-01-01 (negative before it).
    static int64_t DayNumber(const Date& date);
    static Date FromDayNumber(int64_t days);
    /// "YYYY-MM-DD".
    static std::string Format(const Date& date);
    /// A "YYYY-MM-DD" that names a real day of the years 1970 to 9999; nullopt for anything else.
    static std::optional<Date> Parse(std::string_view text);
};

}  // namespace platform
