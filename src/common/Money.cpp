#include "common/Money.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <string>

#include "common/Convert.h"

namespace varnhold {
namespace {

using Int128 = __int128;

constexpr Int128 kMax128 = static_cast<Int128>((static_cast<unsigned __int128>(1) << 127) - 1);
constexpr int kPlaces = 18;
constexpr std::int64_t kMaxCents = std::numeric_limits<std::int64_t>::max();

constexpr Int128 PowerOfTen(int n) {
    Int128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}
constexpr Int128 kOne = PowerOfTen(kPlaces);
constexpr Int128 kUnitsPerCent = PowerOfTen(kPlaces - 2);

// Both ends are kept symmetric (the lowest value of the type is never produced), so that a
// magnitude can always be taken.
template <class T>
T Saturated(bool negative, T max) {
    return negative ? -max : max;
}

Int128 AddOrStop(Int128 a, Int128 b) {
    Int128 sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return Saturated(a < 0, kMax128);
    return std::max(std::min(sum, kMax128), -kMax128);
}

Int128 MultiplyOrStop(Int128 a, Int128 b) {
    Int128 product = 0;
    if (__builtin_mul_overflow(a, b, &product)) return Saturated((a < 0) != (b < 0), kMax128);
    return std::max(std::min(product, kMax128), -kMax128);
}

// a ÷ b rounded half away from zero; b is not 0.
Int128 DivideRounded(Int128 a, Int128 b) {
    const bool negative = (a < 0) != (b < 0);
    const Int128 m = a < 0 ? -a : a;
    const Int128 d = b < 0 ? -b : b;
    Int128 q = m / d;
    // r ≥ d - r instead of 2r ≥ d, which could overflow.
    const Int128 r = m % d;
    if (r >= d - r) ++q;
    return negative ? -q : q;
}

std::int64_t ClampToCents(Int128 cents) {
    if (cents > kMaxCents) return kMaxCents;
    if (cents < -kMaxCents) return -kMaxCents;
    return static_cast<std::int64_t>(cents);
}

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The blanks the C library skips before a number.
bool IsCBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// The leading decimal number of a text, in units of 10^-18, rounded half away from zero on its
// digits. Reads the forms the number conversions read: blanks, sign, digits, point, digits and
// an exponent that has a digit.
Int128 ReadUnits(const QString& text) {
    const QString folded = FoldFullWidth(text);
    qsizetype i = 0;
    while (i < folded.size() && IsCBlank(folded[i])) ++i;
    bool negative = false;
    if (i < folded.size() && (folded[i] == u'+' || folded[i] == u'-')) {
        negative = folded[i] == u'-';
        ++i;
    }
    std::string digits;
    long long wholeDigits = 0;
    for (; i < folded.size() && IsDigit(folded[i]); ++i, ++wholeDigits) {
        digits += static_cast<char>(folded[i].unicode());
    }
    if (i < folded.size() && folded[i] == u'.') {
        for (++i; i < folded.size() && IsDigit(folded[i]); ++i) {
            digits += static_cast<char>(folded[i].unicode());
        }
    }
    if (digits.empty()) return 0;
    long long exponent = 0;
    if (i < folded.size() && (folded[i] == u'e' || folded[i] == u'E')) {
        qsizetype j = i + 1;
        bool negativeExponent = false;
        if (j < folded.size() && (folded[j] == u'+' || folded[j] == u'-')) {
            negativeExponent = folded[j] == u'-';
            ++j;
        }
        for (; j < folded.size() && IsDigit(folded[j]); ++j) {
            exponent = std::min(exponent * 10 + (folded[j].unicode() - u'0'), 1'000'000'000LL);
        }
        if (negativeExponent) exponent = -exponent;
    }
    const size_t zeros = digits.find_first_not_of('0');
    if (zeros == std::string::npos) return 0;
    const std::string significant = digits.substr(zeros);
    // The value is 0.<significant> × 10^point; the units take its first point + 18 digits.
    const long long point = wholeDigits + exponent - static_cast<long long>(zeros);
    const long long taken = point + kPlaces;
    if (taken < 0) return 0;
    const long long length = static_cast<long long>(significant.size());
    Int128 units = 0;
    for (long long k = 0; k < std::min(taken, length); ++k) {
        units = MultiplyOrStop(units, 10);
        units = AddOrStop(units, significant[k] - '0');
    }
    for (long long k = length; k < taken && units < kMax128; ++k) units = MultiplyOrStop(units, 10);
    if (taken < length && significant[taken] >= '5') units = AddOrStop(units, 1);
    return negative ? -units : units;
}

constexpr int kPriceWholeDigits = 7;
constexpr int kPriceDecimals = 2;
constexpr int kQuantityDigits = 5;

}  // namespace

Money Money::FromText(const QString& text) { return Decimal::FromText(text).RoundedToCents(); }

QString Money::ToText() const {
    const bool negative = cents_ < 0;
    // Cents never reach the lowest 64-bit value, so the magnitude is representable.
    const std::int64_t magnitude = negative ? -cents_ : cents_;
    QString text = QString::number(magnitude / 100);
    const int fraction = static_cast<int>(magnitude % 100);
    if (fraction % 10 != 0) {
        text += QLatin1Char('.') + QString::number(fraction).rightJustified(2, QLatin1Char('0'));
    } else if (fraction != 0) {
        text += QLatin1Char('.') + QString::number(fraction / 10);
    }
    return negative ? QLatin1Char('-') + text : text;
}

Money Money::operator+(Money other) const {
    return Money(ClampToCents(static_cast<Int128>(cents_) + other.cents_));
}

Money Money::operator-(Money other) const {
    return Money(ClampToCents(static_cast<Int128>(cents_) - other.cents_));
}

Money Money::Times(long long quantity) const {
    return Money(ClampToCents(MultiplyOrStop(cents_, quantity)));
}

Decimal Decimal::FromText(const QString& text) {
    Decimal d;
    d.units_ = ReadUnits(text);
    return d;
}

Decimal Decimal::Of(Money money) {
    Decimal d;
    d.units_ = MultiplyOrStop(money.Cents(), kUnitsPerCent);
    return d;
}

Decimal Decimal::operator+(const Decimal& other) const {
    Decimal d;
    d.units_ = AddOrStop(units_, other.units_);
    return d;
}

Decimal Decimal::operator-(const Decimal& other) const {
    Decimal d;
    d.units_ = AddOrStop(units_, -other.units_);
    return d;
}

Decimal Decimal::Times(long long quantity) const {
    Decimal d;
    d.units_ = MultiplyOrStop(units_, quantity);
    return d;
}

Money Decimal::DividedToCents(long long divisor) const {
    return Money::FromCents(
        ClampToCents(DivideRounded(units_, MultiplyOrStop(divisor, kUnitsPerCent))));
}

Money Decimal::RoundedToWhole() const {
    return Money::FromCents(ClampToCents(MultiplyOrStop(DivideRounded(units_, kOne), 100)));
}

std::optional<QString> Decimal::PercentOf(const Decimal& whole) const {
    if (whole.units_ == 0) return std::nullopt;
    // Hundredths of a percent are written as cents are.
    return Money::FromCents(
               ClampToCents(DivideRounded(MultiplyOrStop(units_, 10000), whole.units_)))
        .ToText();
}

Decimal Decimal::Times(const Decimal& factor) const {
    // Each magnitude as whole units and a fraction (of 10^-18): the three products of whole
    // parts are exact and the one of the fractions is rounded, so nothing overflows on the way
    // unless the result itself does.
    const bool negative = (units_ < 0) != (factor.units_ < 0);
    const Int128 a = units_ < 0 ? -units_ : units_;
    const Int128 b = factor.units_ < 0 ? -factor.units_ : factor.units_;
    const Int128 aWhole = a / kOne, aFraction = a % kOne;
    const Int128 bWhole = b / kOne, bFraction = b % kOne;
    Int128 units = MultiplyOrStop(MultiplyOrStop(aWhole, bWhole), kOne);
    units = AddOrStop(units, MultiplyOrStop(aWhole, bFraction));
    units = AddOrStop(units, MultiplyOrStop(aFraction, bWhole));
    units = AddOrStop(units, DivideRounded(aFraction * bFraction, kOne));
    Decimal d;
    d.units_ = negative ? -units : units;
    return d;
}

Decimal Decimal::RoundedTo(int places) const {
    const Int128 step = PowerOfTen(kPlaces - std::clamp(places, 0, kPlaces));
    Decimal d;
    d.units_ = MultiplyOrStop(DivideRounded(units_, step), step);
    return d;
}

QString Decimal::ToText() const {
    const bool negative = units_ < 0;
    const Int128 magnitude = negative ? -units_ : units_;
    std::string whole;
    for (Int128 w = magnitude / kOne; w > 0 || whole.empty(); w /= 10) {
        whole.insert(whole.begin(), static_cast<char>('0' + static_cast<int>(w % 10)));
    }
    std::string fraction;
    for (Int128 f = magnitude % kOne, step = kOne / 10; f > 0; f %= step, step /= 10) {
        fraction += static_cast<char>('0' + static_cast<int>(f / step));
    }
    QString text = QString::fromLatin1(whole);
    if (!fraction.empty()) text += QLatin1Char('.') + QString::fromLatin1(fraction);
    return negative ? QLatin1Char('-') + text : text;
}

Money Subtotal(Money unitPrice, long long quantity) { return unitPrice.Times(quantity); }

Money SystemPrice(const Decimal& cost) {
    const Int128 whole = cost.RoundedToWhole().Cents() / 100;
    // × 1.3 as × 13 ÷ 10, rounded to whole yuan.
    return Money::FromCents(ClampToCents(MultiplyOrStop(DivideRounded(whole * 13, 10), 100)));
}

Money SplitChildCost(const Decimal& parentCost, int pieces) {
    return parentCost.DividedToCents(pieces);
}

Money StockValue(const Decimal& cost, long long quantity) {
    return cost.Times(quantity).RoundedToCents();
}

Money AverageCost(const Decimal& stockCost, long long stockQuantity, const Decimal& lineCost,
                  long long lineQuantity) {
    long long total = 0;
    if (__builtin_add_overflow(stockQuantity, lineQuantity, &total) || total == 0) {
        return lineCost.RoundedToCents();
    }
    return (lineCost.Times(lineQuantity) + stockCost.Times(stockQuantity)).DividedToCents(total);
}

std::optional<long long> ReadQuantityEntry(const QString& text) {
    static const QRegularExpression kQuantity(
        QStringLiteral("^-?[0-9]{1,%1}$").arg(kQuantityDigits));
    const QString value = FoldFullWidth(text).trimmed();
    if (!kQuantity.match(value).hasMatch()) return std::nullopt;
    return value.toLongLong();
}

std::optional<Money> ReadPriceEntry(const QString& text) {
    static const QRegularExpression kPrice(QStringLiteral("^[0-9]{0,%1}(\\.[0-9]{0,%2})?$")
                                               .arg(kPriceWholeDigits)
                                               .arg(kPriceDecimals));
    static const QRegularExpression kDigit(QStringLiteral("[0-9]"));
    const QString value = FoldFullWidth(text).trimmed();
    if (!kPrice.match(value).hasMatch() || !value.contains(kDigit)) return std::nullopt;
    return Money::FromText(value);
}

QString PriceTypingPattern() {
    return QStringLiteral("[0-9０-９]{0,%1}([.．][0-9０-９]{0,%2})?")
        .arg(kPriceWholeDigits)
        .arg(kPriceDecimals);
}

}  // namespace varnhold
