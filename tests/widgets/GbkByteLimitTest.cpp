#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "widgets/GbkByteLimit.h"

namespace varnhold {
namespace {

// Types each character as a key press carrying it, as an input method hands it over.
void Type(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &key);
    }
}

TEST(GbkByteLimitTest, TypingAndPastingKeepOnlyWhatFitsInTheBytes) {
    QLineEdit edit;
    LimitGbkBytes(&edit, 5);
    Type(&edit, QStringLiteral("红茶ab"));
    EXPECT_EQ(edit.text(), "红茶a") << "a Chinese character counts two bytes";

    // A paste in the middle keeps what fits of it, and the cursor stays after it.
    edit.setText(QStringLiteral("ab"));
    edit.setCursorPosition(1);
    edit.insert(QStringLiteral("绿茶茶"));
    EXPECT_EQ(edit.text(), "a绿b");
    EXPECT_EQ(edit.cursorPosition(), 2);

    // What the program shows stays whole.
    edit.setText(QStringLiteral("红茶红茶"));
    EXPECT_EQ(edit.text(), "红茶红茶");

    QComboBox combo;
    combo.setEditable(true);
    LimitGbkBytes(&combo, 3);
    Type(&combo, QStringLiteral("箱子"));
    EXPECT_EQ(combo.currentText(), "箱");
}

}  // namespace
}  // namespace varnhold
