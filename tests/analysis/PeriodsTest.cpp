#include <gtest/gtest.h>

#include "analysis/Periods.h"
#include "common/Convert.h"

namespace varnhold {
namespace {

constexpr PeriodSpan kYear = PeriodSpan::Year;
constexpr PeriodSpan kMonth = PeriodSpan::Month;
constexpr PeriodSpan kDay = PeriodSpan::Day;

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

// Document numbers carry their date in their first eight characters.
TEST(PeriodsTest, DocumentNumbersDateTheirDocumentsByTheirFirstEightCharacters) {
    const struct {
        PeriodSpan span;
        const char* number;
        bool within;
    } cases[] = {
        // The calendar stands on 5 March 2024.
        {kDay, "20240305090001", true},  // a sales number
        {kDay, "2024030509051", true},   // a purchase number
        {kDay, "20240315090001", false},
        {kDay, "20230305090001", false},
        {kMonth, "20240315090001", true},
        {kMonth, "20240405090001", false},
        {kYear, "20241231230001", true},
        {kYear, "20250105090001", false},
        {kDay, "20240305", true},
        // Without the month and day at their places a number is in no period.
        {kMonth, "2024030", false},
        {kMonth, "202403", false},
        {kYear, "2024", false},
        {kDay, "2024-3-5090001", false},
        {kDay, "2024 3 5090001", false},
        {kMonth, "2024+3050900", false},
        {kDay, "２０２４０３０５０９", false},
        {kDay, "", false},
    };
    for (const auto& c : cases) {
        const Period period = PeriodOf(MakeDateTime(2024, 3, 5), c.span);
        EXPECT_EQ(NumberInPeriod(QString::fromUtf8(c.number), period), c.within)
            << c.number << " in span " << static_cast<int>(c.span);
    }
}

TEST(PeriodsTest, EveryNumberOfAPeriodBeginsWithItsPrefix) {
    const DateTime date = MakeDateTime(2024, 3, 5);
    EXPECT_EQ(NumberPrefixOf(PeriodOf(date, kYear)), "2024");
    EXPECT_EQ(NumberPrefixOf(PeriodOf(date, kMonth)), "202403");
    EXPECT_EQ(NumberPrefixOf(PeriodOf(date, kDay)), "20240305");
    EXPECT_EQ(NumberPrefixOf(PeriodOf(MakeDateTime(2024, 11, 25), kDay)), "20241125");
}

}  // namespace
}  // namespace varnhold
