#include "purchasing/SupplierPage.h"

#include <QCoreApplication>
#include <QFrame>
#include <QMenu>
#include <QPushButton>

#include "widgets/ListView.h"
#include "widgets/PageLayout.h"
#include "widgets/PopupMenus.h"

namespace varnhold {

SupplierPage::SupplierPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("SupplierPage"));
    panel_ = AddControl<QFrame>(this, "图片框17", {8, 32, 272, 492});
    confirm_ =
        AddControl<QPushButton>(panel_, "申请按钮8", {40, 452, 80, 28}, QStringLiteral("确  定"));
    cancel_ =
        AddControl<QPushButton>(panel_, "申请按钮5", {150, 452, 80, 28}, QStringLiteral("取  消"));
    suppliers_ = AddControl<ListView>(this, "超表5", {279, 32, 529, 492});
    const std::pair<const char*, int> columns[] = {
        {"名称", 120},           {"地址", 130}, {"法人代表", 70}, {"营业执照号", 100},
        {"食品流通许可证", 100}, {"电话", 95},  {"主业务", 260}};
    for (const auto& [title, width] : columns) {
        suppliers_->InsertColumn(suppliers_->ColumnCount(), QString::fromUtf8(title), width);
    }
    KeepColumnWidths(suppliers_, QStringLiteral("表5"));
    // The list pops up the submenu alone.
    hiddenMenu_ =
        CreatePopupMenu({QStringLiteral("右键菜单"),
                         {},
                         {{QStringLiteral("添加供货商"), {QStringLiteral("修改本条数据")}}}},
                        this);
    supplierMenu_ = Submenus(*hiddenMenu_).front();
}

void SupplierPage::LayOut(QSize area) {
    SetLeft(panel_, 9);
    SetHeight(panel_, area.height() - kPageHeightMargin);
    SetWidth(suppliers_, area.width() - panel_->width() - kPageWidthMargin);
    SetHeight(suppliers_, panel_->height());
    SetTop(confirm_, panel_->height() - 40);
    SetTop(cancel_, panel_->height() - 40);
}

void SupplierPage::FinishOpening() {
    QCoreApplication::processEvents();
    suppliers_->DeleteAllRows();
    // The supplier register fills the list here.
}

}  // namespace varnhold
