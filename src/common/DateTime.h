#pragma once

#include <functional>

namespace varnhold {

// A date-time is a real counting days since 1899-12-30 00:00; the fraction is the time of day.
using DateTime = double;

// The empty date-time: 100-01-01 00:00.
inline constexpr DateTime EmptyDateTime = -657434.0;

struct DateParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const DateParts&) const = default;
};

// Builds the date-time of calendar parts without checking them (months and days roll over).
DateTime MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// Calendar parts of a date-time, the time rounded to the nearest second.
DateParts SplitDateTime(DateTime t);

int Year(DateTime t);
int Month(DateTime t);
int Day(DateTime t);
int Hour(DateTime t);
int Minute(DateTime t);
int Second(DateTime t);
DateTime DateOnly(DateTime t);

// 28 to 31 by the Gregorian calendar; 0 for a year outside 100-9999 or a month outside 1-12.
int DaysInMonth(int year, int month);

// t1 minus t2 in a unit: 1 years, 2 quarters, 3 months, 4 weeks, 5 days, 6 hours, 7 minutes,
// 8 seconds; units outside 1-8 are clamped.
double TimeDifference(DateTime t1, DateTime t2, int unit);

// The program's one clock. Tests replace it with SetClock and restore it with ResetClock.
DateTime Now();
void SetClock(std::function<DateTime()> clock);
void ResetClock();

}  // namespace varnhold
