/*
 * Checks the serial date values of common/DateTime.h: whole days counted from 1899-12-30 with the
 * time of day as the fraction, and the empty date at 100-01-01. It also covers Gregorian month
 * lengths, differences by unit code, and a clock fixed for one scope.
 */
#include <gtest/gtest.h>

#include "common/DateTime.h"
#include "support/TestSupport.h"

using namespace varnhold;

TEST(DateTime, RoundTripsCalendarParts) {
    const struct {
        int y, mo, d, h, mi, s;
    } cases[] = {{1899, 12, 30, 0, 0, 0}, {2020, 12, 21, 9, 5, 30}, {2000, 2, 29, 23, 59, 59},
                 {100, 1, 1, 0, 0, 0},    {9999, 12, 31, 12, 0, 0}, {1850, 6, 15, 6, 0, 0}};
    for (const auto& c : cases) {
        const DateParts p = SplitDateTime(MakeDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s));
        EXPECT_EQ(p, (DateParts{c.y, c.mo, c.d, c.h, c.mi, c.s})) << c.y << "-" << c.mo;
    }
    EXPECT_DOUBLE_EQ(MakeDateTime(1899, 12, 30), 0.0);
    EXPECT_DOUBLE_EQ(MakeDateTime(100, 1, 1), EmptyDateTime);
    // Noon on 1900-01-01 is two and a half days after day 0.
    EXPECT_DOUBLE_EQ(MakeDateTime(1900, 1, 1, 12), 2.5);
}

TEST(DateTime, DaysInMonthFollowsTheGregorianRule) {
    EXPECT_EQ(DaysInMonth(2020, 2), 29);
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2021, 4), 30);
    EXPECT_EQ(DaysInMonth(2021, 12), 31);
    // Years before 100 and month 13 give 0 days.
    EXPECT_EQ(DaysInMonth(99, 1), 0);
    EXPECT_EQ(DaysInMonth(2021, 13), 0);
}

TEST(DateTime, TimeDifferenceByUnit) {
    const DateTime a = MakeDateTime(2021, 3, 1, 10, 30);
    const DateTime b = MakeDateTime(2020, 12, 31, 8, 0);
    EXPECT_EQ(TimeDifference(a, b, 1), 1);
    EXPECT_EQ(TimeDifference(a, b, 2), 1);
    EXPECT_EQ(TimeDifference(a, b, 3), 3);
    EXPECT_EQ(TimeDifference(a, b, 6), 24 * 60 + 2);
    EXPECT_EQ(TimeDifference(a, b, 7), (24 * 60 + 2) * 60 + 30);
    // An unknown unit code gives what unit 8 gives.
    EXPECT_EQ(TimeDifference(a, b, 99), TimeDifference(a, b, 8));
    EXPECT_EQ(TimeDifference(a, a, 8), 0);
}

TEST(DateTime, ClockCanBeFixed) {
    {
        test::FixedClock clock(2021, 1, 3, 8, 15);
        EXPECT_EQ(Year(Now()), 2021);
        EXPECT_EQ(Hour(Now()), 8);
        EXPECT_EQ(Minute(Now()), 15);
    }
    // Once the FixedClock leaves its scope, Now reads the real clock again.
    EXPECT_GT(Year(Now()), 2020);
}
