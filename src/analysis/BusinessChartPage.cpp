#include "analysis/BusinessChartPage.h"

#include <QFrame>

namespace varnhold {

BusinessChartPage::BusinessChartPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("BusinessChartPage"));
    AddControl<QFrame>(this, "图片框3", {8, 32, 184, 496});
    // Holds the place of the bar chart until the business charts are built.
    AddControl<QWidget>(this, "柱状图控件1", {192, 32, 625, 496});
}

}  // namespace varnhold
