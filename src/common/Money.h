#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace varnhold {

// An amount of money: a whole number of cents. Sums and products are exact; a result beyond
// the 64-bit range of cents is no amount at all (nothing), never a clamped one, so that no
// amount is ever shown or stored other than it is. Never held in binary floating point, so
// 45.67 × 3 is 137.01 and 9999.99 × 2 is 19999.98.
class Money {
public:
    constexpr Money() = default;
    static constexpr Money FromCents(std::int64_t cents) { return Money(cents); }
    // Reads a stored or typed text the way every number of the program is read (full-width forms
    // folded, the leading decimal number, nothing readable is 0), rounded to the cent half away
    // from zero on the decimal digits themselves: old texts such as "1234.56006" read 1234.56.
    // Nothing when the number is beyond what an amount holds (about 9.2 × 10^16 yuan).
    static std::optional<Money> FromText(const QString& text);

    constexpr std::int64_t Cents() const { return cents_; }
    // At most two decimals, no trailing zeros, never an exponent: 1234.56, 3.5, 1000000, -2.
    QString ToText() const;

    // The amount `quantity` times; nothing beyond the range.
    std::optional<Money> Times(long long quantity) const;
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(std::int64_t cents) : cents_(cents) {}
    std::int64_t cents_ = 0;
};

// Sums and differences of amounts: nothing when the result is beyond the range or an amount
// taken is already nothing, so a sum that went beyond stays so to its end.
std::optional<Money> operator+(std::optional<Money> a, std::optional<Money> b);
std::optional<Money> operator-(std::optional<Money> a, std::optional<Money> b);
std::optional<Money>& operator+=(std::optional<Money>& sum, std::optional<Money> amount);

// An exact decimal number with up to 18 places, for purchase prices, which keep every digit
// they were typed or derived with ("3.333333333333"); rules round to the cent where they say
// so. A number beyond about 1.7 × 10^20, read or computed, is not held: every later result of
// it is not held either, and it becomes an amount or a text only as nothing.
class Decimal {
public:
    constexpr Decimal() = default;
    // Read like Money::FromText, keeping 18 places (the 19th rounds half away from zero).
    static Decimal FromText(const QString& text);
    static Decimal Of(Money money);

    bool IsHeld() const { return held_; }
    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    // The number `quantity` times.
    Decimal Times(long long quantity) const;
    // Divided by a non-zero whole number and rounded half away from zero to the cent.
    std::optional<Money> DividedToCents(long long divisor) const;
    std::optional<Money> RoundedToCents() const { return DividedToCents(1); }
    // Divided by a non-zero number and rounded half away from zero to the cent; nothing when
    // the divisor is 0 or either is not held.
    std::optional<Money> DividedToCents(const Decimal& divisor) const;
    // Rounded half away from zero to whole units.
    std::optional<Money> RoundedToWhole() const;
    // This number in percent of `whole`, rounded half away from zero to two places and written
    // without trailing zeros (16.67, 20, -25); nothing when whole is 0 or either is not held.
    std::optional<QString> PercentOf(const Decimal& whole) const;
    // The product rounded half away from zero to 18 places: a quantity as it is stored times
    // a price.
    Decimal Times(const Decimal& factor) const;
    // Rounded half away from zero to `places` decimals (0 to 18).
    Decimal RoundedTo(int places) const;
    // Every decimal it holds, no trailing zeros, never an exponent: 3.015, 1234567.5, -2.
    // Nothing when it is not held.
    std::optional<QString> ToText() const;
    // Rounded half away from zero to `places` decimals (0 to 18) and written with exactly that
    // many: 0.524, 12.000, -0.500. Nothing when it is not held.
    std::optional<QString> ToFixedText(int places) const;
    // A number not held compares with nothing, not even itself.
    std::partial_ordering operator<=>(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return (*this <=> other) == 0; }

private:
    // The number of these units; one not held for nothing.
    static Decimal OfUnits(std::optional<__int128> units);

    __int128 units_ = 0;  // of 10^-18
    bool held_ = true;
};

// Goods sold by weight count their stock and their sold quantities in kilograms to the gram:
// three decimals, always written out ("0.524", "12.000"), so that a weight reads as one.
constexpr int kWeightPlaces = 3;
// The weight as stored and shown; nothing when it is not held.
std::optional<QString> WeightText(const Decimal& kilograms);
// Whether a stored quantity is written as a weight: digits, a point and exactly three decimals,
// a minus in front for goods given back ("0.524", "-1.250"). Whole numbers and older texts
// such as "1.5" are counted as pieces.
bool IsWeightText(const QString& quantity);

// The subtotal of a basket entry: its unit price times its quantity.
std::optional<Money> Subtotal(Money unitPrice, long long quantity);
// The selling price offered for unpriced goods: the purchase price rounded to whole yuan,
// marked up by 1.3 and rounded to whole yuan again (2.5 offers 4, 0.4 offers 0).
std::optional<Money> SystemPrice(const Decimal& cost);
// The purchase price of one piece of a split pack, to the cent (0.55 ÷ 10 gives 0.06).
std::optional<Money> SplitChildCost(const Decimal& parentCost, int pieces);
// 小计 of a stock record: quantity times purchase price, to the cent. The quantity is a whole
// number of pieces or a weight in kilograms ("10.524").
std::optional<Money> StockValue(const Decimal& cost, long long quantity);
std::optional<Money> StockValue(const Decimal& cost, const Decimal& quantity);
// The average purchase price after a purchase: the stock's and the line's quantities weighed
// at their purchase prices, to the cent. When the two quantities cancel out (stock below zero
// by just the bought quantity) there is nothing to weigh: the line's own price counts.
std::optional<Money> AverageCost(const Decimal& stockCost, long long stockQuantity,
                                 const Decimal& lineCost, long long lineQuantity);
// The same for quantities that may be weights with decimals.
std::optional<Money> AverageCost(const Decimal& stockCost, const Decimal& stockQuantity,
                                 const Decimal& lineCost, const Decimal& lineQuantity);

// Prices as the program takes them, on every page that takes one: a plain decimal number of
// at most 7 digits before the point and `decimals` after it (a lone leading or trailing point
// is fine: ".5", "5."), nothing else: no sign, blank, exponent, grouping comma or full-width
// form. The largest is 9999999.99…, so that sums and products of prices and quantities stay
// far inside what an amount holds.
std::optional<Decimal> ReadPlainPrice(const QString& text, int decimals);
// A purchased quantity: a plain decimal number above 0, at most 6 digits before the point and
// 3 after it.
std::optional<Decimal> ReadPlainQuantity(const QString& text);
// A selling price as stored, when the counter sells at it: the price rule above after
// full-width forms are folded and blanks around it dropped, with any number of decimals (old
// stores kept texts such as "1234.56006"), rounded to the cent. Nothing for any other text:
// such goods are not sold at a price other than the one stored.
std::optional<Money> ReadStoredPrice(const QString& text);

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
