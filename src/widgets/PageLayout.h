#pragma once

#include <QSize>

class QWidget;

namespace varnhold {

// Page sizes hang off the work area: 60 pixels go to the hidden header band above a page's
// controls and the margin below them, 34 to the margins beside them.
inline constexpr int kPageHeightMargin = 60;
inline constexpr int kPageWidthMargin = 34;

// One side of a control's place; the others stay.
void SetLeft(QWidget* control, int left);
void SetTop(QWidget* control, int top);
void SetWidth(QWidget* control, int width);
void SetHeight(QWidget* control, int height);

// The common page: a panel on the left as high as the work area allows, and a list, chart or
// board beside it filling the rest.
void LayOutPanelAndList(QWidget* panel, QWidget* list, QSize area);

}  // namespace varnhold
