#pragma once

#include <QString>

#include "common/DateTime.h"

namespace varnhold {

// The span of a chart around the date chosen in its calendar.
enum class ChartSpan {
    None,   // no span button chosen: the collectors find nothing
    Year,   // the year of the date, by month
    Month,  // the month of the date, by day
    Day,    // the day of the date, by hour
};

// A chart's period: the span around a date (its time of day does not count).
struct ChartPeriod {
    DateTime date = 0;
    ChartSpan span = ChartSpan::None;
};

// The date and hour a document number carries in its fixed places: the first four characters
// are the year, then two each for month, day and hour (each read as a number, 0 when missing).
struct NumberDate {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
};
NumberDate DateOfNumber(const QString& number);

// Bars per series of a bar chart: 12 months, the days of the month, or 24 hours (none without
// a span).
int CategoryCount(const ChartPeriod& period);

// The 1-based bar of a time within the period, 0 when the time lies outside it or is no date
// at all. By hour, the hour after midnight is bar 24.
int BucketOfTime(DateTime t, const ChartPeriod& period);
// The same for the date and hour carried in a document number; 0 also when the number's
// month, day or hour names no bar.
int BucketOfNumber(const QString& number, const ChartPeriod& period);

// Whether a time, or the date carried in a document number, lies within the period's year,
// month or day.
bool TimeInPeriod(DateTime t, const ChartPeriod& period);
bool NumberInPeriod(const QString& number, const ChartPeriod& period);

}  // namespace varnhold
