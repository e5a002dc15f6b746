#include "analysis/Periods.h"

namespace varnhold {
namespace {

// The value of `count` ASCII digits from position `start`, or -1 when any of them is none.
int DigitsAt(const QString& text, int start, int count) {
    if (text.size() < start + count) return -1;
    int value = 0;
    for (int i = start; i < start + count; ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

bool InPeriod(int year, int month, int day, const Period& period) {
    switch (period.span) {
        case PeriodSpan::Year:
            return year == period.year;
        case PeriodSpan::Month:
            return year == period.year && month == period.month;
        case PeriodSpan::Day:
            return year == period.year && month == period.month && day == period.day;
    }
    return false;
}

}  // namespace

Period PeriodOf(DateTime date, PeriodSpan span) {
    const DateParts parts = SplitDateTime(date);
    return {span, parts.year, parts.month, parts.day};
}

bool TimeInPeriod(DateTime time, const Period& period) {
    if (time == EmptyDateTime) return false;
    const DateParts parts = SplitDateTime(time);
    return InPeriod(parts.year, parts.month, parts.day, period);
}

bool ReadNumberDate(const QString& number, NumberDate* date) {
    const int year = DigitsAt(number, 0, 4);
    const int month = DigitsAt(number, 4, 2);
    const int day = DigitsAt(number, 6, 2);
    if (year < 0 || month < 0 || day < 0) return false;
    *date = {year, month, day};
    return true;
}

bool NumberInPeriod(const QString& number, const Period& period) {
    NumberDate date;
    return ReadNumberDate(number, &date) && InPeriod(date.year, date.month, date.day, period);
}

QString NumberPrefixOf(const Period& period) {
    QString prefix = QString::number(period.year).rightJustified(4, u'0');
    if (period.span == PeriodSpan::Year) return prefix;
    prefix += QString::number(period.month).rightJustified(2, u'0');
    if (period.span == PeriodSpan::Month) return prefix;
    return prefix + QString::number(period.day).rightJustified(2, u'0');
}

}  // namespace varnhold
