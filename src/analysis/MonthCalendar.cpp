#include "analysis/MonthCalendar.h"

#include <QCalendarWidget>

#include "widgets/WorkPage.h"

namespace varnhold {

QCalendarWidget* AddMonthCalendar(QWidget* parent, const char* name, QRect place) {
    auto* calendar = AddControl<QCalendarWidget>(parent, name, place);
    // Names of months and days follow the shop's language, not the machine's.
    calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    // Seven day columns fit the narrow panel of the page in a smaller type.
    QFont font = calendar->font();
    font.setPixelSize(11);
    calendar->setFont(font);
    const DateParts today = SplitDateTime(Now());
    calendar->setSelectedDate(QDate(today.year, today.month, today.day));
    return calendar;
}

DateTime SelectedDate(const QCalendarWidget& calendar) {
    const QDate date = calendar.selectedDate();
    return MakeDateTime(date.year(), date.month(), date.day());
}

}  // namespace varnhold
