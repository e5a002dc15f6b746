#include "common/Gbk.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace varnhold {
namespace {

QByteArray Convert(const char* to, const char* from, const QByteArray& input) {
    if (input.isEmpty()) {
        return {};
    }
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return {};
    }
    std::vector<char> out(static_cast<size_t>(input.size()) * 4 + 16);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char* outPtr = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
            if (errno == EILSEQ || errno == EINVAL) {
                // Skip one undecodable byte rather than losing the rest of the text.
                ++in;
                --inLeft;
                continue;
            }
            break;
        }
    }
    iconv_close(cd);
    return QByteArray(out.data(), static_cast<qsizetype>(out.size() - outLeft));
}

}  // namespace

QByteArray ToGbk(const QString& text) { return Convert("GB18030", "UTF-8", text.toUtf8()); }

QString FromGbk(const QByteArray& bytes) {
    return QString::fromUtf8(Convert("UTF-8", "GB18030", bytes));
}

int GbkLength(const QString& text) { return static_cast<int>(ToGbk(text).size()); }

}  // namespace varnhold
