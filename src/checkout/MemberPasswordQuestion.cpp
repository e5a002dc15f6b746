/*
 * Asks for the member password in a modal QInputDialog over owner_, its typed text hidden.
 */
#include "checkout/MemberPasswordQuestion.h"

#include <QInputDialog>
#include <QLineEdit>

namespace varnhold {

std::optional<QString> WidgetMemberPasswordQuestion::AskMemberPassword(const QString& prompt) {
    QInputDialog dialog(owner_);
    dialog.setObjectName(QStringLiteral("会员密码框"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setWindowTitle(QStringLiteral("会员余额支付"));
    dialog.setLabelText(prompt);
    dialog.setTextValue(QString());
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    // Every close except OK gives nothing, but an accepted empty field returns an empty string.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

}  // namespace varnhold
