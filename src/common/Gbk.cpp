#include "common/Gbk.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace varnhold {
namespace {

// One conversion, opened the first time a thread needs it and kept for the thread's life: the
// program converts many short texts (byte limits of the boxes as the user types, the lines of
// the settings file), and opening a converter costs more than converting such a text. A
// converter is never shared between threads, since a conversion keeps its state in it.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (Opened()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    QByteArray Convert(const QByteArray& input) {
        if (input.isEmpty() || !Opened()) {
            return {};
        }
        // Every text starts afresh, whatever the last one left behind.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::vector<char> out(static_cast<size_t>(input.size()) * 4 + 16);
        char* in = const_cast<char*>(input.constData());
        size_t inLeft = static_cast<size_t>(input.size());
        char* outPtr = out.data();
        size_t outLeft = out.size();
        while (inLeft > 0) {
            if (iconv(cd_, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
                if (errno == EILSEQ || errno == EINVAL) {
                    // Skip one undecodable byte rather than losing the rest of the text.
                    ++in;
                    --inLeft;
                    continue;
                }
                break;
            }
        }
        return QByteArray(out.data(), static_cast<qsizetype>(out.size() - outLeft));
    }

private:
    bool Opened() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    iconv_t cd_;
};

}  // namespace

QByteArray ToGbk(const QString& text) {
    thread_local Converter toGbk("GB18030", "UTF-8");
    return toGbk.Convert(text.toUtf8());
}

QString FromGbk(const QByteArray& bytes) {
    thread_local Converter fromGbk("UTF-8", "GB18030");
    return QString::fromUtf8(fromGbk.Convert(bytes));
}

int GbkLength(const QString& text) { return static_cast<int>(ToGbk(text).size()); }

}  // namespace varnhold
