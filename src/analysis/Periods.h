#pragma once

#include <QString>

#include "common/DateTime.h"

namespace varnhold {

// How much of the calendar a period covers around the date the user chose.
enum class PeriodSpan { Year, Month, Day };

// The year, month or day of a chosen date. The documents of a period are kept in the yearly
// tables of its year.
struct Period {
    PeriodSpan span = PeriodSpan::Day;
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const Period&) const = default;
};

// The period of `span` that holds the date.
Period PeriodOf(DateTime date, PeriodSpan span);

// Whether a date-time falls within the period. The empty date-time (a stored time that is
// empty or no date at all) falls within none.
bool TimeInPeriod(DateTime time, const Period& period);

// The date a document number carries in its first eight characters: year, month and day, each
// with all its digits (20240305… is 5 March 2024). Nothing when they are not eight digits.
struct NumberDate {
    int year = 0;
    int month = 0;
    int day = 0;
};
bool ReadNumberDate(const QString& number, NumberDate* date);

// Whether a document's number dates it within the period; a number that carries no date
// (shorter than eight characters, or not digits there) belongs to no period.
bool NumberInPeriod(const QString& number, const Period& period);

// The beginning of every number dated within the period ("2024", "202403", "20240305"): a
// number without it is surely outside, so a lookup may look only at numbers that hold it.
QString NumberPrefixOf(const Period& period);

}  // namespace varnhold
