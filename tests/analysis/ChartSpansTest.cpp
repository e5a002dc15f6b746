/*
 * Checks how a chart period splits into bars and which bar a sale lands on, found either from its
 * parsed entry time or from the date and hour read from its document number. Bars count from 1,
 * and 0 means the sale has no bar in the period. Each sale case is run both ways and must give the
 * same bar.
 */
#include <gtest/gtest.h>

#include "analysis/ChartSpans.h"
#include "common/Convert.h"

namespace varnhold {
namespace {

// Builds a ChartPeriod from a calendar date and a span; the aggregate takes the date first, then
// the span.
ChartPeriod Period(ChartSpan span, int year, int month, int day) {
    return {MakeDateTime(year, month, day), span};
}

// A year has 12 bars, a month one per day of that month (29 in February 2020, 28 in February
// 2021), and a day 24, one per hour.
TEST(ChartSpansTest, BarsPerSeriesFollowTheCalendar) {
    EXPECT_EQ(CategoryCount(Period(ChartSpan::Year, 2020, 5, 1)), 12);
    EXPECT_EQ(CategoryCount(Period(ChartSpan::Month, 2020, 2, 10)), 29);
    EXPECT_EQ(CategoryCount(Period(ChartSpan::Month, 2021, 2, 10)), 28);
    EXPECT_EQ(CategoryCount(Period(ChartSpan::Month, 2020, 12, 10)), 31);
    EXPECT_EQ(CategoryCount(Period(ChartSpan::Day, 2020, 12, 21)), 24);
}

// The bar of a sale, found from its time of entry or from the date and hour in its number.
TEST(ChartSpansTest, ASaleFallsIntoTheBarOfItsMonthDayOrHour) {
    struct Case {
        const char* what;
        ChartPeriod period;
        QString time;
        QString number;
        int bar;
    };
    const ChartPeriod year2020 = Period(ChartSpan::Year, 2020, 7, 1);
    const ChartPeriod february2020 = Period(ChartSpan::Month, 2020, 2, 3);
    const ChartPeriod day = Period(ChartSpan::Day, 2020, 12, 21);
    // Midnight goes to bar 24 rather than 0, since 0 is kept for no bar: 0时30分 and hour digits 00
    // both give 24, while 13时5分 gives 13. Other periods, empty text and 30 February all give 0.
    const Case cases[] = {
        {"March of the year", year2020, "2020年3月15日10时", "20200315100001", 3},
        {"another year", year2020, "2021年3月15日", "20210315100001", 0},
        {"leap day", february2020, "2020年2月29日23时59分", "20200229230001", 29},
        {"the next month", february2020, "2020年3月1日", "20200301000001", 0},
        {"after midnight", day, "2020年12月21日0时30分", "20201221000001", 24},
        {"early afternoon", day, "2020年12月21日13时5分", "20201221130001", 13},
        {"the day before", day, "2020年12月20日23时", "20201220230001", 0},
        {"no time at all", day, "", "", 0},
        {"no real date", february2020, "2020-2-30", "2020023000001", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ToDateTime parses the stored text; empty or impossible text must yield a time that falls
        // in no bar.
        EXPECT_EQ(BucketOfTime(ToDateTime(c.time), c.period), c.bar);
        EXPECT_EQ(BucketOfNumber(c.number, c.period), c.bar);
    }
}

// Numbers that are too short or carry impossible months or hours name no bar.
TEST(ChartSpansTest, ANumberWithoutAPlaceInThePeriodNamesNoBar) {
    const ChartPeriod year2020 = Period(ChartSpan::Year, 2020, 1, 1);
    EXPECT_EQ(BucketOfNumber("2020", year2020), 0);
    EXPECT_EQ(BucketOfNumber("20201301000001", year2020), 0);
    EXPECT_EQ(BucketOfNumber("20201221240001", Period(ChartSpan::Day, 2020, 12, 21)), 0);
    // For a year span only the month digits count, so 202012 followed by day 00 still lands in bar
    // 12.
    EXPECT_EQ(BucketOfNumber("2020120000001", year2020), 12);
    // A period with no span gives no bar.
    EXPECT_EQ(BucketOfNumber("2020031509", Period(ChartSpan::None, 2020, 3, 15)), 0);
}

// The number's date is compared at the span's grain: it matches 2020, December 2020 and 21
// December, but not the 22nd, November or 2021.
TEST(ChartSpansTest, ANumberIsInThePeriodOfTheDateItCarries) {
    const QString number = "20201221090003";
    EXPECT_TRUE(NumberInPeriod(number, Period(ChartSpan::Year, 2020, 1, 1)));
    EXPECT_TRUE(NumberInPeriod(number, Period(ChartSpan::Month, 2020, 12, 1)));
    EXPECT_TRUE(NumberInPeriod(number, Period(ChartSpan::Day, 2020, 12, 21)));
    EXPECT_FALSE(NumberInPeriod(number, Period(ChartSpan::Day, 2020, 12, 22)));
    EXPECT_FALSE(NumberInPeriod(number, Period(ChartSpan::Month, 2020, 11, 21)));
    EXPECT_FALSE(NumberInPeriod(number, Period(ChartSpan::Year, 2021, 12, 21)));
    EXPECT_FALSE(NumberInPeriod(number, Period(ChartSpan::None, 2020, 12, 21)));
    // A purchase number carries the minute after the hour; the day is what counts.
    EXPECT_TRUE(NumberInPeriod("2020122109051", Period(ChartSpan::Day, 2020, 12, 21)));
}

}  // namespace
}  // namespace varnhold
