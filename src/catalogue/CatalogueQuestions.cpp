#include "catalogue/CatalogueQuestions.h"

#include <QMessageBox>
#include <QPushButton>

namespace varnhold {

bool WidgetCatalogueQuestions::AllowDuplicateBarcode() {
    QMessageBox box(
        QMessageBox::Question, QStringLiteral("条码重复"),
        QStringLiteral("条码已被使用，点击“确定”创建一项重复条码的商品，点击“取消”返回更改。"),
        QMessageBox::Ok | QMessageBox::Cancel, owner_);
    // The text names the buttons, so they carry those names whatever the platform language.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

void FocusAfterQuestion(QWidget* box) {
    QWidget* window = box->window();
    if (box->isVisible() && !window->isActiveWindow()) window->activateWindow();
    box->setFocus();
}

}  // namespace varnhold
