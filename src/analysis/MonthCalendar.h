#pragma once

#include <QRect>

#include "common/DateTime.h"

class QCalendarWidget;
class QWidget;

namespace varnhold {

// A month calendar of the analysis pages: Chinese names of months and days, no week numbers,
// and today's date (by the program's clock) selected.
QCalendarWidget* AddMonthCalendar(QWidget* parent, const char* name, QRect place);

// The selected date at 00:00.
DateTime SelectedDate(const QCalendarWidget& calendar);

}  // namespace varnhold
