#include "checkout/RetailPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>

namespace varnhold {

RetailPage::RetailPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RetailPage"));
    auto* grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("高级表格1"));
    grid->setGeometry(360, 32, 633, 482);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("图片框2"));
    panel->setGeometry(8, 32, 353, 482);
    auto* barcode = new QLineEdit(panel);
    barcode->setObjectName(QStringLiteral("编辑框1"));
    auto* number = new QLabel(panel);
    number->setObjectName(QStringLiteral("透明标签2"));
    auto* inner = new QWidget(panel);
    inner->setObjectName(QStringLiteral("图片框8"));
    auto* names = new QListWidget(inner);
    names->setObjectName(QStringLiteral("列表框3"));
}

}  // namespace varnhold
