/*
 * Changes one side of a control's place at a time, and sizes the panel-and-list page from the work
 * area.
 */
#include "widgets/PageLayout.h"

#include <QWidget>

namespace varnhold {

void SetLeft(QWidget* control, int left) { control->move(left, control->y()); }

void SetTop(QWidget* control, int top) { control->move(control->x(), top); }

void SetWidth(QWidget* control, int width) { control->resize(width, control->height()); }

void SetHeight(QWidget* control, int height) { control->resize(control->width(), height); }

void LayOutPanelAndList(QWidget* panel, QWidget* list, QSize area) {
    SetHeight(panel, area.height() - kPageHeightMargin);
    SetHeight(list, area.height() - kPageHeightMargin);
    // A 900-wide area beside a 180-wide panel leaves the list 900 - 180 - 34 = 686.
    SetWidth(list, area.width() - panel->width() - kPageWidthMargin);
}

}  // namespace varnhold
