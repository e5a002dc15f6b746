#include "purchasing/SupplierPage.h"

#include <QCoreApplication>
#include <QFrame>
#include <QPushButton>

#include "widgets/ListView.h"

namespace varnhold {

SupplierPage::SupplierPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("SupplierPage"));
    auto* panel = AddControl<QFrame>(this, "图片框17", {8, 32, 272, 492});
    AddControl<QPushButton>(panel, "申请按钮8", {40, 452, 80, 28}, QStringLiteral("确  定"));
    AddControl<QPushButton>(panel, "申请按钮5", {150, 452, 80, 28}, QStringLiteral("取  消"));
    auto* list = AddControl<ListView>(this, "超表5", {279, 32, 529, 492});
    const std::pair<const char*, int> columns[] = {
        {"名称", 120},           {"地址", 130}, {"法人代表", 70}, {"营业执照号", 100},
        {"食品流通许可证", 100}, {"电话", 95},  {"主业务", 260}};
    for (const auto& [title, width] : columns) {
        list->InsertColumn(list->ColumnCount(), QString::fromUtf8(title), width);
    }
}

void SupplierPage::FinishOpening() {
    QCoreApplication::processEvents();
    findChild<ListView*>(QStringLiteral("超表5"))->DeleteAllRows();
    // The supplier register fills the list here.
}

}  // namespace varnhold
