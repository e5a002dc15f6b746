#include "catalogue/PricingPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "widgets/ListView.h"
#include "widgets/PageLayout.h"
#include "widgets/PopupMenus.h"

namespace varnhold {

PricingPage::PricingPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("PricingPage"));
    goods_ = AddControl<QLabel>(this, "标签28", {8, 32, 210, 328});
    autoFind_ =
        AddControl<QPushButton>(this, "按钮28", {72, 384, 80, 24}, QStringLiteral("自动寻找"));
    catalogue_ = AddControl<ListView>(this, "超表3", {217, 32, 656, 511});
    price_ = AddControl<QLineEdit>(this, "编辑框10", {17, 479, 112, 24});
    confirm_ = AddControl<QPushButton>(this, "按钮27", {129, 479, 80, 24}, QStringLiteral("确定"));
    menu_ =
        CreatePopupMenu({QStringLiteral("超表3右键"), {QStringLiteral("给此项商品定价")}}, this);
}

void PricingPage::PrepareOpening() {
    catalogue_->DeleteAllRows();
    // The catalogue fill of 超表3 follows the layout once supplementary pricing is built.
}

void PricingPage::LayOut(QSize area) {
    SetWidth(catalogue_, area.width() - goods_->width() - kPageWidthMargin);
    SetHeight(catalogue_, area.height() - kPageHeightMargin);
}

}  // namespace varnhold
