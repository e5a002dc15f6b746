/*
 * Implements exact money arithmetic on two representations: Money holds 64-bit cents, and Decimal
 * holds a 128-bit count of 10^-18 units together with a held flag. All arithmetic passes through
 * Add, Multiply and DivideRounded on optional 128-bit values. An overflow or an unheld input
 * yields nothing there, and that nothing carries to every later result; ToCents then checks the
 * 64-bit cent range. ReadUnits folds full-width forms and parses the leading number digit by
 * digit, with no floating point. The pricing rules and entry readers at the end first match text
 * against a plain-decimal pattern, then parse it and round to cents.
 */
#include "common/Money.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <string>

#include "common/Convert.h"

namespace varnhold {
namespace {

using Int128 = __int128;
using MaybeUnits = std::optional<Int128>;

// The largest __int128 value. Held rejects anything beyond ±kMax128, so the lowest value never
// appears and negation cannot overflow.
constexpr Int128 kMax128 = static_cast<Int128>((static_cast<unsigned __int128>(1) << 127) - 1);
// Decimal places of a Decimal: kOne (10^18 units) is one whole, and kUnitsPerCent (10^16 units) is
// one cent.
constexpr int kPlaces = 18;
constexpr std::int64_t kMaxCents = std::numeric_limits<std::int64_t>::max();

// Called with n from 0 to 18 only, so the product stays far inside the type.
constexpr Int128 PowerOfTen(int n) {
    Int128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}
constexpr Int128 kOne = PowerOfTen(kPlaces);
constexpr Int128 kUnitsPerCent = PowerOfTen(kPlaces - 2);

// Both ends are kept symmetric (the lowest value of the type is never held), so that a
// magnitude can always be taken.
MaybeUnits Held(Int128 value) {
    if (value > kMax128 || value < -kMax128) return std::nullopt;
    return value;
}

// An input that is already nothing gives nothing. This lets a chain such as Add(Multiply(units,
// 10), digit) in ReadUnits carry an overflow to its end.
MaybeUnits Add(MaybeUnits a, MaybeUnits b) {
    Int128 sum = 0;
    if (!a || !b || __builtin_add_overflow(*a, *b, &sum)) return std::nullopt;
    return Held(sum);
}

MaybeUnits Multiply(MaybeUnits a, MaybeUnits b) {
    Int128 product = 0;
    if (!a || !b || __builtin_mul_overflow(*a, *b, &product)) return std::nullopt;
    return Held(product);
}

// a ÷ b rounded half away from zero; b is not 0.
MaybeUnits DivideRounded(MaybeUnits a, MaybeUnits b) {
    if (!a || !b) return std::nullopt;
    const bool negative = (*a < 0) != (*b < 0);
    const Int128 m = *a < 0 ? -*a : *a;
    const Int128 d = *b < 0 ? -*b : *b;
    Int128 q = m / d;
    // r ≥ d - r instead of 2r ≥ d, which could overflow.
    const Int128 r = m % d;
    if (r >= d - r) ++q;
    return negative ? -q : q;
}

std::optional<Money> ToCents(MaybeUnits cents) {
    // The bound is symmetric, so the lowest 64-bit value is never made into a Money; Money::ToText
    // relies on this when it negates.
    if (!cents || *cents > kMaxCents || *cents < -kMaxCents) return std::nullopt;
    return Money::FromCents(static_cast<std::int64_t>(*cents));
}

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The blanks the C library skips before a number.
bool IsCBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// The leading decimal number of a text, in units of 10^-18, rounded half away from zero on its
// digits. Reads the forms the number conversions read: blanks, sign, digits, point, digits and
// an exponent that has a digit. Nothing when the number is beyond the units' range.
MaybeUnits ReadUnits(const QString& text) {
    // Folding comes first so that full-width digits, signs and points are read like ASCII ones.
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
    // Text with no digit at all ("abc", "-.") reads as 0, and no exponent is looked at.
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
            // Capping the exponent keeps the accumulation inside long long. Any capped value
            // already pushes taken beyond 40 or below 0.
            exponent = std::min(exponent * 10 + (folded[j].unicode() - u'0'), 1'000'000'000LL);
        }
        if (negativeExponent) exponent = -exponent;
    }
    // Leading zeros are counted across both the whole and the fractional digits. Example "0.05":
    // digits "005", wholeDigits 1, zeros 2, significant "5", point -1, taken 17, giving 5 × 10^16
    // units.
    const size_t zeros = digits.find_first_not_of('0');
    if (zeros == std::string::npos) return 0;
    const std::string significant = digits.substr(zeros);
    // The value is 0.<significant> × 10^point; the units take its first point + 18 digits.
    const long long point = wholeDigits + exponent - static_cast<long long>(zeros);
    const long long taken = point + kPlaces;
    // A negative taken puts the first significant digit at 10^-20 or below, which can never round
    // up to one unit. When taken is 0, that digit is at 10^-19 and still rounds below.
    if (taken < 0) return 0;
    // More digits than the range has: beyond it, whatever they are.
    if (taken > 40) return std::nullopt;
    const long long length = static_cast<long long>(significant.size());
    MaybeUnits units = 0;
    for (long long k = 0; k < std::min(taken, length); ++k) {
        units = Add(Multiply(units, 10), significant[k] - '0');
    }
    for (long long k = length; k < taken; ++k) units = Multiply(units, 10);
    // The first digit dropped decides the rounding, half away from zero on the magnitude; the sign
    // is applied only afterwards.
    if (taken < length && significant[taken] >= '5') units = Add(units, 1);
    if (!units) return std::nullopt;
    // Negation cannot overflow, since Held kept the value inside ±kMax128.
    return negative ? -*units : *units;
}

// Digit limits for the price and quantity readers at the end of the file.
constexpr int kPriceWholeDigits = 7;
constexpr int kMoneyDecimals = 2;
constexpr int kQuantityDigits = 5;
constexpr int kPurchaseQuantityDigits = 6;
constexpr int kPurchaseQuantityDecimals = 3;

}  // namespace

