#pragma once

#include <QByteArray>
#include <QString>

namespace varnhold {

// The program's texts are held in Qt strings; files and byte counts use the Chinese code page.
// GB18030 is used for the conversion: it equals GBK for every GBK character and keeps any
// other character instead of losing it.
QByteArray ToGbk(const QString& text);
QString FromGbk(const QByteArray& bytes);

// Number of GBK bytes of a text.
int GbkLength(const QString& text);

}  // namespace varnhold
