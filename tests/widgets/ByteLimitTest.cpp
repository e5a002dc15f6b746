#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "widgets/ByteLimit.h"

namespace varnhold {
namespace {

// Types a text key by key, Chinese characters as an input method hands them over.
void Type(QWidget* box, const char* text) {
    for (const QChar c : QString::fromUtf8(text)) {
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A box takes bytes as the store counts them (a Chinese character takes two): typing or
// pasting beyond the limit is refused as a whole, the text stays as it was.
TEST(ByteLimitTest, BoxesRefuseWhatGoesBeyondTheLimit) {
    const struct {
        const char* before;
        int cursor;
        const char* typed;  // typed key by key
        const char* pasted;
        const char* after;
    } cases[] = {
        {"", 0, "1234567890123", "", "1234567890"}, {"", 0, "红茶饮料好喝", "", "红茶饮料好"},
        {"123456789", 9, "红1", "", "1234567891"},  {"12345", 2, "", "红ab", "12红ab345"},
        {"12345", 2, "", "红茶abc", "12345"},       {"12345678", 8, "", "红", "12345678红"},
        {"1234567890", 0, "", "红", "1234567890"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + c.pasted);
        QWidget window;
        auto* line = new QLineEdit(&window);
        auto* lines = new ByteLimitedTextEdit(10, &window);
        LimitGbkBytes(line, 10);
        line->setText(QString::fromUtf8(c.before));
        line->setCursorPosition(c.cursor);
        lines->setPlainText(QString::fromUtf8(c.before));
        QTextCursor place = lines->textCursor();
        place.setPosition(c.cursor);
        lines->setTextCursor(place);
        for (QWidget* box : {static_cast<QWidget*>(line), static_cast<QWidget*>(lines)}) {
            Type(box, c.typed);
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(line->text(), QString::fromUtf8(c.after));
        EXPECT_EQ(lines->toPlainText(), QString::fromUtf8(c.after));
    }
}

// A stored text longer than a box is shown whole, and the user may shorten it.
TEST(ByteLimitTest, TextsOfTheProgramStayWhole) {
    QWidget window;
    auto* line = new QLineEdit(&window);
    auto* lines = new ByteLimitedTextEdit(4, &window);
    LimitGbkBytes(line, 4);
    line->setText(QStringLiteral("红茶饮料"));
    lines->setPlainText(QStringLiteral("红茶饮料"));
    lines->moveCursor(QTextCursor::End);
    for (QWidget* box : {static_cast<QWidget*>(line), static_cast<QWidget*>(lines)}) {
        QTest::keyClick(box, Qt::Key_Backspace);
    }
    EXPECT_EQ(line->text(), QStringLiteral("红茶饮"));
    EXPECT_EQ(lines->toPlainText(), QStringLiteral("红茶饮"));
}

TEST(ByteLimitTest, EditableComboBoxesTakeTheLimitToo) {
    QComboBox combo;
    combo.setEditable(true);
    LimitGbkBytes(&combo, 3);
    Type(combo.lineEdit(), "箱子");
    EXPECT_EQ(combo.currentText(), QStringLiteral("箱"));
}

}  // namespace
}  // namespace varnhold