std::optional<Money> Money::FromText(const QString& text) {
    return Decimal::FromText(text).RoundedToCents();
}

// Examples: 350 cents give "3.5", 1205 give "12.05", and -200 give "-2".
QString Money::ToText() const {
    const bool negative = cents_ < 0;
    // Cents never reach the lowest 64-bit value, so the magnitude is representable.
    const std::int64_t magnitude = negative ? -cents_ : cents_;
    QString text = QString::number(magnitude / 100);
    const int fraction = static_cast<int>(magnitude % 100);
    // A fraction with a non-zero last digit keeps both digits, so 5 cents are padded to "05". A
    // multiple of ten keeps one digit, so 50 cents give "5".
    if (fraction % 10 != 0) {
        text += QLatin1Char('.') + QString::number(fraction).rightJustified(2, QLatin1Char('0'));
    } else if (fraction != 0) {
        text += QLatin1Char('.') + QString::number(fraction / 10);
    }
    return negative ? QLatin1Char('-') + text : text;
}

std::optional<Money> Money::Times(long long quantity) const {
    // Both factors are 64-bit, so their 128-bit product cannot overflow; ToCents alone decides
    // whether the result is an amount.
    return ToCents(Multiply(cents_, quantity));
}

std::optional<Money> operator+(std::optional<Money> a, std::optional<Money> b) {
    if (!a || !b) return std::nullopt;
    // Widened to 128 bits before adding, so the sum cannot overflow ahead of the range check in
    // ToCents.
    return ToCents(static_cast<Int128>(a->Cents()) + b->Cents());
}

std::optional<Money> operator-(std::optional<Money> a, std::optional<Money> b) {
    if (!a || !b) return std::nullopt;
    return ToCents(static_cast<Int128>(a->Cents()) - b->Cents());
}

std::optional<Money>& operator+=(std::optional<Money>& sum, std::optional<Money> amount) {
    // Once sum is nothing it stays nothing, whatever is added later.
    return sum = sum + amount;
}

Decimal Decimal::OfUnits(std::optional<__int128> units) {
    Decimal d;
    // An unheld number keeps 0 units; every operation checks held_ before looking at units_.
    d.units_ = units.value_or(0);
    d.held_ = units.has_value();
    return d;
}

