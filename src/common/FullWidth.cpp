#include "common/Convert.h"

namespace varnhold {
namespace {

// The ASCII character a full-width character folds to, or 0 when it stays. The rule is defined
// on GBK codes, so it follows what those codes decode to: A3A1..A3FE are U+FF01..U+FF5E except
// A3A4 (U+FFE5 ￥) and A3FE (U+FFE3 ￣); U+FF04 ＄ is A1E7 in GBK and stays; A1AB is U+FF5E ～,
// A1EE and A1EF are ☆ and ★.
char16_t FoldedChar(char16_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E && c != 0xFF04) {
        return static_cast<char16_t>(c - 0xFEE0);
    }
    switch (c) {
        case 0xFFE5:
            return u'$';
        case 0xFFE3:
            return u'~';
        case 0x3000:
            return u' ';
        case 0x2606:
        case 0x2605:
            return u'*';
        default:
            return 0;
    }
}

}  // namespace

QString FoldFullWidth(const QString& text) {
    QString folded = text;
    for (QChar& c : folded) {
        if (const char16_t ascii = FoldedChar(c.unicode())) {
            c = QChar(ascii);
        }
    }
    return folded;
}

}  // namespace varnhold
