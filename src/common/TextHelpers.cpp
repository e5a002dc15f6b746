#include "common/TextHelpers.h"

#include <algorithm>

#include "common/Gbk.h"

namespace varnhold {
namespace {

// Bytes of the character starting at byte index i: 1 for ASCII, 2 for a GBK character and 4 for
// the GB18030 form of a character outside GBK (second byte a digit).
qsizetype CharBytes(const QByteArray& bytes, qsizetype i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x81 || lead == 0xFF || i + 1 >= bytes.size()) {
        return 1;
    }
    const auto next = static_cast<unsigned char>(bytes[i + 1]);
    if (next >= 0x30 && next <= 0x39) {
        return i + 3 < bytes.size() ? 4 : 1;
    }
    return 2;
}

// The whole characters lying within bytes [from, to) (0-based), as text.
QString WholeCharacters(const QByteArray& bytes, qsizetype from, qsizetype to) {
    qsizetype first = -1;
    qsizetype end = 0;
    for (qsizetype i = 0, size = 0; i < bytes.size() && i < to; i += size) {
        size = CharBytes(bytes, i);
        if (i >= from && first < 0) {
            first = i;
        }
        if (first >= 0 && i + size <= to) {
            end = i + size;
        }
    }
    return first < 0 || end <= first ? QString() : FromGbk(bytes.mid(first, end - first));
}

bool MatchesAt(const QByteArray& bytes, qsizetype i, const QByteArray& part) {
    return bytes.size() - i >= part.size() &&
           std::equal(part.begin(), part.end(), bytes.begin() + i);
}

// 0-based byte index of the first match at or after atLeast, or -1. The scan starts at boundary,
// the start of a character, and steps by characters so that a match never starts on a trail
// byte. The empty part is never found.
qsizetype FindBytes(const QByteArray& bytes, const QByteArray& part, qsizetype boundary,
                    qsizetype atLeast) {
    if (part.isEmpty()) {
        return -1;
    }
    for (qsizetype i = boundary; i < bytes.size(); i += CharBytes(bytes, i)) {
        if (i >= atLeast && MatchesAt(bytes, i, part)) {
            return i;
        }
    }
    return -1;
}

}  // namespace

int Length(const QString& text) { return GbkLength(text); }

QString Left(const QString& text, int n) {
    if (n <= 0) {
        return {};
    }
    return WholeCharacters(ToGbk(text), 0, n);
}

QString Mid(const QString& text, int start, int n) {
    const QByteArray bytes = ToGbk(text);
    if (start < 1 || start > bytes.size() || n <= 0) {
        return {};
    }
    const qsizetype from = start - 1;
    return WholeCharacters(bytes, from, from + std::min<qsizetype>(n, bytes.size() - from));
}

int CharCode(const QString& text, int i) {
    const QByteArray bytes = ToGbk(text);
    if (i < 1 || i > bytes.size()) {
        return 0;
    }
    return static_cast<signed char>(bytes[i - 1]);
}

int Find(const QString& text, const QString& part, int start) {
    const qsizetype at = FindBytes(ToGbk(text), ToGbk(part), 0, std::max(start, 1) - 1);
    return at < 0 ? -1 : static_cast<int>(at + 1);
}

QStringList Split(const QString& text, const QString& delimiter) {
    const QByteArray bytes = ToGbk(text);
    const QByteArray separator = ToGbk(delimiter);
    QStringList pieces;
    qsizetype pieceStart = 0;
    for (qsizetype at = FindBytes(bytes, separator, 0, 0); at >= 0;
         at = FindBytes(bytes, separator, pieceStart, pieceStart)) {
        pieces << FromGbk(bytes.mid(pieceStart, at - pieceStart));
        pieceStart = at + separator.size();
    }
    if (pieceStart < bytes.size()) {
        pieces << FromGbk(bytes.mid(pieceStart));
    }
    return pieces;
}

QString Replace(const QString& text, const QString& oldPart, const QString& newPart) {
    const QByteArray bytes = ToGbk(text);
    const QByteArray from = ToGbk(oldPart);
    const QByteArray to = ToGbk(newPart);
    QByteArray result;
    qsizetype done = 0;
    for (qsizetype at = FindBytes(bytes, from, 0, 0); at >= 0;
         at = FindBytes(bytes, from, done, done)) {
        result += bytes.mid(done, at - done) + to;
        done = at + from.size();
    }
    if (done == 0) {
        return text;
    }
    return FromGbk(result + bytes.mid(done));
}

QString Trim(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ') {
        ++first;
    }
    while (last > first && text[last - 1] == u' ') {
        --last;
    }
    return text.mid(first, last - first);
}

}  // namespace varnhold
