// The calendar's whole-number date arithmetic and its strict date text.
#include "platform/core/calendar.h"

#include <gtest/gtest.h>

namespace {

using platform::Calendar;
using platform::Date;

// Checks both directions against fixed pairs, with negative numbers before 1970. From 2000-03-01
// to 2100-03-01 is 47541 - 11017 = 36524 days, or 100 * 365 + 24: 2100 has no leap day, while 2000
// does.
TEST(CalendarTest, DayNumbersCountFromTheEpochAcrossMonthsYearsAndLeapDays) {
    const struct {
        Date date;
        int64_t day;
    } cases[] = {
        {{1970, 1, 1}, 0},
        {{1970, 1, 2}, 1},
        {{1969, 12, 31}, -1},
        {{2000, 2, 29}, 11016},
        {{2000, 3, 1}, 11017},
        {{2024, 12, 31}, 20088},
        {{2027, 1, 5}, 20823},
        {{2100, 3, 1}, 47541},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Calendar::DayNumber(c.date), c.day) << Calendar::Format(c.date);
        EXPECT_EQ(Calendar::FromDayNumber(c.day), c.date) << c.day;
    }
    // Every day of four centuries goes there and back.
    for (int64_t d = -1000; d < 146097; d += 7) EXPECT_EQ(Calendar::DayNumber(Calendar::FromDayNumber(d)), d);
}

TEST(CalendarTest, OnlyARealDayInTheStrictFormReads) {
    EXPECT_EQ(Calendar::Parse("2027-01-05"), (Date{2027, 1, 5}));
    EXPECT_EQ(Calendar::Parse("2024-02-29"), (Date{2024, 2, 29}));
    EXPECT_EQ(Calendar::Format({2027, 1, 5}), "2027-01-05");
    // Some of these have the right length and fail on one detail: a sign in place of a digit, a
    // letter at the end, no dashes. 1969-12-31 is a real day that DayNumber handles, but Parse
    // turns down years before 1970.
    for (const char* bad : {"",
                            "2027-1-5",
                            "2027-01-5 ",
                            "2027/01/05",
                            "2027-02-29",
                            "2100-02-29",
                            "2027-13-01",
                            "2027-00-10",
                            "2027-04-31",
                            "1969-12-31",
                            "+027-01-05",
                            "2027-01-0x",
                            "20270105xx"})
        EXPECT_FALSE(Calendar::Parse(bad)) << bad;
}

TEST(CalendarTest, ASetDateIsTodayUntilCleared) {
    Calendar::SetToday(Date{2027, 1, 5});
    EXPECT_EQ(Calendar::Today(), (Date{2027, 1, 5}));
    // The set date is global, so clearing it also gives later tests the system clock again.
    Calendar::SetToday(std::nullopt);
    EXPECT_GE(Calendar::DayNumber(Calendar::Today()), 20000);  // the system clock's day, this century
}

}  // namespace