Decimal Decimal::FromText(const QString& text) { return OfUnits(ReadUnits(text)); }

Decimal Decimal::Of(Money money) {
    // Every amount is held: 9.2 × 10^18 cents are 9.2 × 10^34 units.
    Decimal d;
    d.units_ = static_cast<Int128>(money.Cents()) * kUnitsPerCent;
    return d;
}

Decimal Decimal::operator+(const Decimal& other) const {
    if (!held_ || !other.held_) return OfUnits(std::nullopt);
    return OfUnits(Add(units_, other.units_));
}

Decimal Decimal::operator-(const Decimal& other) const {
    if (!held_ || !other.held_) return OfUnits(std::nullopt);
    // Negating other.units_ cannot overflow, since held units stay inside ±kMax128.
    return OfUnits(Add(units_, -other.units_));
}

Decimal Decimal::Times(long long quantity) const {
    // An unheld number stays unheld and is returned as it is.
    if (!held_) return *this;
    return OfUnits(Multiply(units_, quantity));
}

std::optional<Money> Decimal::DividedToCents(long long divisor) const {
    if (!held_) return std::nullopt;
    // Dividing by divisor × 10^16 turns units into cents in one rounded step. Example: 0.55 ÷ 10
    // is 5.5 × 10^17 ÷ 10^17, which is 5.5 and rounds to 6 cents.
    return ToCents(DivideRounded(units_, Multiply(divisor, kUnitsPerCent)));
}

std::optional<Money> Decimal::DividedToCents(const Decimal& divisor) const {
    if (!held_ || !divisor.held_ || divisor.units_ == 0) return std::nullopt;
    // Both in units of 10^-18: their quotient in cents is a hundred times the units' one. A
    // divisor of at most 16 decimals (every quantity) is divided by 100 instead, so that no
    // large dividend goes beyond the range on the way.
    if (divisor.units_ % 100 == 0) return ToCents(DivideRounded(units_, divisor.units_ / 100));
    return ToCents(DivideRounded(Multiply(units_, 100), divisor.units_));
}

std::optional<Money> Decimal::RoundedToWhole() const {
    if (!held_) return std::nullopt;
    // Rounds to whole units first and then scales to cents: 2.5 rounds to 3, which gives 300
    // cents.
    return ToCents(Multiply(DivideRounded(units_, kOne), 100));
}

std::optional<QString> Decimal::PercentOf(const Decimal& whole) const {
    if (!held_ || !whole.held_ || whole.units_ == 0) return std::nullopt;
    // Hundredths of a percent are written as cents are.
    const std::optional<Money> hundredths =
        ToCents(DivideRounded(Multiply(units_, 10000), whole.units_));
    if (!hundredths) return std::nullopt;
    return hundredths->ToText();
}

Decimal Decimal::Times(const Decimal& factor) const {
    if (!held_ || !factor.held_) return OfUnits(std::nullopt);
    // Each magnitude as whole units and a fraction (of 10^-18): the three products of whole
    // parts are exact and the one of the fractions is rounded, so nothing goes beyond the range
    // on the way unless the result itself does.
    const bool negative = (units_ < 0) != (factor.units_ < 0);
    const Int128 a = units_ < 0 ? -units_ : units_;
    const Int128 b = factor.units_ < 0 ? -factor.units_ : factor.units_;
    const Int128 aWhole = a / kOne, aFraction = a % kOne;
    const Int128 bWhole = b / kOne, bFraction = b % kOne;
    MaybeUnits units = Multiply(Multiply(aWhole, bWhole), kOne);
    units = Add(units, Multiply(aWhole, bFraction));
    units = Add(units, Multiply(aFraction, bWhole));
    // Each fraction is below 10^18, so their product is below 10^36 and stays inside the range
    // without a check.
    units = Add(units, DivideRounded(aFraction * bFraction, kOne));
    if (!units) return OfUnits(std::nullopt);
    return OfUnits(negative ? -*units : *units);
}

