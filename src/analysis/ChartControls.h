#pragma once

#include <QRect>
#include <initializer_list>

#include "common/DateTime.h"

class QCalendarWidget;
class QRadioButton;
class QWidget;

namespace varnhold {

// What the two chart pages share in their panels.

// A month calendar narrow enough for a page's side panel, opened on today's date.
QCalendarWidget* AddChartCalendar(QWidget* parent, const char* name, QRect place);
// Makes the buttons one group of which exactly one stays chosen once one is. (Buttons that
// merely share a parent would also exclude the buttons of panels nested inside it.)
void MakeOneChoice(std::initializer_list<QRadioButton*> buttons);
// The date chosen in a calendar, at 00:00.
DateTime ChosenDate(const QCalendarWidget* calendar);

}  // namespace varnhold
