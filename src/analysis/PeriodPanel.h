#pragma once

#include <QPoint>
#include <initializer_list>

#include "analysis/Periods.h"

class QCalendarWidget;
class QFrame;
class QRadioButton;
class QWidget;

namespace varnhold {

// The panel with which an analysis page fixes its period: a month calendar and, under the
// caption "时间跨度：", the span buttons 年, 月 and 日.
struct PeriodPanel {
    QFrame* frame = nullptr;
    QCalendarWidget* calendar = nullptr;
    QRadioButton* year = nullptr;
    QRadioButton* month = nullptr;
    QRadioButton* day = nullptr;

    // The date chosen in the calendar, at 00:00.
    DateTime ChosenDate() const;
    // The span of the first chosen button in the order 年, 月, 日; `otherwise` when none is.
    PeriodSpan ChosenSpan(PeriodSpan otherwise) const;
    // The period of the chosen date and span.
    Period ChosenPeriod(PeriodSpan otherwise) const;
};

// The design names of a panel's controls, from the panel itself to the day button.
struct PeriodPanelNames {
    const char* frame;
    const char* calendar;
    const char* caption;
    const char* year;
    const char* month;
    const char* day;
};

// Height of a period panel; what a page places below it starts lower.
constexpr int kPeriodPanelHeight = 236;

// Adds a period panel to `parent` with its top left corner at `place`, the panel's width. The
// calendar names months and days in Chinese and opens on today (by the program's clock); no
// span button is chosen yet, and the span buttons are one choice of their own.
PeriodPanel AddPeriodPanel(QWidget* parent, const PeriodPanelNames& names, QPoint place);

// Makes the buttons one group of which exactly one stays chosen once one is. Buttons that
// merely share a parent would also exclude the buttons of panels nested inside it.
void MakeOneChoice(std::initializer_list<QRadioButton*> buttons);

}  // namespace varnhold
