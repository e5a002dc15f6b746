#include <gtest/gtest.h>

#include "common/Convert.h"

using namespace varnhold;

TEST(ToDateTime, ReadsValidDatesAndTimes) {
    const struct {
        const char* text;
        DateParts parts;
    } cases[] = {
        {"2020年12月21日9时5分", {2020, 12, 21, 9, 5, 0}},
        {"2020年12月21日9时5分7秒", {2020, 12, 21, 9, 5, 7}},
        {"2020年12月21日", {2020, 12, 21, 0, 0, 0}},
        {"2020-12-21", {2020, 12, 21, 0, 0, 0}},
        {"2020-12-21 ", {2020, 12, 21, 0, 0, 0}},
        {"2020/12/21 23:59:59", {2020, 12, 21, 23, 59, 59}},
        {"2020.1.2.3.4.5秒", {2020, 1, 2, 3, 4, 5}},
        {"2020:1:2日8时", {2020, 1, 2, 8, 0, 0}},
        {"2020-12-21 9:", {2020, 12, 21, 9, 0, 0}},
        {"２０２０－１２－２１　０９：０５", {2020, 12, 21, 9, 5, 0}},
        {"2020-2-29", {2020, 2, 29, 0, 0, 0}},
        {"1850-6-15 6:00", {1850, 6, 15, 6, 0, 0}},
        {"9999-12-31 23:59:59", {9999, 12, 31, 23, 59, 59}},
    };
    for (const auto& c : cases) {
        const DateParts& p = c.parts;
        EXPECT_EQ(ToDateTime(c.text),
                  MakeDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second))
            << c.text;
    }
}

TEST(ToDateTime, GivesTheEmptyDateTimeForInvalidTexts) {
    const char* cases[] = {
        "",                       // empty
        "2020-2-30",              // no such day
        "2021-2-29",              // not a leap year
        "2020-13-1",              // no such month
        "2020-0-1",               // month 0
        "2020年12月",             // the missing day counts as 0
        "2020",                   // month and day missing
        "2020-12-21 24:00",       // no such hour
        "2020-12-21 9:60",        // no such minute
        "2020-12-21 9:05:60",     // no such second
        "20-12-21",               // before the year 100
        "abc",                    // no digits at all
        "20201-1-1",              // five-digit year
        "2020-001-1",             // three-digit month
        "2020-12-21x",            // text after the day
        "2020年12月21日 9时",     // a blank after 日 leaves the hour without digits
        "2020-12-21 9:05:07:08",  // a separator after the second
        "2020-12-21 9:05:07秒x",  // text after 秒
        "2020-12-21 9时5秒",      // 秒 in the place of the minute
    };
    for (const char* text : cases) {
        EXPECT_EQ(ToDateTime(text), EmptyDateTime) << text;
    }
}

TEST(DateTimeText, WritesOnlyTheTimePartsThatAreNeeded) {
    const struct {
        DateTime t;
        const char* text;
    } cases[] = {
        {MakeDateTime(2020, 12, 21), "2020年12月21日"},
        {MakeDateTime(2020, 12, 21, 9, 5), "2020年12月21日9时5分"},
        {MakeDateTime(2020, 12, 21, 9), "2020年12月21日9时"},
        {MakeDateTime(2020, 12, 21, 0, 5), "2020年12月21日0时5分"},
        {MakeDateTime(2020, 12, 21, 0, 0, 7), "2020年12月21日0时0分7秒"},
        {MakeDateTime(1850, 6, 15, 6), "1850年6月15日6时"},
        {EmptyDateTime, "100年1月1日"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateTimeText(c.t), c.text) << c.text;
        EXPECT_EQ(ToDateTime(DateTimeText(c.t)), c.t) << c.text;
    }
}

TEST(ToDate, ReadsTheFormsADayIsTypedIn) {
    const struct {
        const char* text;
        DateTime day;
    } cases[] = {
        {"2024-03-05", MakeDateTime(2024, 3, 5)},
        {"2024/3/5", MakeDateTime(2024, 3, 5)},
        {"20240305", MakeDateTime(2024, 3, 5)},
        {"2024年3月5日", MakeDateTime(2024, 3, 5)},
        {" 2024-3-5 ", MakeDateTime(2024, 3, 5)},
        {"２０２４０２２９", MakeDateTime(2024, 2, 29)},
        {"２０２４年１２月３１日", MakeDateTime(2024, 12, 31)},
        {"", EmptyDateTime},
        {"20230229", EmptyDateTime},         // not a leap year
        {"20241301", EmptyDateTime},         // no month 13
        {"20240300", EmptyDateTime},         // no day 0
        {"2024030", EmptyDateTime},          // seven digits
        {"202403051", EmptyDateTime},        // nine digits
        {"2024-03", EmptyDateTime},          // no day
        {"2024-03-05 9:30", EmptyDateTime},  // a time of day is not a day
        {"2024年3月", EmptyDateTime},
        {"去年春天", EmptyDateTime},
    };
    for (const auto& c : cases) EXPECT_EQ(ToDate(QString::fromUtf8(c.text)), c.day) << c.text;
}
