#include "purchasing/PurchaseDialogs.h"

#include <QMessageBox>
#include <QPushButton>

namespace varnhold {
namespace {

// Shows the box and tells whether the user pressed `yes`.
bool Ask(QWidget* owner, QMessageBox& box, QMessageBox::StandardButton yes) {
    const bool answered = box.exec() == yes;
    // Not every platform hands the activation back to the window under a closed message box;
    // without it the page's boxes would take no more typing.
    if (owner != nullptr && owner->isVisible() && !owner->isActiveWindow()) {
        owner->activateWindow();
    }
    return answered;
}

bool AskOkOrCancel(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok | QMessageBox::Cancel, owner);
    // The texts name the buttons, so they carry those names whatever the platform language.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    box.setDefaultButton(QMessageBox::Ok);
    return Ask(owner, box, QMessageBox::Ok);
}

}  // namespace

bool WidgetPurchaseDialogs::ConfirmMerge() {
    return AskOkOrCancel(
        owner_, QStringLiteral("信息已存在"),
        QStringLiteral("进货单中已包含此条信息。点击确定将视为追加进货，进价、零售价、"
                       "批发价以本条信息为准，数量累加；点击取消放弃本次修改。"));
}

bool WidgetPurchaseDialogs::ConfirmPurchase() {
    return AskOkOrCancel(owner_, QStringLiteral("确认进货单"),
                         QStringLiteral("请再次确认数据是否已录入完整。"));
}

bool WidgetPurchaseDialogs::ConfirmCancel() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("提示"),
                    QStringLiteral("确定取消本次进货？"), QMessageBox::Yes | QMessageBox::No,
                    owner_);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    // A slip of Enter must not throw a typed delivery away.
    box.setDefaultButton(QMessageBox::No);
    return Ask(owner_, box, QMessageBox::Yes);
}

}  // namespace varnhold
