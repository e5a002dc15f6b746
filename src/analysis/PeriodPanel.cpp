/*
 * Builds the period panel, a frame holding a calendar, a caption and a row of three span buttons
 * at fixed offsets, and reads the chosen date and span back from it. AddPeriodPanel fills every
 * pointer of the PeriodPanel it returns; the Chosen methods only read those pointers, so they need
 * a panel made by it.
 */
#include "analysis/PeriodPanel.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>

#include "widgets/MonthCalendar.h"
#include "widgets/WorkPage.h"

namespace varnhold {
namespace {

constexpr int kCalendarHeight = 180;
constexpr int kMargin = 8;
constexpr int kCaptionTop = 186;
// The buttons sit 22 px under the caption's top, and their 24 px end at 232, inside
// kPeriodPanelHeight.
constexpr int kButtonsTop = 208;
constexpr int kButtonWidth = 52;
constexpr int kButtonStep = 58;

}  // namespace

DateTime PeriodPanel::ChosenDate() const {
    const QDate date = calendar->selectedDate();
    return MakeDateTime(date.year(), date.month(), date.day());
}

// The buttons are one exclusive group, so at most one is checked; before the first choice none is,
// and `otherwise` decides.
PeriodSpan PeriodPanel::ChosenSpan(PeriodSpan otherwise) const {
    if (year->isChecked()) return PeriodSpan::Year;
    if (month->isChecked()) return PeriodSpan::Month;
    if (day->isChecked()) return PeriodSpan::Day;
    return otherwise;
}

Period PeriodPanel::ChosenPeriod(PeriodSpan otherwise) const {
    return PeriodOf(ChosenDate(), ChosenSpan(otherwise));
}

PeriodPanel AddPeriodPanel(QWidget* parent, const PeriodPanelNames& names, QPoint place) {
    const int width = parent->width();
    PeriodPanel panel;
    panel.frame =
        AddControl<QFrame>(parent, names.frame, {place.x(), place.y(), width, kPeriodPanelHeight});
    panel.calendar = AddMonthCalendar(panel.frame, names.calendar, {0, 0, width, kCalendarHeight});
    AddControl<QLabel>(panel.frame, names.caption, {kMargin, kCaptionTop, width - 2 * kMargin, 20},
                       QStringLiteral("时间跨度："));
    const auto addSpanButton = [&panel](const char* name, int column, const char16_t* caption) {
        return AddControl<QRadioButton>(
            panel.frame, name, {kMargin + column * kButtonStep, kButtonsTop, kButtonWidth, 24},
            QString::fromUtf16(caption));
    };
    panel.year = addSpanButton(names.year, 0, u"年");
    panel.month = addSpanButton(names.month, 1, u"月");
    panel.day = addSpanButton(names.day, 2, u"日");
    MakeOneChoice({panel.year, panel.month, panel.day});
    return panel;
}

void MakeOneChoice(std::initializer_list<QRadioButton*> buttons) {
    // The list must not be empty; the group takes the first button's parent so that it is deleted
    // along with it.
    auto* group = new QButtonGroup((*buttons.begin())->parent());
    for (QRadioButton* button : buttons) group->addButton(button);
}

}  // namespace varnhold
