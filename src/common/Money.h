#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace varnhold {

// An amount of money: a whole number of cents. Sums and products are exact; a result beyond
// the 64-bit range stops at its end instead of wrapping. Never held in binary floating point,
// so 45.67 × 3 is 137.01 and 9999.99 × 2 is 19999.98.
class Money {
public:
    constexpr Money() = default;
    static constexpr Money FromCents(std::int64_t cents) { return Money(cents); }
    // Reads a stored or typed text as every number has always been read (full-width forms
    // folded, the leading decimal number, nothing readable is 0), rounded to the cent half away
    // from zero on the decimal digits themselves: old texts such as "1234.56006" read 1234.56.
    static Money FromText(const QString& text);

    constexpr std::int64_t Cents() const { return cents_; }
    // At most two decimals, no trailing zeros, never an exponent: 1234.56, 3.5, 1000000, -2.
    QString ToText() const;

    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money& operator+=(Money other) { return *this = *this + other; }
    // The amount `quantity` times.
    Money Times(long long quantity) const;
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(std::int64_t cents) : cents_(cents) {}
    std::int64_t cents_ = 0;
};

// An exact decimal number with up to 18 places, for purchase prices, which keep every digit
// they were typed or derived with ("3.333333333333"); rules round to the cent where they say
// so. Magnitudes beyond about 10^20 stop there.
class Decimal {
public:
    constexpr Decimal() = default;
    // Read like Money::FromText, keeping 18 places (the 19th rounds half away from zero).
    static Decimal FromText(const QString& text);
    static Decimal Of(Money money);

    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    // The number `quantity` times.
    Decimal Times(long long quantity) const;
    // Divided by a non-zero whole number and rounded half away from zero to the cent.
    Money DividedToCents(long long divisor) const;
    Money RoundedToCents() const { return DividedToCents(1); }
    // Rounded half away from zero to whole units.
    Money RoundedToWhole() const;
    // This number in percent of `whole`, rounded half away from zero to two places and written
    // without trailing zeros (16.67, 20, -25); nothing when whole is 0.
    std::optional<QString> PercentOf(const Decimal& whole) const;
    // The product rounded half away from zero to 18 places: a quantity as it is stored times
    // a price.
    Decimal Times(const Decimal& factor) const;
    // Rounded half away from zero to `places` decimals (0 to 18).
    Decimal RoundedTo(int places) const;
    // Every decimal it holds, no trailing zeros, never an exponent: 3.015, 1234567.5, -2.
    QString ToText() const;
    auto operator<=>(const Decimal&) const = default;

private:
    __int128 units_ = 0;  // of 10^-18
};

// The subtotal of a basket entry: its unit price times its quantity.
Money Subtotal(Money unitPrice, long long quantity);
// The selling price offered for unpriced goods: the purchase price rounded to whole yuan,
// marked up by 1.3 and rounded to whole yuan again (2.5 offers 4, 0.4 offers 0).
Money SystemPrice(const Decimal& cost);
// The purchase price of one piece of a split pack, to the cent (0.55 ÷ 10 gives 0.06).
Money SplitChildCost(const Decimal& parentCost, int pieces);
// 小计 of a stock record: quantity times purchase price, to the cent.
Money StockValue(const Decimal& cost, long long quantity);
// The average purchase price after a purchase: the stock's and the line's quantities weighed
// at their purchase prices, to the cent. When the two quantities cancel out (stock below zero
// by just the bought quantity) there is nothing to weigh: the line's own price counts.
Money AverageCost(const Decimal& stockCost, long long stockQuantity, const Decimal& lineCost,
                  long long lineQuantity);

// What the cashier may type into the basket. Full-width digits, point and minus count as
// their ASCII forms; blanks around the value are ignored.
// A quantity: a whole number of at most 5 digits, with a leading minus for goods returned.
std::optional<long long> ReadQuantityEntry(const QString& text);
// A unit price: at most 7 digits before the point and 2 after it, no sign.
std::optional<Money> ReadPriceEntry(const QString& text);
// The same price rule for an input box while the text is being typed (the empty text, a
// lone point and a trailing point are allowed there).
QString PriceTypingPattern();

}  // namespace varnhold
