#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "common/Convert.h"

namespace varnhold {
namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The blanks the C library skips before a number.
bool IsCBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

qsizetype SkipBlanks(const QString& text, qsizetype i) {
    while (i < text.size() && IsCBlank(text[i])) {
        ++i;
    }
    return i;
}

// The leading decimal number of a folded text in the form atof reads in the C locale:
// sign, digits, point, digits, and an exponent only when it has a digit. Infinity, NaN and
// hexadecimal forms are not read, so "inf" is 0 and "0x1A" is 0, never a value a price could
// not hold.
double ReadDecimal(const QString& text) {
    qsizetype i = SkipBlanks(text, 0);
    std::string number;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-') {
            number += '-';
        }
        ++i;
    }
    // Decimal exponent of the first significant digit, to tell overflow from underflow.
    long long magnitude = 0;
    bool significant = false;
    int digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
        number += static_cast<char>(text[i].unicode());
        significant = significant || text[i] != u'0';
        magnitude += significant ? 1 : 0;
    }
    if (i < text.size() && text[i] == u'.') {
        number += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
            number += static_cast<char>(text[i].unicode());
            if (!significant) {
                significant = text[i] != u'0';
                magnitude -= significant ? 0 : 1;
            }
        }
    }
    if (digits == 0) {
        return 0;
    }
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        bool negative = false;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) {
            negative = text[j] == u'-';
            ++j;
        }
        if (j < text.size() && IsDigit(text[j])) {
            long long exponent = 0;
            number += negative ? "e-" : "e";
            for (; j < text.size() && IsDigit(text[j]); ++j) {
                number += static_cast<char>(text[j].unicode());
                exponent = std::min(exponent * 10 + (text[j].unicode() - u'0'), 1'000'000'000LL);
            }
            magnitude += negative ? -exponent : exponent;
        }
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // atof gives HUGE_VAL for overflow and 0 for underflow, with the sign of the text.
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return number[0] == '-' ? -value : value;
    }
    return value;
}

// printf("%.*g") of a value, independent of the process locale. Minus zero is written as 0.
template <typename T>
QString GeneralText(T value, int precision) {
    if (value == 0) {
        return QStringLiteral("0");
    }
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return QString::fromLatin1(buffer, end - buffer);
}

}  // namespace

double ToNumber(const QString& text) { return ReadDecimal(FoldFullWidth(text)); }

float ToSingle(const QString& text) {
    const double value = ToNumber(text);
    // Beyond the largest single plus half a step the value rounds to infinity; casting such a
    // double to float is undefined, so it is done here.
    constexpr double kSingleLimit = 340282356779733661637539395458142568448.0;  // 2^128 - 2^103
    if (std::fabs(value) >= kSingleLimit) {
        const float infinity = std::numeric_limits<float>::infinity();
        return value < 0 ? -infinity : infinity;
    }
    return static_cast<float>(value);
}

int ToInt(const QString& text) {
    const QString folded = FoldFullWidth(text);
    qsizetype i = SkipBlanks(folded, 0);
    bool negative = false;
    if (i < folded.size() && (folded[i] == u'+' || folded[i] == u'-')) {
        negative = folded[i] == u'-';
        ++i;
    }
    // Out of range values are clamped to the integer range instead of wrapping.
    long long value = 0;
    for (; i < folded.size() && IsDigit(folded[i]); ++i) {
        value =
            std::min(value * 10 + (folded[i].unicode() - u'0'), -static_cast<long long>(INT_MIN));
    }
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

QString ToText(int value) { return QString::number(value); }
QString ToText(long value) { return QString::number(value); }
QString ToText(long long value) { return QString::number(value); }
QString ToText(double value) { return GeneralText(value, 13); }
QString ToText(float value) { return GeneralText(value, 6); }
QString ToText(bool value) { return value ? QStringLiteral("真") : QStringLiteral("假"); }

double Round(double x, int n) {
    if (x == 0) {
        return 0;
    }
    const double scale = std::pow(10.0, std::fabs(static_cast<double>(n)));
    if (std::isinf(scale) && std::isfinite(x)) {
        // More places than a double holds leave it as it is; a power of ten beyond the doubles
        // rounds every finite value to 0 (the plain sum would give x or NaN).
        return n > 0 ? x : 0.0;
    }
    const double m = std::fabs(x);
    const double f = (n > 0 ? m * scale : n < 0 ? m / scale : m) + 0.000000000001;
    if (std::isinf(f) && std::isfinite(x)) {
        return x;  // too large to carry n more places: nothing to round
    }
    double w = 0;
    const double r = std::modf(f, &w);
    const double whole = r >= 0.5 ? w + 1 : w;
    const double magnitude = n > 0 ? whole / scale : n < 0 ? whole * scale : whole;
    return std::copysign(magnitude, x);
}

}  // namespace varnhold
