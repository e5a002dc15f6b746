#include "stock/StockDialogs.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace varnhold {
namespace {

// The text box the input box makes for itself in text mode; it offers no way to reach it.
QLineEdit* TextBoxOf(const QInputDialog& dialog) {
    for (QObject* child : dialog.children()) {
        if (auto* edit = qobject_cast<QLineEdit*>(child)) return edit;
    }
    return nullptr;
}

}  // namespace

std::optional<QString> WidgetStockDialogs::AskMinimum(const QString& prompt,
                                                      const QString& current) {
    QInputDialog dialog(owner_);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QStringLiteral("设置库存下限"));
    dialog.setLabelText(prompt);
    dialog.setTextValue(current);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    // A minimum is a whole number of pieces; full-width digits typed through an input method
    // count.
    if (QLineEdit* edit = TextBoxOf(dialog)) {
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9０-９]{0,5}")), edit));
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

}  // namespace varnhold
