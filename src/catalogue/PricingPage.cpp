#include "catalogue/PricingPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/ListView.h"

namespace varnhold {

PricingPage::PricingPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("PricingPage"));
    AddControl<QLabel>(this, "标签28", {8, 32, 210, 328});
    AddControl<QPushButton>(this, "按钮28", {72, 384, 80, 24}, QStringLiteral("自动寻找"));
    AddControl<ListView>(this, "超表3", {217, 32, 656, 511});
    AddControl<QLineEdit>(this, "编辑框10", {17, 479, 112, 24});
    AddControl<QPushButton>(this, "按钮27", {129, 479, 80, 24}, QStringLiteral("确定"));
}

void PricingPage::PrepareOpening() {
    findChild<ListView*>(QStringLiteral("超表3"))->DeleteAllRows();
    // The catalogue fill of 超表3 follows the layout once supplementary pricing is built.
}

}  // namespace varnhold
