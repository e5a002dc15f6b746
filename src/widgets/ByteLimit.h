#pragma once

#include <QPlainTextEdit>

class QComboBox;
class QLineEdit;

namespace varnhold {

// Boxes that take at most a number of bytes in the Chinese code page, as the store's fields
// count them: a Chinese character takes two. Typing, an input method's text or a paste that
// would go beyond the limit is refused as a whole, since a cut barcode or price would be
// another one. Texts the program puts into a box are shown whole, and shortening them is
// always allowed.
void LimitGbkBytes(QLineEdit* edit, int bytes);
// The same for the text of an editable combo box.
void LimitGbkBytes(QComboBox* combo, int bytes);

// The same for a box of several lines.
class ByteLimitedTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ByteLimitedTextEdit(int bytes, QWidget* parent = nullptr)
        : QPlainTextEdit(parent), bytes_(bytes) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Runs an edit of the user and takes it back when it leaves the text beyond the limit.
    template <class Edit>
    void Refusing(Edit edit);

    int bytes_;
};

}  // namespace varnhold
