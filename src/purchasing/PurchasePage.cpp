#include "purchasing/PurchasePage.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>

#include "store/DocumentNumbers.h"
#include "store/StoreDatabase.h"
#include "widgets/ListView.h"
#include "widgets/PageLayout.h"
#include "widgets/PopupMenus.h"

namespace varnhold {

PurchasePage::PurchasePage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("PurchasePage"));
    quickSearch_ = AddControl<QListWidget>(this, "列表框1", {8, 32, 320, 192});
    quickSearch_->addItems(
        {QStringLiteral("这是一个快速搜索栏"), QStringLiteral("在下面录入任何内容"),
         QStringLiteral("都会在这里得到更多提示"), QStringLiteral("点选本栏的内容")});
    entry_ =
        AddControl<QGroupBox>(this, "分组框4", {8, 224, 320, 304}, QStringLiteral("进货单号："));
    purchases_ = AddControl<ListView>(this, "超表6", {327, 32, 488, 496});
    totals_ = AddControl<QFrame>(this, "图片框22", {449, 535, 368, 20});
    KeepColumnWidths(purchases_, QStringLiteral("表6"));
    menu_ = CreatePopupMenu({QStringLiteral("进货"),
                             {QStringLiteral("设为赠品"), QString(), QStringLiteral("删除此项")}},
                            this);
}

void PurchasePage::LayOut(QSize area) {
    SetHeight(entry_, area.height() - 252);
    SetWidth(purchases_, area.width() - entry_->width() - kPageWidthMargin);
    SetHeight(purchases_, area.height() - kPageHeightMargin);
    SetTop(totals_, area.height() - 23);
    SetLeft(totals_, area.width() - totals_->width());
}

void PurchasePage::FinishOpening() {
    QCoreApplication::processEvents();
    // The number shown is the one the purchase is saved under.
    if (Store() != nullptr && Store()->IsOpen()) {
        entry_->setTitle(QStringLiteral("进货单号：") + PurchaseDocumentNumber(*Store()));
    }
    // The purchase entry puts the number of stocked goods into the status line here.
}

}  // namespace varnhold
