#pragma once

#include <QString>

#include "common/DateTime.h"

namespace varnhold {

// How much of the calendar a period covers around the date the user chose. None: no span was
// chosen, and nothing falls within the period.
enum class PeriodSpan { None, Year, Month, Day };

// The year, month or day of a chosen date. The documents of a period are kept in the yearly
// tables of its year.
struct Period {
    PeriodSpan span = PeriodSpan::Day;
    int year = 0;
    int month = 0;
    int day = 0;
    // The chosen date at 00:00.
    DateTime Date() const { return MakeDateTime(year, month, day); }
    bool operator==(const Period&) const = default;
};

// The period of `span` that holds the date (its time of day does not count).
Period PeriodOf(DateTime date, PeriodSpan span);

// The period as a title names it: "2020年", "2020年2月", or the day "2020年12月21日" (also for a
// period without span).
QString PeriodName(const Period& period);

// Whether a date-time falls within the period. The empty date-time (a stored time that is
// empty or no date at all) falls within none.
bool TimeInPeriod(DateTime time, const Period& period);

// The date and hour a document number carries at its fixed places: characters 1–4 are the
// year, then two each for the month, the day and the hour (20201221090007 was numbered at 9
// o'clock on 21 December 2020). Each piece is read as a number the way ToInt reads a text, 0
// when it is missing.
struct NumberDate {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
};
NumberDate DateOfNumber(const QString& number);

// The two rules by which a document is dated by its number. They agree on every number the
// program makes and part on damaged or foreign ones.
enum class NumberDating {
    // The reports: a number carries a date only when its first eight characters are all
    // digits; one that is shorter, or has anything else there, belongs to no period.
    EightDigits,
    // The charts: each piece of the date is read as a number, 0 when missing, whatever the
    // characters around it.
    PiecesAsNumbers,
};

// Whether the date a document's number carries, read by the rule, lies within the period.
bool NumberInPeriod(const QString& number, const Period& period, NumberDating dating);

// The beginning of every number that the eight-digit rule dates within the period ("2024",
// "202403", "20240305"): a number without it is surely outside, so a lookup may look only at
// numbers that hold it.
QString NumberPrefixOf(const Period& period);

// ---- the bars of a chart of the period ----

// Bars per series: 12 months of the year, the days of the month, or 24 hours of the day (none
// without a span).
int CategoryCount(const Period& period);

// The 1-based bar of a time within the period, 0 when the time lies outside it or is no date
// at all. By hour, the hour after midnight is bar 24.
int BucketOfTime(DateTime time, const Period& period);
// The same for the date and hour a document number carries, its pieces read as numbers; 0 also
// when the number's month, day or hour names no bar.
int BucketOfNumber(const QString& number, const Period& period);

}  // namespace varnhold