Decimal Decimal::RoundedTo(int places) const {
    if (!held_) return *this;
    // With 2 places the step is 10^16, and the value is rounded to a multiple of it. The clamp
    // keeps the step between 1 and 10^18.
    const Int128 step = PowerOfTen(kPlaces - std::clamp(places, 0, kPlaces));
    return OfUnits(Multiply(DivideRounded(units_, step), step));
}

std::optional<QString> Decimal::ToText() const {
    if (!held_) return std::nullopt;
    const bool negative = units_ < 0;
    const Int128 magnitude = negative ? -units_ : units_;
    std::string whole;
    // The loop runs at least once, so a whole part of 0 is written as "0".
    for (Int128 w = magnitude / kOne; w > 0 || whole.empty(); w /= 10) {
        whole.insert(whole.begin(), static_cast<char>('0' + static_cast<int>(w % 10)));
    }
    std::string fraction;
    // Digits are emitted from 10^-1 downward, and the loop stops once the remainder is 0; for
    // 3.015 it writes "015" and drops trailing zeros.
    for (Int128 f = magnitude % kOne, step = kOne / 10; f > 0; f %= step, step /= 10) {
        fraction += static_cast<char>('0' + static_cast<int>(f / step));
    }
    QString text = QString::fromLatin1(whole);
    if (!fraction.empty()) text += QLatin1Char('.') + QString::fromLatin1(fraction);
    return negative ? QLatin1Char('-') + text : text;
}

std::optional<QString> Decimal::ToFixedText(int places) const {
    const int kept = std::clamp(places, 0, kPlaces);
    const std::optional<QString> text = RoundedTo(kept).ToText();
    // After rounding to 0 places the text has no point, so it is already complete.
    if (!text || kept == 0) return text;
    const qsizetype point = text->indexOf(QLatin1Char('.'));
    const qsizetype decimals = point < 0 ? 0 : text->size() - point - 1;
    QString fixed = *text;
    if (point < 0) fixed += QLatin1Char('.');
    // Pads with zeros up to the number of places kept: with 3 places, "12" becomes "12.000" and
    // "0.5" becomes "0.500".
    return fixed + QString(kept - decimals, QLatin1Char('0'));
}

std::optional<QString> WeightText(const Decimal& kilograms) {
    return kilograms.ToFixedText(kWeightPlaces);
}

bool IsWeightText(const QString& quantity) {
    const qsizetype point = quantity.indexOf(QLatin1Char('.'));
    const qsizetype start = quantity.startsWith(QLatin1Char('-')) ? 1 : 0;
    // There must be a digit between any minus and the point, so "-.524" and ".524" fail; exactly
    // kWeightPlaces digits must follow, so "1.5" fails.
    if (point <= start || quantity.size() - point - 1 != kWeightPlaces) return false;
    for (qsizetype i = start; i < quantity.size(); ++i) {
        if (i != point && (quantity[i] < u'0' || quantity[i] > u'9')) return false;
    }
    return true;
}

std::partial_ordering Decimal::operator<=>(const Decimal& other) const {
    // An unordered result makes ==, < and > all false. This is why ReadPlainQuantity writes
    // !(quantity > Decimal()).
    if (!held_ || !other.held_) return std::partial_ordering::unordered;
    return units_ <=> other.units_;
}

std::optional<Money> Subtotal(Money unitPrice, long long quantity) {
    return unitPrice.Times(quantity);
}

std::optional<Money> SystemPrice(const Decimal& cost) {
    const std::optional<Money> whole = cost.RoundedToWhole();
    if (!whole) return std::nullopt;
    // × 1.3 as × 13 ÷ 10, rounded to whole yuan.
    return ToCents(
        Multiply(DivideRounded(Multiply(static_cast<Int128>(whole->Cents() / 100), 13), 10), 100));
}

std::optional<Money> SplitChildCost(const Decimal& parentCost, int pieces) {
    return parentCost.DividedToCents(pieces);
}

std::optional<Money> StockValue(const Decimal& cost, long long quantity) {
    return cost.Times(quantity).RoundedToCents();
}

