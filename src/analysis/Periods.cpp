/*
 * Turns a chosen date and span into a Period and tells whether a time or a document number falls
 * in it and which chart bar it fills. Numbers are dated from fixed pieces (year 1–4, month 5–6,
 * day 7–8, hour 9–10) read by NumberPiece. InPeriod compares as many of year, month and day as the
 * span asks, and BarOf calls it first, so a bar is nonzero only for a date inside the period.
 */
#include "analysis/Periods.h"

#include "common/Convert.h"
#include "common/TextHelpers.h"

namespace varnhold {
namespace {

constexpr int kHoursPerDay = 24;
constexpr int kMonthsPerYear = 12;
// Year, month and day of a document number.
constexpr int kDateCharacters = 8;

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The number in `length` characters of a document number from the 1-based place `start`, as
// ToInt reads the piece. Document numbers are digits: those are read in place, anything else
// as a GBK piece.
int NumberPiece(const QString& number, int start, int length) {
    // A piece cut short by the end of the number fails the size test, so "2020" read at place 5
    // goes to ToInt. Example: "20201221090007" at place 5, length 2, gives "12" and 1 × 10 + 2 =
    // 12; the sum made from other characters is thrown away.
    const QStringView piece = QStringView(number).mid(start - 1, length);
    bool digits = piece.size() == length;
    int value = 0;
    for (const QChar c : piece) {
        digits = digits && IsAsciiDigit(c);
        value = value * 10 + (c.unicode() - u'0');
    }
    if (digits) return value;
    return ToInt(start == 1 ? Left(number, length) : Mid(number, start, length));
}

bool HasEightDigitDate(const QString& number) {
    if (number.size() < kDateCharacters) return false;
    for (int i = 0; i < kDateCharacters; ++i) {
        if (!IsAsciiDigit(number[i])) return false;
    }
    return true;
}

bool InPeriod(int year, int month, int day, const Period& period) {
    switch (period.span) {
        case PeriodSpan::None:
            return false;
        case PeriodSpan::Year:
            return year == period.year;
        case PeriodSpan::Month:
            return year == period.year && month == period.month;
        case PeriodSpan::Day:
            return year == period.year && month == period.month && day == period.day;
    }
    // Reached only by a span value outside the four named ones.
    return false;
}

// The 1-based bar of an hour: midnight's hour is the last bar.
int BarOfHour(int hour) { return hour == 0 ? kHoursPerDay : hour; }

// The bar of a date and hour (of a time or of a document number) within the period.
int BarOf(const NumberDate& when, const Period& period) {
    if (!InPeriod(when.year, when.month, when.day, period)) return 0;
    int bar = 0;
    switch (period.span) {
        case PeriodSpan::None:
            return 0;
        case PeriodSpan::Year:
            bar = when.month;
            break;
        case PeriodSpan::Month:
            bar = when.day;
            break;
        case PeriodSpan::Day:
            // Hour 25 from a damaged number, or a negative hour, fills no bar; hour 0 becomes bar
            // 24 below.
            if (when.hour < 0 || when.hour >= kHoursPerDay) return 0;
            bar = BarOfHour(when.hour);
            break;
    }
    // InPeriod does not check the bar's own range: a month span lets day 31 of April through, and
    // a year span lets month 13 through. This bound turns both, and a month or day of 0, into 0.
    return bar >= 1 && bar <= CategoryCount(period) ? bar : 0;
}

}  // namespace

Period PeriodOf(DateTime date, PeriodSpan span) {
    const DateParts parts = SplitDateTime(date);
    // Month and day are kept even for a year span, so Date still gives the chosen day.
    return {span, parts.year, parts.month, parts.day};
}

QString PeriodName(const Period& period) {
    switch (period.span) {
        case PeriodSpan::Year:
            return ToText(period.year) + QStringLiteral("年");
        case PeriodSpan::Month:
            return ToText(period.year) + QStringLiteral("年") + ToText(period.month) +
                   QStringLiteral("月");
        case PeriodSpan::Day:
        case PeriodSpan::None:
            break;
    }
    return DateTimeText(period.Date());
}

bool TimeInPeriod(DateTime time, const Period& period) {
    if (time == EmptyDateTime) return false;
    const DateParts parts = SplitDateTime(time);
    return InPeriod(parts.year, parts.month, parts.day, period);
}

NumberDate DateOfNumber(const QString& number) {
    return {NumberPiece(number, 1, 4), NumberPiece(number, 5, 2), NumberPiece(number, 7, 2),
            NumberPiece(number, 9, 2)};
}

bool NumberInPeriod(const QString& number, const Period& period, NumberDating dating) {
    // Only the eight-digit rule checks the characters; PiecesAsNumbers dates any number by its
    // pieces.
    if (dating == NumberDating::EightDigits && !HasEightDigitDate(number)) return false;
    const NumberDate date = DateOfNumber(number);
    return InPeriod(date.year, date.month, date.day, period);
}

QString NumberPrefixOf(const Period& period) {
    // Zero-padded pieces: year 2024, month 3, day 5 give "2024", "202403" or "20240305"; a period
    // without a span falls through to the day prefix.
    QString prefix = QString::number(period.year).rightJustified(4, u'0');
    if (period.span == PeriodSpan::Year) return prefix;
    prefix += QString::number(period.month).rightJustified(2, u'0');
    if (period.span == PeriodSpan::Month) return prefix;
    return prefix + QString::number(period.day).rightJustified(2, u'0');
}

int CategoryCount(const Period& period) {
    switch (period.span) {
        case PeriodSpan::Year:
            return kMonthsPerYear;
        case PeriodSpan::Month:
            return DaysInMonth(period.year, period.month);
        case PeriodSpan::Day:
            return kHoursPerDay;
        case PeriodSpan::None:
            break;
    }
    return 0;
}

int BucketOfTime(DateTime time, const Period& period) {
    if (time == EmptyDateTime) return 0;
    const DateParts parts = SplitDateTime(time);
    return BarOf({parts.year, parts.month, parts.day, parts.hour}, period);
}

int BucketOfNumber(const QString& number, const Period& period) {
    return BarOf(DateOfNumber(number), period);
}

}  // namespace varnhold
