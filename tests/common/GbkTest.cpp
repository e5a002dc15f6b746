#include <gtest/gtest.h>

#include <thread>

#include "common/Gbk.h"

namespace varnhold {
namespace {

// The cases run in order on one thread, so each conversion also shows that the one before left
// nothing behind (a text cut inside a character, then the whole character).
TEST(Gbk, TextsAndTheirBytes) {
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"", ""},
        {"a中b",
         "a\xD6\xD0"
         "b"},
        {"中文\r\n", "\xD6\xD0\xCE\xC4\r\n"},
        // Beyond GBK: GB18030 keeps the character instead of losing it.
        {"𠮷€", "\x95\x34\xB2\x35\xA2\xE3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToGbk(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(FromGbk(c.bytes), c.text) << c.text.toStdString();
        EXPECT_EQ(GbkLength(c.text), c.bytes.size()) << c.text.toStdString();
    }

    const struct {
        QByteArray bytes;
        QString text;
    } damaged[] = {
        {"\xD6", ""},                           // cut inside a character
        {"\xD6\xD0", "中"},                     // the whole character after the cut one
        {"\xD6\xD0\x81\x20\xCE\xC4", "中 文"},  // an undecodable byte is skipped alone
        {"\xCE\xC4\xD6", "文"},
    };
    for (const auto& c : damaged) {
        EXPECT_EQ(FromGbk(c.bytes), c.text) << c.bytes.toHex().toStdString();
    }
}

// The conversions of two threads at the same time keep apart.
TEST(Gbk, TwoThreadsConvertAtOnce) {
    const auto convert = [](const QString& text, const QByteArray& bytes, int* wrong) {
        for (int i = 0; i < 2000; ++i) {
            if (ToGbk(text) != bytes || FromGbk(bytes) != text) ++*wrong;
        }
    };
    int wrongA = 0, wrongB = 0;
    std::thread a(convert, QStringLiteral("周五进货：牛奶 2箱"),
                  ToGbk(QStringLiteral("周五进货：牛奶 2箱")), &wrongA);
    std::thread b(convert, QStringLiteral("𠮷€ 文具"),
                  QByteArray("\x95\x34\xB2\x35\xA2\xE3 \xCE\xC4\xBE\xDF"), &wrongB);
    a.join();
    b.join();
    EXPECT_EQ(wrongA, 0);
    EXPECT_EQ(wrongB, 0);
}

}  // namespace
}  // namespace varnhold
