#include "catalogue/GoodsEntryPage.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "widgets/ListView.h"

namespace varnhold {

GoodsEntryPage::GoodsEntryPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("GoodsEntryPage"));
    auto* panel = AddControl<QFrame>(this, "图片框19", {8, 32, 277, 496});
    AddControl<QLabel>(panel, "标签27", {8, 8, 200, 24}, QStringLiteral("新增商品信息"));
    AddControl<QLineEdit>(panel, "a编辑框1", {80, 72, 180, 22});
    AddControl<ListView>(this, "超级列表框7", {283, 32, 524, 496});
}

void GoodsEntryPage::PrepareOpening() {
    findChild<ListView*>(QStringLiteral("超级列表框7"))->DeleteAllRows();
    // Goods entry also forgets the row being edited here.
    findChild<QLabel*>(QStringLiteral("标签27"))->setText(QStringLiteral("新增商品信息"));
    findChild<QLineEdit*>(QStringLiteral("a编辑框1"))->setFocus();
}

void GoodsEntryPage::FinishOpening() {
    QCoreApplication::processEvents();
    // Goods entry fills 超级列表框7 with the catalogue here.
}

}  // namespace varnhold
