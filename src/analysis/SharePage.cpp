#include "analysis/SharePage.h"

#include <QFrame>

#include "widgets/PageLayout.h"

namespace varnhold {

SharePage::SharePage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("SharePage"));
    panel_ = AddControl<QFrame>(this, "图片框4", {8, 32, 184, 484});
    // Holds the place of the pie chart until the share analysis is built.
    chart_ = AddControl<QWidget>(this, "饼形图控件1", {192, 32, 625, 488});
}

void SharePage::LayOut(QSize area) { LayOutPanelAndList(panel_, chart_, area); }

}  // namespace varnhold
