#include "checkout/PricingDialogs.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "common/Money.h"
#include "widgets/InputBoxes.h"

namespace varnhold {

bool WidgetPricingDialogs::ConfirmSystemPrice(const QString& priceText) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("商品定价提示："),
                    QStringLiteral("该商品尚未完成定价。系统自动定价为：") + priceText +
                        QStringLiteral("元，若采用系统定价请点击“是”按钮，不采用则点击“否”按钮。"),
                    QMessageBox::Yes | QMessageBox::No, owner_);
    // The text names the buttons, so they carry those names whatever the platform language.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> WidgetPricingDialogs::AskCustomPrice(const QString& prompt) {
    QInputDialog dialog(owner_);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QStringLiteral("自定义商品价格"));
    dialog.setLabelText(prompt);
    dialog.setTextValue(QString());
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    // A price is a plain decimal number, as the basket's price cells take it: a slip of the
    // finger must not store letters or an exponent form as the selling price, and what is typed
    // is stored without rounding. Full-width digits typed through an input method count.
    if (QLineEdit* edit = TextBoxOf(dialog)) {
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(PriceTypingPattern()), edit));
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

}  // namespace varnhold
