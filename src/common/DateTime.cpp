/*
 * Converts between calendar parts and DateTime values, which count days from 1899-12-30 with the
 * time of day as a fraction. The conversion goes through a day count from 1970-01-01 that is
 * shifted by kEpochDays. MakeDateTime and SplitDateTime undo each other to the second, and the
 * field getters, DateOnly and TimeDifference all go through SplitDateTime. Now reads a replaceable
 * clock held in one function-local static, which SetClock and ResetClock overwrite; while that
 * clock is empty, the system's local time is used.
 */
#include "common/DateTime.h"

#include <QDateTime>
#include <cmath>

namespace varnhold {
namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, long long m, long long d) {
    // Years are counted from March so that the leap day falls at the end of a year, which makes
    // January and February belong to the previous year here.
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil: turns z days from 1970-01-01 back into year, month and day, negative z
// included.
void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

// The DateTime epoch as a day count from 1970-01-01. Subtracting it turns a 1970-based count into
// a DateTime day number, and adding it goes back.
const long long kEpochDays = DaysFromCivil(1899, 12, 30);

std::function<DateTime()>& ClockSource() {
    // Built on first use; Now, SetClock and ResetClock all share this one object.
    static std::function<DateTime()> clock;
    return clock;
}

DateTime SystemNow() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return MakeDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                        time.second());
}

}  // namespace

DateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second) {
    // Normalise the month so that month 13 is January of the next year.
    long long y = year + (month - 1) / 12;
    // C++ division truncates toward zero, so month 0 gives y = year and m = 0 here; the branch
    // below turns that into December of year - 1.
    long long m = (month - 1) % 12 + 1;
    if (m < 1) {
        m += 12;
        y -= 1;
    }
    // The day is an offset from the first of the month, so day 0 is the previous month's last day
    // and day 32 rolls into the next month.
    const long long days = DaysFromCivil(y, m, 1) + (day - 1) - kEpochDays;
    const double seconds = hour * 3600.0 + minute * 60.0 + second;
    // Dates before 1899-12-30 keep the day as the integer part and add the time as a
    // positive fraction away from zero, as OLE date-times do.
    if (days < 0 && seconds != 0) {
        // Example: 1899-12-29 06:00 has days -1 and 21600 seconds, giving -1.25 rather than -0.75.
        return static_cast<double>(days) - seconds / 86400.0;
    }
    return static_cast<double>(days) + seconds / 86400.0;
}

DateParts SplitDateTime(DateTime t) {
    double whole = std::trunc(t);
    // The fraction is read as a magnitude, matching how MakeDateTime stores negative days: -1.25
    // gives whole -1 and 21600 seconds, which is 06:00 on 1899-12-29.
    long long secs = std::llround(std::fabs(t - whole) * 86400.0);
    long long days = static_cast<long long>(whole);
    // Rounding can reach a full day, as 0.9999999 does (86400 seconds); the day then carries away
    // from zero, following the sign of t.
    if (secs >= 86400) {
        secs -= 86400;
        days += t < 0 ? -1 : 1;
    }
    DateParts p;
    CivilFromDays(days + kEpochDays, p.year, p.month, p.day);
    p.hour = static_cast<int>(secs / 3600);
    p.minute = static_cast<int>(secs / 60 % 60);
    p.second = static_cast<int>(secs % 60);
    return p;
}

int Year(DateTime t) { return SplitDateTime(t).year; }
int Month(DateTime t) { return SplitDateTime(t).month; }
int Day(DateTime t) { return SplitDateTime(t).day; }
int Hour(DateTime t) { return SplitDateTime(t).hour; }
int Minute(DateTime t) { return SplitDateTime(t).minute; }
int Second(DateTime t) { return SplitDateTime(t).second; }

// A round trip through the parts with the time left at its defaults drops the time of day.
DateTime DateOnly(DateTime t) {
    const DateParts p = SplitDateTime(t);
    return MakeDateTime(p.year, p.month, p.day);
}

int DaysInMonth(int year, int month) {
    if (year < 100 || year > 9999 || month < 1 || month > 12) {
        return 0;
    }
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

double TimeDifference(DateTime t1, DateTime t2, int unit) {
    // A unit of 0 counts as 1 (years) and a unit of 9 counts as 8 (seconds).
    unit = unit < 1 ? 1 : (unit > 8 ? 8 : unit);
    const DateParts a = SplitDateTime(t1);
    const DateParts b = SplitDateTime(t2);
    switch (unit) {
        case 1:
            // Units 1 to 3 compare calendar fields only, so t1 at 2024-01-01 against t2 at
            // 2023-12-31 gives 1 year and 1 month.
            return a.year - b.year;
        case 2:
            // Each date becomes a running quarter index, year × 4 plus 0 to 3.
            return (a.year * 4 + (a.month - 1) / 3) - (b.year * 4 + (b.month - 1) / 3);
        case 3:
            return (a.year * 12 + a.month) - (b.year * 12 + b.month);
        case 4:
            // Weeks truncate toward zero: 13 days give 1 and -13 days give -1.
            return std::trunc((t1 - t2) / 7.0);
        case 5:
            return t1 - t2;
        default: {
            static const double kPerDay[] = {24.0, 1440.0, 86400.0};
            const double d = t1 - t2;
            if (d == 0) {
                return 0;
            }
            // kPerDay is indexed by unit - 6 (hours, minutes, seconds). The small positive amount
            // added before truncating lets a product that lies just below a whole count reach it.
            return std::trunc(d * kPerDay[unit - 6] + 0.000005787037037037);
        }
    }
}

DateTime Now() {
    const auto& clock = ClockSource();
    // An installed clock wins; an empty one falls back to SystemNow.
    return clock ? clock() : SystemNow();
}

void SetClock(std::function<DateTime()> clock) { ClockSource() = std::move(clock); }

// With the function emptied, Now uses the system time again.
void ResetClock() { ClockSource() = nullptr; }

}  // namespace varnhold
