#include "widgets/MonthCalendar.h"

#include <QCalendarWidget>
#include <QDate>
#include <QLocale>

#include "common/DateTime.h"
#include "widgets/WorkPage.h"

namespace varnhold {

QCalendarWidget* AddMonthCalendar(QWidget* parent, const char* name, QRect place) {
    auto* calendar = AddControl<QCalendarWidget>(parent, name, place);
    // Names of months and days follow the shop's language, not the machine's.
    calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    // Seven columns of two-digit days within a side panel.
    QFont font = calendar->font();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    calendar->setFont(font);
    const DateParts today = SplitDateTime(Now());
    calendar->setSelectedDate(QDate(today.year, today.month, today.day));
    return calendar;
}

}  // namespace varnhold
