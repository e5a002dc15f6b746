#include "analysis/BusinessChartPage.h"

#include <QFrame>

#include "widgets/PageLayout.h"

namespace varnhold {

BusinessChartPage::BusinessChartPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("BusinessChartPage"));
    panel_ = AddControl<QFrame>(this, "图片框3", {8, 32, 184, 496});
    // Holds the place of the bar chart until the business charts are built.
    chart_ = AddControl<QWidget>(this, "柱状图控件1", {192, 32, 625, 496});
}

void BusinessChartPage::LayOut(QSize area) { LayOutPanelAndList(panel_, chart_, area); }

}  // namespace varnhold
