/*
 * Implements the two member questions as modal Qt dialogs over owner_. Each dialog is built on the
 * stack, run with exec(), and read only once exec() returns Accepted; any other result yields
 * nullopt. AskMemberChange prefills name, phone and card type from the record and applies the same
 * limits as the registration form. AskTopUpAmount shows the current balance and restricts typing
 * to the price pattern.
 */
#include "members/MemberQuestions.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "common/Money.h"
#include "widgets/ByteLimit.h"
#include "widgets/InputBoxes.h"

namespace varnhold {

std::optional<MemberChange> WidgetMemberQuestions::AskMemberChange(const MemberRecord& member,
                                                                   const QStringList& cardTypes) {
    // Every widget below is parented to this stack dialog, so all of them go when it does; their
    // values are read before returning.
    QDialog dialog(owner_);
    dialog.setObjectName(QStringLiteral("修改会员窗口"));
    dialog.setWindowTitle(QStringLiteral("修改会员：") + member.account);
    auto* form = new QFormLayout(&dialog);
    auto* name = new QLineEdit(member.name, &dialog);
    name->setObjectName(QStringLiteral("修改会员姓名框"));
    LimitGbkBytes(name, kMemberNameBytes);
    auto* phone = new QLineEdit(member.phone, &dialog);
    phone->setObjectName(QStringLiteral("修改会员电话框"));
    phone->setMaxLength(kMemberPhoneLength);
    auto* type = new QComboBox(&dialog);
    type->setObjectName(QStringLiteral("修改会员卡类型框"));
    type->addItems(cardTypes);
    // A type brought over from an older store stays choosable for its member.
    if (!member.kind.isEmpty() && !cardTypes.contains(member.kind)) type->addItem(member.kind);
    // For this non-editable box, a text that is not listed (such as an empty kind) changes
    // nothing, and the first listed type stays chosen.
    type->setCurrentText(member.kind);
    auto* password = new QLineEdit(&dialog);
    password->setObjectName(QStringLiteral("修改会员密码框"));
    password->setEchoMode(QLineEdit::Password);
    password->setPlaceholderText(QStringLiteral("不修改密码请留空"));
    LimitGbkBytes(password, kMemberPasswordBytes);
    // The card number is shown but disabled. It is the first row, so itemAt(0, FieldRole) is that
    // box.
    form->addRow(QStringLiteral("卡    号："), new QLineEdit(member.account, &dialog));
    form->itemAt(0, QFormLayout::FieldRole)->widget()->setEnabled(false);
    form->addRow(QStringLiteral("会员姓名："), name);
    form->addRow(QStringLiteral("联系电话："), phone);
    form->addRow(QStringLiteral("卡 类 型："), type);
    form->addRow(QStringLiteral("新 密 码："), password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The password stays nullopt unless one is typed, so an empty box keeps the old password, as
    // the placeholder says.
    MemberChange change{name->text(), phone->text(), type->currentText(), std::nullopt};
    if (!password->text().isEmpty()) change.newPassword = password->text();
    return change;
}

std::optional<QString> WidgetMemberQuestions::AskTopUpAmount(const MemberRecord& member) {
    QInputDialog dialog(owner_);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QStringLiteral("会员充值"));
    dialog.setLabelText(
        QStringLiteral("卡号 %1（%2）现金余额 %3 元，请输入充值金额：")
            .arg(member.account, member.name,
                 MemberAmountText(Money::FromText(member.cashBalance).value_or(Money()))));
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    // An amount to the cent; full-width digits typed through an input method count.
    if (QLineEdit* edit = TextBoxOf(dialog)) {
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(PriceTypingPattern()), edit));
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Returned as typed; the caller parses it.
    return dialog.textValue();
}

}  // namespace varnhold
