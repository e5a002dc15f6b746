/*
 * Places a time, or the date and hour written at the front of a document number, into the bars of
 * a year, month or day chart. DateOfNumber cuts the number into year, month, day and hour, and
 * BucketOfTime splits a DateTime into the same parts. Both then go through BucketOfParts, which
 * matches the parts against the period's date and range-checks the bar against CategoryCount.
 * NumberInPeriod compares only year, month and day and makes no bar check.
 */
#include "analysis/ChartSpans.h"

#include "common/Convert.h"
#include "common/TextHelpers.h"

namespace varnhold {
namespace {

constexpr int kHoursPerDay = 24;
constexpr int kMonthsPerYear = 12;

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The number in `length` characters of a number from the 1-based place `start`, as ToInt reads
// the piece. Document numbers are digits: those are read in place, anything else as a GBK piece.
int NumberPiece(const QString& number, int start, int length) {
    // QStringView::mid clips to the string, so a number that is too short gives a shorter piece
    // and fails the size test below; for example, "202403" at start 7 gives an empty piece.
    const QStringView piece = QStringView(number).mid(start - 1, length);
    bool digits = piece.size() == length;
    int value = 0;
    for (const QChar c : piece) {
        // `value` is also built from non-digit characters, but it is returned only when every
        // character was a digit; for example, "2024031509" at start 9 with length 2 gives "09",
        // which is 9.
        digits = digits && IsAsciiDigit(c);
        value = value * 10 + (c.unicode() - u'0');
    }
    if (digits) return value;
    // Any piece with a non-digit, or cut short, is left to ToInt; the first piece is taken with
    // Left and the others with Mid at the same 1-based start.
    return ToInt(start == 1 ? Left(number, length) : Mid(number, start, length));
}

// The 1-based bar of an hour: midnight's hour is the last bar.
int BarOfHour(int hour) { return hour == 0 ? kHoursPerDay : hour; }

int BucketOfParts(const NumberDate& when, const ChartPeriod& period) {
    const int year = Year(period.date);
    const int month = Month(period.date);
    int bar = 0;
    switch (period.span) {
        case ChartSpan::None:
            return 0;
        case ChartSpan::Year:
            if (when.year != year) return 0;
            bar = when.month;
            break;
        case ChartSpan::Month:
            if (when.year != year || when.month != month) return 0;
            bar = when.day;
            break;
        case ChartSpan::Day:
            if (when.year != year || when.month != month || when.day != Day(period.date)) return 0;
            // Hours outside 0 to 23 are refused before BarOfHour, so hour 24 cannot pose as bar
            // 24; hour 0 becomes bar 24 and hour 1 becomes bar 1.
            if (when.hour < 0 || when.hour >= kHoursPerDay) return 0;
            bar = BarOfHour(when.hour);
            break;
    }
    // This catches month 13 in a Year span, day 30 in a February Month span (CategoryCount 28 or
    // 29) and a day or month of 0 read from an unreadable piece.
    return bar >= 1 && bar <= CategoryCount(period) ? bar : 0;
}

}  // namespace

NumberDate DateOfNumber(const QString& number) {
    return {NumberPiece(number, 1, 4), NumberPiece(number, 5, 2), NumberPiece(number, 7, 2),
            NumberPiece(number, 9, 2)};
}

int CategoryCount(const ChartPeriod& period) {
    switch (period.span) {
        case ChartSpan::Year:
            return kMonthsPerYear;
        case ChartSpan::Month:
            return DaysInMonth(Year(period.date), Month(period.date));
        case ChartSpan::Day:
            return kHoursPerDay;
        case ChartSpan::None:
            break;
    }
    return 0;
}

int BucketOfTime(DateTime t, const ChartPeriod& period) {
    if (t == EmptyDateTime) return 0;
    const DateParts parts = SplitDateTime(t);
    return BucketOfParts({parts.year, parts.month, parts.day, parts.hour}, period);
}

int BucketOfNumber(const QString& number, const ChartPeriod& period) {
    return BucketOfParts(DateOfNumber(number), period);
}

// A time is inside exactly when it falls on some bar, so a time whose parts name no bar counts as
// outside.
bool TimeInPeriod(DateTime t, const ChartPeriod& period) { return BucketOfTime(t, period) != 0; }

bool NumberInPeriod(const QString& number, const ChartPeriod& period) {
    const NumberDate when = DateOfNumber(number);
    const int year = Year(period.date);
    // Unlike BucketOfNumber, this makes no range check on the bar: a number carrying month 13 is
    // still in its Year period, and a number with hour 99 is still in its Day period.
    switch (period.span) {
        case ChartSpan::None:
            return false;
        case ChartSpan::Year:
            return when.year == year;
        case ChartSpan::Month:
            return when.year == year && when.month == Month(period.date);
        case ChartSpan::Day:
            return when.year == year && when.month == Month(period.date) &&
                   when.day == Day(period.date);
    }
    return false;
}

}  // namespace varnhold
