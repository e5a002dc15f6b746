#include "widgets/ByteLimit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextCursor>
#include <QValidator>

#include "common/Gbk.h"

namespace varnhold {
namespace {

// A text within the limit, or shorter than the box's text before the change. The line edit
// keeps a text that the program sets whatever its validator says, and undoes a typed or pasted
// change that the validator refuses (while its text is within the limit).
class GbkByteValidator : public QValidator {
public:
    GbkByteValidator(int bytes, QLineEdit* edit) : QValidator(edit), bytes_(bytes) {
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString& text) { before_ = GbkLength(text); });
    }

    State validate(QString& input, int&) const override {
        const int length = GbkLength(input);
        return length <= bytes_ || length < before_ ? Acceptable : Invalid;
    }

private:
    int bytes_;
    int before_ = 0;
};

}  // namespace

void LimitGbkBytes(QLineEdit* edit, int bytes) {
    edit->setValidator(new GbkByteValidator(bytes, edit));
}

void LimitGbkBytes(QComboBox* combo, int bytes) {
    if (combo->lineEdit() != nullptr) LimitGbkBytes(combo->lineEdit(), bytes);
}

template <class Edit>
void ByteLimitedTextEdit::Refusing(Edit edit) {
    const QString before = toPlainText();
    const int cursor = textCursor().position();
    edit();
    const int length = GbkLength(toPlainText());
    if (length <= bytes_ || length < GbkLength(before)) return;
    setPlainText(before);
    QTextCursor place = textCursor();
    place.setPosition(cursor);
    setTextCursor(place);
}

void ByteLimitedTextEdit::keyPressEvent(QKeyEvent* event) {
    Refusing([&] { QPlainTextEdit::keyPressEvent(event); });
}

void ByteLimitedTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    Refusing([&] { QPlainTextEdit::inputMethodEvent(event); });
}

void ByteLimitedTextEdit::insertFromMimeData(const QMimeData* source) {
    Refusing([&] { QPlainTextEdit::insertFromMimeData(source); });
}

}  // namespace varnhold
