#include "purchasing/PurchasePage.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QListWidget>

#include "store/DocumentNumbers.h"
#include "store/StoreDatabase.h"
#include "widgets/ListView.h"

namespace varnhold {

PurchasePage::PurchasePage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("PurchasePage"));
    auto* search = AddControl<QListWidget>(this, "列表框1", {8, 32, 320, 192});
    search->addItems({QStringLiteral("这是一个快速搜索栏"), QStringLiteral("在下面录入任何内容"),
                      QStringLiteral("都会在这里得到更多提示"), QStringLiteral("点选本栏的内容")});
    AddControl<QGroupBox>(this, "分组框4", {8, 224, 320, 304}, QStringLiteral("进货单号："));
    AddControl<ListView>(this, "超表6", {327, 32, 488, 496});
    AddControl<QFrame>(this, "图片框22", {449, 535, 368, 20});
}

void PurchasePage::FinishOpening() {
    QCoreApplication::processEvents();
    // The number shown is the one the purchase is saved under.
    if (Store() != nullptr && Store()->IsOpen()) {
        findChild<QGroupBox*>(QStringLiteral("分组框4"))
            ->setTitle(QStringLiteral("进货单号：") + PurchaseDocumentNumber(*Store()));
    }
    // The purchase entry puts the number of stocked goods into the status line here.
}

}  // namespace varnhold