std::optional<Money> AverageCost(const Decimal& stockCost, long long stockQuantity,
                                 const Decimal& lineCost, long long lineQuantity) {
    long long total = 0;
    // A quantity sum that overflows is treated like one that cancels to 0, and the line's own
    // price is returned.
    if (__builtin_add_overflow(stockQuantity, lineQuantity, &total) || total == 0) {
        return lineCost.RoundedToCents();
    }
    // Example: 10 in stock at 2 and 5 bought at 3.5 give 20 + 17.5 = 37.5, and 37.5 ÷ 15 is 2.5,
    // so 250 cents.
    return (lineCost.Times(lineQuantity) + stockCost.Times(stockQuantity)).DividedToCents(total);
}

std::optional<Money> StockValue(const Decimal& cost, const Decimal& quantity) {
    return cost.Times(quantity).RoundedToCents();
}

std::optional<Money> AverageCost(const Decimal& stockCost, const Decimal& stockQuantity,
                                 const Decimal& lineCost, const Decimal& lineQuantity) {
    const Decimal total = stockQuantity + lineQuantity;
    // Checking IsHeld first is needed because an unheld total never compares equal to 0.
    if (!total.IsHeld() || total == Decimal()) return lineCost.RoundedToCents();
    return (lineCost.Times(lineQuantity) + stockCost.Times(stockQuantity)).DividedToCents(total);
}

namespace {

// At most `whole` digits before the point and `decimals` after it, at least one digit in all.
bool IsPlainDecimal(const QString& text, int whole, int decimals) {
    // The pattern is built on each call from its limits. With 7 and 2 it is
    // [0-9]{0,7}(\.[0-9]{0,2})? anchored; the digit check then rejects "" and ".", which the
    // pattern alone accepts.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[0-9]{0,%1}(\\.[0-9]{0,%2})?").arg(whole).arg(decimals)));
    return pattern.match(text).hasMatch() && std::any_of(text.cbegin(), text.cend(), IsDigit);
}

}  // namespace

std::optional<Decimal> ReadPlainPrice(const QString& text, int decimals) {
    // Decimals are clamped to 0 to 18, the places a Decimal keeps.
    if (!IsPlainDecimal(text, kPriceWholeDigits, std::clamp(decimals, 0, kPlaces))) {
        return std::nullopt;
    }
    return Decimal::FromText(text);
}

std::optional<Decimal> ReadPlainQuantity(const QString& text) {
    if (!IsPlainDecimal(text, kPurchaseQuantityDigits, kPurchaseQuantityDecimals)) {
        return std::nullopt;
    }
    const Decimal quantity = Decimal::FromText(text);
    // The pattern allows no sign, so this check rejects only zeros such as "0" or "0.000".
    if (!(quantity > Decimal())) return std::nullopt;
    return quantity;
}

std::optional<Money> ReadStoredPrice(const QString& text) {
    // Up to 18 decimals pass the pattern and are kept exactly until the final rounding to the
    // cent.
    const std::optional<Decimal> price = ReadPlainPrice(FoldFullWidth(text).trimmed(), kPlaces);
    if (!price) return std::nullopt;
    return price->RoundedToCents();
}

std::optional<long long> ReadQuantityEntry(const QString& text) {
    static const QRegularExpression kQuantity(
        QStringLiteral("^-?[0-9]{1,%1}$").arg(kQuantityDigits));
    const QString value = FoldFullWidth(text).trimmed();
    if (!kQuantity.match(value).hasMatch()) return std::nullopt;
    return value.toLongLong();
}

std::optional<Money> ReadPriceEntry(const QString& text) {
    const std::optional<Decimal> price =
        ReadPlainPrice(FoldFullWidth(text).trimmed(), kMoneyDecimals);
    if (!price) return std::nullopt;
    return price->RoundedToCents();
}

QString PriceTypingPattern() {
    // Both ASCII and full-width digits and points are accepted, because this pattern checks text
    // as typed, before any folding.
    return QStringLiteral("[0-9０-９]{0,%1}([.．][0-9０-９]{0,%2})?")
        .arg(kPriceWholeDigits)
        .arg(kMoneyDecimals);
}

}  // namespace varnhold
