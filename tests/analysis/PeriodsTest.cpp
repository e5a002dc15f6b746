#include <gtest/gtest.h>

#include "analysis/Periods.h"
#include "common/Convert.h"

namespace varnhold {
namespace {

constexpr PeriodSpan kYear = PeriodSpan::Year;
constexpr PeriodSpan kMonth = PeriodSpan::Month;
constexpr PeriodSpan kDay = PeriodSpan::Day;
constexpr NumberDating kEightDigits = NumberDating::EightDigits;
constexpr NumberDating kPieces = NumberDating::PiecesAsNumbers;

// The period around a calendar date, and which stored times fall within it.
TEST(PeriodsTest, StoredTimesFallWithinThePeriodOfTheCalendarDate) {
    const struct {
        PeriodSpan span;
        const char* stored;
        bool within;
    } cases[] = {
        // The calendar stands on 31 January 2020.
        {kYear, "2020年1月1日", true},
        {kYear, "2020年12月31日23时59分59秒", true},
        {kYear, "2021年1月1日", false},
        {kYear, "2019-12-31 23:59:59", false},
        {kMonth, "2020年1月1日9时5分", true},
        {kMonth, "2020年2月1日", false},
        {kMonth, "2019年1月15日", false},
        {kDay, "2020年1月31日23时59分59秒", true},
        {kDay, "2020年1月30日", false},
        {kDay, "2020/1/31", true},
        // Empty texts and texts that are no date are in no period at all.
        {kYear, "", false},
        {kYear, "昨天", false},
        {kYear, "2020-2-30", false},
        {kMonth, "2020年1月", false},
        // Nothing is in a period without span.
        {PeriodSpan::None, "2020年1月31日", false},
    };
    for (const auto& c : cases) {
        const Period period = PeriodOf(MakeDateTime(2020, 1, 31), c.span);
        EXPECT_EQ(TimeInPeriod(ToDateTime(QString::fromUtf8(c.stored)), period), c.within)
            << c.stored << " in span " << static_cast<int>(c.span);
    }
    // Not even in the year of the empty date-time itself.
    EXPECT_FALSE(TimeInPeriod(EmptyDateTime, PeriodOf(EmptyDateTime, kDay)));
    EXPECT_EQ(PeriodOf(MakeDateTime(2020, 1, 31, 13, 5), kMonth), (Period{kMonth, 2020, 1, 31}));
}

// Document numbers carry their date in their first eight characters. The two rules agree on
// every number the program makes; on others the reports' rule takes nothing but eight digits,
// while the charts' rule reads each piece as a number.
TEST(PeriodsTest, DocumentNumbersDateTheirDocumentsByTheirFirstEightCharacters) {
    const struct {
        PeriodSpan span;
        const char* number;
        bool byEightDigits;
        bool byPieces;
    } cases[] = {
        // The calendar stands on 5 March 2024.
        {kDay, "20240305090001", true, true},  // a sales number
        {kDay, "2024030509051", true, true},   // a purchase number
        {kDay, "20240315090001", false, false},
        {kDay, "20230305090001", false, false},
        {kMonth, "20240315090001", true, true},
        {kMonth, "20240405090001", false, false},
        {kYear, "20241231230001", true, true},
        {kYear, "20250105090001", false, false},
        {kDay, "20240305", true, true},
        // Without the month and day at their places a number is in no period of the reports;
        // the charts read what stands there, 0 where nothing does.
        {kMonth, "2024030", false, true},
        {kMonth, "202403", false, true},
        {kYear, "2024", false, true},
        {kDay, "2024-3-5090001", false, false},
        {kDay, "2024 3 5090001", false, true},
        {kMonth, "2024+3050900", false, true},
        {kDay, "", false, false},
    };
    for (const auto& c : cases) {
        const Period period = PeriodOf(MakeDateTime(2024, 3, 5), c.span);
        const QString number = QString::fromUtf8(c.number);
        EXPECT_EQ(NumberInPeriod(number, period, kEightDigits), c.byEightDigits)
            << c.number << " in span " << static_cast<int>(c.span);
        EXPECT_EQ(NumberInPeriod(number, period, kPieces), c.byPieces)
            << c.number << " in span " << static_cast<int>(c.span);
    }
    // Full-width digits are no digits of the reports.
    EXPECT_FALSE(NumberInPeriod(QStringLiteral("２０２４０３０５０９"),
                                PeriodOf(MakeDateTime(2024, 3, 5), kDay), kEightDigits));
}

TEST(PeriodsTest, ANumberIsInThePeriodOfTheDateItCarries) {
    const QString number = "20201221090003";
    for (const NumberDating dating : {kEightDigits, kPieces}) {
        SCOPED_TRACE(static_cast<int>(dating));
        EXPECT_TRUE(NumberInPeriod(number, Period{kYear, 2020, 1, 1}, dating));
        EXPECT_TRUE(NumberInPeriod(number, Period{kMonth, 2020, 12, 1}, dating));
        EXPECT_TRUE(NumberInPeriod(number, Period{kDay, 2020, 12, 21}, dating));
        EXPECT_FALSE(NumberInPeriod(number, Period{kDay, 2020, 12, 22}, dating));
        EXPECT_FALSE(NumberInPeriod(number, Period{kMonth, 2020, 11, 21}, dating));
        EXPECT_FALSE(NumberInPeriod(number, Period{kYear, 2021, 12, 21}, dating));
        EXPECT_FALSE(NumberInPeriod(number, Period{PeriodSpan::None, 2020, 12, 21}, dating));
        // A purchase number carries the minute after the hour; the day is what counts.
        EXPECT_TRUE(NumberInPeriod("2020122109051", Period{kDay, 2020, 12, 21}, dating));
    }
}

TEST(PeriodsTest, EveryNumberOfAPeriodBeginsWithItsPrefix) {
    const DateTime date = MakeDateTime(2024, 3, 5);
    EXPECT_EQ(NumberPrefixOf(PeriodOf(date, kYear)), "2024");
    EXPECT_EQ(NumberPrefixOf(PeriodOf(date, kMonth)), "202403");
    EXPECT_EQ(NumberPrefixOf(PeriodOf(date, kDay)), "20240305");
    EXPECT_EQ(NumberPrefixOf(PeriodOf(MakeDateTime(2024, 11, 25), kDay)), "20241125");
}

// ---- the bars of a chart ----

TEST(PeriodsTest, BarsPerSeriesFollowTheCalendar) {
    EXPECT_EQ(CategoryCount(Period{kYear, 2020, 5, 1}), 12);
    EXPECT_EQ(CategoryCount(Period{kMonth, 2020, 2, 10}), 29);
    EXPECT_EQ(CategoryCount(Period{kMonth, 2021, 2, 10}), 28);
    EXPECT_EQ(CategoryCount(Period{kMonth, 2020, 12, 10}), 31);
    EXPECT_EQ(CategoryCount(Period{kDay, 2020, 12, 21}), 24);
}

// The bar of a sale, found from its time of entry or from the date and hour in its number.
TEST(PeriodsTest, ASaleFallsIntoTheBarOfItsMonthDayOrHour) {
    struct Case {
        const char* what;
        Period period;
        QString time;
        QString number;
        int bar;
    };
    const Period year2020{kYear, 2020, 7, 1};
    const Period february2020{kMonth, 2020, 2, 3};
    const Period day{kDay, 2020, 12, 21};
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
        EXPECT_EQ(BucketOfTime(ToDateTime(c.time), c.period), c.bar);
        EXPECT_EQ(BucketOfNumber(c.number, c.period), c.bar);
    }
}

// Numbers that are too short or carry impossible months or hours name no bar.
TEST(PeriodsTest, ANumberWithoutAPlaceInThePeriodNamesNoBar) {
    const Period year2020{kYear, 2020, 1, 1};
    EXPECT_EQ(BucketOfNumber("2020", year2020), 0);
    EXPECT_EQ(BucketOfNumber("20201301000001", year2020), 0);
    EXPECT_EQ(BucketOfNumber("20201221240001", Period{kDay, 2020, 12, 21}), 0);
    EXPECT_EQ(BucketOfNumber("2020120000001", year2020), 12);
    EXPECT_EQ(BucketOfNumber("2020031509", Period{PeriodSpan::None, 2020, 3, 15}), 0);
}

}  // namespace
}  // namespace varnhold
