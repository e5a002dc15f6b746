#pragma once

#include <QRect>

class QCalendarWidget;
class QWidget;

namespace varnhold {

// The month calendar of the side panels: Chinese names of months and days, weeks from Monday,
// no week numbers, and a font small enough that all seven day columns fit a panel 180 pixels
// wide. It opens on today's date.
QCalendarWidget* AddMonthCalendar(QWidget* parent, const char* name, QRect place);

}  // namespace varnhold
