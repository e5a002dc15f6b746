#include "catalogue/GoodsEntryPage.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "widgets/ListView.h"
#include "widgets/PageLayout.h"
#include "widgets/PopupMenus.h"

namespace varnhold {

GoodsEntryPage::GoodsEntryPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("GoodsEntryPage"));
    panel_ = AddControl<QFrame>(this, "图片框19", {8, 32, 277, 496});
    title_ = AddControl<QLabel>(panel_, "标签27", {8, 8, 200, 24}, QStringLiteral("新增商品信息"));
    brand_ = AddControl<QLineEdit>(panel_, "a编辑框1", {80, 72, 180, 22});
    catalogue_ = AddControl<ListView>(this, "超级列表框7", {283, 32, 524, 496});
    KeepColumnWidths(catalogue_, QStringLiteral("表7"));
    menu_ = CreatePopupMenu(
        {QStringLiteral("商品信息补全"),
         {QStringLiteral("信息修改"), QStringLiteral("信息补缺"), QStringLiteral("信息借用")}},
        this);
}

void GoodsEntryPage::PrepareOpening() {
    catalogue_->DeleteAllRows();
    // Goods entry also forgets the row being edited here.
    title_->setText(QStringLiteral("新增商品信息"));
    brand_->setFocus();
}

void GoodsEntryPage::LayOut(QSize area) { LayOutPanelAndList(panel_, catalogue_, area); }

void GoodsEntryPage::FinishOpening() {
    QCoreApplication::processEvents();
    // Goods entry fills 超级列表框7 with the catalogue here.
}

}  // namespace varnhold
