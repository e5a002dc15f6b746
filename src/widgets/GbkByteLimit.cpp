#include "widgets/GbkByteLimit.h"

#include <QComboBox>
#include <QLineEdit>

#include "common/Gbk.h"

namespace varnhold {
namespace {

// Length of the character that ends before `pos`: a surrogate pair is one character.
int CharacterBefore(const QString& text, int pos) {
    return pos > 1 && text[pos - 1].isLowSurrogate() && text[pos - 2].isHighSurrogate() ? 2 : 1;
}

// Of a text the user made too long, drops characters just before the cursor (what was typed
// or pasted last) until it fits.
void CutToLimit(QLineEdit* edit, const QString& typed, int bytes) {
    if (GbkLength(typed) <= bytes) return;
    QString text = typed;
    int pos = edit->cursorPosition();
    while (pos > 0 && GbkLength(text) > bytes) {
        const int width = CharacterBefore(text, pos);
        text.remove(pos - width, width);
        pos -= width;
    }
    while (GbkLength(text) > bytes) text.chop(CharacterBefore(text, static_cast<int>(text.size())));
    edit->setText(text);
    edit->setCursorPosition(pos);
}

}  // namespace

void LimitGbkBytes(QLineEdit* edit, int bytes) {
    // Only the user's own edits: a value the program shows stays whole.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [edit, bytes](const QString& text) { CutToLimit(edit, text, bytes); });
}

void LimitGbkBytes(QComboBox* combo, int bytes) {
    if (combo->lineEdit() != nullptr) LimitGbkBytes(combo->lineEdit(), bytes);
}

}  // namespace varnhold
