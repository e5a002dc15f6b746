#include "stock/StockDialogs.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "widgets/InputBoxes.h"

namespace varnhold {
namespace {

// Asks one short text in the input box; `allowed` is the pattern of what may be typed.
std::optional<QString> AskText(QWidget* owner, const QString& title, const QString& prompt,
                               const QString& current, const QString& allowed) {
    QInputDialog dialog(owner);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(current);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    if (QLineEdit* edit = TextBoxOf(dialog)) {
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(allowed), edit));
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

}  // namespace

std::optional<QString> WidgetStockDialogs::AskMinimum(const QString& prompt, const QString& current,
                                                      bool weighed) {
    // A minimum is a whole number of pieces, or kilograms to the gram; full-width digits typed
    // through an input method count.
    return AskText(owner_, QStringLiteral("设置库存下限"), prompt, current,
                   weighed ? QStringLiteral("[0-9０-９]{0,5}([.．][0-9０-９]{0,3})?")
                           : QStringLiteral("[0-9０-９]{0,5}"));
}

std::optional<QString> WidgetStockDialogs::AskScaleCode(const QString& prompt,
                                                        const QString& current) {
    // The scale prints up to ten digits of the goods code.
    return AskText(owner_, QStringLiteral("设置秤码"), prompt, current,
                   QStringLiteral("[0-9０-９]{0,10}"));
}

}  // namespace varnhold
