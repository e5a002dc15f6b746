#pragma once

#include <QString>
#include <QStringList>

namespace varnhold {

// Lengths and positions count GBK bytes and start at 1. A two-byte character is never split:
// a cut that would fall inside one leaves it out.
int Length(const QString& text);
QString Left(const QString& text, int n);
QString Mid(const QString& text, int start, int n);
// Byte i (1-based) of the GBK form as a signed value: negative for the bytes of a Chinese
// character, 0 outside the text.
int CharCode(const QString& text, int i);
// 1-based byte position of part at or after byte position start, -1 when absent.
int Find(const QString& text, const QString& part, int start = 1);
// Pieces between delimiters; adjacent delimiters give an empty piece; the piece after the last
// delimiter counts only when not empty; the empty text gives no pieces.
QStringList Split(const QString& text, const QString& delimiter = QStringLiteral(","));
QString Replace(const QString& text, const QString& oldPart, const QString& newPart);
// Removes leading and trailing blanks (ASCII spaces).
QString Trim(const QString& text);

}  // namespace varnhold
