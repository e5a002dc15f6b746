#include "catalogue/SplitPage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QMenu>

#include "widgets/ListView.h"
#include "widgets/PageLayout.h"
#include "widgets/PopupMenus.h"

namespace varnhold {

SplitPage::SplitPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("SplitPage"));
    panel_ = AddControl<QFrame>(this, "图片框16", {8, 32, 257, 488});
    keepOnly_ =
        AddControl<QCheckBox>(panel_, "选择框9", {8, 340, 80, 22}, QStringLiteral("只保留："));
    keepParents_ =
        AddControl<QCheckBox>(panel_, "选择框8", {8, 366, 200, 22}, QStringLiteral("只保留父项"));
    hidePaired_ = AddControl<QCheckBox>(panel_, "选择框7", {8, 392, 240, 22},
                                        QStringLiteral("不显示已经配对的项目"));
    catalogue_ = AddControl<ListView>(this, "超级列表框11", {263, 32, 553, 488});
    KeepColumnWidths(catalogue_, QStringLiteral("表11"));
    menu_ = CreatePopupMenu(
        {QStringLiteral("商品拆分"),
         {QStringLiteral("设为父项"), QStringLiteral("设为子项"), QStringLiteral("取消子项")}},
        this);
}

void SplitPage::PrepareOpening() {
    catalogue_->DeleteAllRows();
    // The split also forgets its chosen row here.
}

void SplitPage::LayOut(QSize area) { LayOutPanelAndList(panel_, catalogue_, area); }

void SplitPage::FinishOpening() {
    QCoreApplication::processEvents();
    for (QCheckBox* box : {keepParents_, keepOnly_, hidePaired_}) box->setChecked(false);
    // The split fills 超级列表框11 with the catalogue here.
}

}  // namespace varnhold
