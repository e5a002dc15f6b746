/*
 * Provides the side-panel pieces the chart pages share: a compact calendar opened on today's date,
 * a way to group radio buttons, and reading a calendar's date back as a DateTime.
 */
#include "analysis/ChartControls.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QRadioButton>

#include "widgets/WorkPage.h"

namespace varnhold {

QCalendarWidget* AddChartCalendar(QWidget* parent, const char* name, QRect place) {
    auto* calendar = AddControl<QCalendarWidget>(parent, name, place);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    // A Chinese locale, weeks starting on Monday, and single-letter day names.
    calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    calendar->setFirstDayOfWeek(Qt::Monday);
    // Seven columns of two-digit days within a side panel.
    QFont font = calendar->font();
    // The font is shrunk to 90 % of its size.
    font.setPointSizeF(font.pointSizeF() * 0.9);
    calendar->setFont(font);
    const DateTime today = Now();
    calendar->setSelectedDate(QDate(Year(today), Month(today), Day(today)));
    return calendar;
}

void MakeOneChoice(std::initializer_list<QRadioButton*> buttons) {
    // The group takes the first button's parent as its parent, so it lives as long as the panel.
    auto* group = new QButtonGroup((*buttons.begin())->parent());
    for (QRadioButton* button : buttons) group->addButton(button);
}

DateTime ChosenDate(const QCalendarWidget* calendar) {
    const QDate date = calendar->selectedDate();
    return MakeDateTime(date.year(), date.month(), date.day());
}

}  // namespace varnhold
