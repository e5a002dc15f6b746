/*
 * Checks Money, a signed 64-bit count of cents, and Decimal, an exact decimal with a wider but
 * bounded range, together with the pricing rules and entry readers built on them. Amounts read
 * from text round half away from zero on the decimal digits. Arithmetic that leaves the range
 * gives std::nullopt, and a sum that once left it stays so. Decimals past their range are not held
 * and compare false with everything.
 */
#include <gtest/gtest.h>

#include <limits>

#include "common/Money.h"

namespace varnhold {
namespace {

Money Cents(std::int64_t cents) { return Money::FromCents(cents); }
Decimal D(const char* text) { return Decimal::FromText(QString::fromUtf8(text)); }
// This calls value() unchecked, so it is only given texts that read as an amount.
Money M(const char* text) { return Money::FromText(QString::fromUtf8(text)).value(); }
// The largest cent count, written 92233720368547758.07. The tests take -kMaxCents as the lowest
// amount, and one cent past either end is beyond.
constexpr std::int64_t kMaxCents = std::numeric_limits<std::int64_t>::max();

// Only the leading number counts, and full-width digits fold: 12.5元 is 1250 cents and text without
// a number is 0 cents. Every row here must give an amount.
TEST(MoneyTest, ReadsTextsToTheCentAndWritesAtMostTwoDecimals) {
    const struct {
        const char* text;
        std::int64_t cents;
        const char* written;
    } cases[] = {
        {"1234.56", 123456, "1234.56"},
        {"12345.67", 1234567, "12345.67"},
        {"1234.56006", 123456, "1234.56"},  // single-precision texts of older stores
        {"137.00999", 13701, "137.01"},
        {"1e+06", 100000000, "1000000"},
        {"1.23457e+06", 123457000, "1234570"},
        {"1000000", 100000000, "1000000"},
        {"3.50", 350, "3.5"},
        {"0.1", 10, "0.1"},
        {"0.005", 1, "0.01"},  // halves away from zero, from the digits and not from a double
        {"0.00499999", 0, "0"},
        {"-0.005", -1, "-0.01"},
        {"-2.345", -235, "-2.35"},
        {"2.675", 268, "2.68"},  // 2.67499999… as a double
        {"12.5元", 1250, "12.5"},
        {"１２．５", 1250, "12.5"},
        {"  +7", 700, "7"},
        {"", 0, "0"},
        {"abc", 0, "0"},
        {"inf", 0, "0"},
        {"-0", 0, "0"},
        {"5e-3", 1, "0.01"},
        {"1e-400", 0, "0"},
        {"92233720368547758.07", kMaxCents, "92233720368547758.07"},
        {"-92233720368547758.07", -kMaxCents, "-92233720368547758.07"},
    };
    for (const auto& c : cases) {
        const std::optional<Money> money = Money::FromText(QString::fromUtf8(c.text));
        ASSERT_TRUE(money.has_value()) << c.text;
        EXPECT_EQ(money->Cents(), c.cents) << c.text;
        // The written form drops trailing zeros and a bare point: 350 cents is 3.5, and 100000000
        // cents is 1000000.
        EXPECT_EQ(money->ToText(), c.written) << c.text;
    }
}

// Numbers beyond what an amount holds are no amount: never one clamped at the end of the range.
TEST(MoneyTest, NumbersBeyondTheRangeAreNoAmount) {
    // The first two texts are one cent past the range. 1e20 fits a double yet passes the amount
    // range.
    for (const char* text : {"92233720368547758.08", "-92233720368547758.08", "1e400", "-1e400",
                             "1e309", "99999999999999999999", "1e20", "1e999999999999"}) {
        EXPECT_EQ(Money::FromText(QString::fromUtf8(text)), std::nullopt) << text;
    }
    // Decimals hold more, but not without end; what goes beyond stays beyond.
    EXPECT_TRUE(D("99999999999999999999").IsHeld());
    // Each Decimal here passes the range or is built from one that did: a 14-digit by 8-digit
    // product, a sum past the bound, and 1e309 minus itself or times 0. The last two stay beyond
    // instead of becoming 0.
    for (const Decimal& d :
         {D("1e309"), D("1e21"), D("-1e400"), D("99999999999999").Times(D("99999999")),
          D("170141183460469231731") + D("1"), D("1e20").Times(2), D("1e309") - D("1e309"),
          D("1e309").Times(0)}) {
        EXPECT_FALSE(d.IsHeld());
        EXPECT_EQ(d.ToText(), std::nullopt);
        EXPECT_EQ(d.RoundedToCents(), std::nullopt);
        // A Decimal that is not held compares false with anything, itself included.
        EXPECT_FALSE(d == d);
        EXPECT_FALSE(d > Decimal() || d < Decimal() || d == Decimal());
    }
    EXPECT_EQ(D("1e309").PercentOf(D("1")), std::nullopt);
    EXPECT_EQ(D("1").PercentOf(D("1e309")), std::nullopt);
    EXPECT_EQ(D("1e19").PercentOf(D("0.0001")), std::nullopt);
    // Held by a Decimal, beyond an amount.
    EXPECT_EQ(D("99999999999999999999").RoundedToCents(), std::nullopt);
}

// Worked rows: SplitChildCost divides the exact cost, so 0.545 ÷ 10 is 0.0545 and gives 5 cents,
// while 1 ÷ 8 is 0.125, rounded half away from zero to 13. AverageCost weighs the stock's quantity
// at its last price against the new purchase: (2.00 × 20 + 3.00 × 10) / 30 is 2.333… and gives
// 233. Where the quantities sum to zero, the rows expect the new price rounded, so 1.234 gives
// 123. StockValue rounds the exact product: 3.333333333333 × 3 is 9.999999999999 and gives 1000
// cents.
TEST(MoneyTest, RulesComputeInExactCents) {
    const struct {
        const char* rule;
        std::optional<Money> result;
        std::optional<Money> expected;
    } cases[] = {
        {"9999.99 × 2", Subtotal(M("9999.99"), 2), Cents(1999998)},
        {"45.67 × 3", Subtotal(M("45.67"), 3), Cents(13701)},
        {"3.3 × -2", Subtotal(M("3.3"), -2), Cents(-660)},
        {"sum", M("0.1") + M("0.2"), Cents(30)},
        {"difference", M("0.1") - M("0.3"), Cents(-20)},
        {"max × 2 is beyond", Cents(kMaxCents).Times(2), std::nullopt},
        {"max × -1", Cents(kMaxCents).Times(-1), Cents(-kMaxCents)},
        {"max + 0.01 is beyond", Cents(kMaxCents) + Cents(1), std::nullopt},
        {"-max - 0.01 is beyond", Cents(-kMaxCents) - Cents(1), std::nullopt},
        {"max - -0.01 is beyond", Cents(kMaxCents) - Cents(-1), std::nullopt},
        {"beyond stays beyond", (Cents(kMaxCents) + Cents(1)) - Cents(kMaxCents), std::nullopt},
        {"14 digits × 8 digits", Subtotal(M("99999999999999"), 99999999), std::nullopt},
        {"offer of a price beyond", SystemPrice(D("1e309")), std::nullopt},
        {"offer of 10^17", SystemPrice(D("1e17")), std::nullopt},
        {"value beyond", StockValue(D("1e17"), 1000), std::nullopt},
        {"average beyond", AverageCost(D("1e20"), 10, D("1e20"), 10), std::nullopt},
        {"offer 2.5", SystemPrice(D("2.5")), Cents(400)},
        {"offer 0.4", SystemPrice(D("0.4")), Cents(0)},
        {"offer 10", SystemPrice(D("10")), Cents(1300)},
        {"offer 5 (6.5 rounds up)", SystemPrice(D("5")), Cents(700)},
        {"offer 2.4999", SystemPrice(D("2.4999")), Cents(300)},
        {"0.55 ÷ 10", SplitChildCost(D("0.55"), 10), Cents(6)},
        {"1.02 ÷ 12", SplitChildCost(D("1.02"), 12), Cents(9)},
        {"0.35 ÷ 10", SplitChildCost(D("0.35"), 10), Cents(4)},
        {"0.545 ÷ 10", SplitChildCost(D("0.545"), 10), Cents(5)},  // not 0.55 ÷ 10
        {"10 ÷ 3", SplitChildCost(D("10"), 3), Cents(333)},
        {"1 ÷ 8", SplitChildCost(D("1"), 8), Cents(13)},
        {"value 3.333333333333 × 3", StockValue(D("3.333333333333"), 3), Cents(1000)},
        {"value 2.5 × -3", StockValue(D("2.5"), -3), Cents(-750)},
        {"value 0.125 × 1", StockValue(D("0.125"), 1), Cents(13)},
        {"value of cents", StockValue(Decimal::Of(Cents(6)), 10), Cents(60)},
        // One goods bought three times, 10 pieces each at 1, 2 and 3; the stock's last
        // purchase price counts for the pieces in stock.
        {"first purchase", AverageCost(D(""), 0, D("1.00"), 10), Cents(100)},
        {"second purchase", AverageCost(D("1.00"), 10, D("2.00"), 10), Cents(150)},
        {"third purchase", AverageCost(D("2.00"), 20, D("3.00"), 10), Cents(233)},
        {"7 at 0.8 and 3 at 1.2", AverageCost(D("0.8"), 7, D("1.2"), 3), Cents(92)},
        {"quantities cancel out", AverageCost(D("5"), -3, D("1.234"), 3), Cents(123)},
        {"price as typed", AverageCost(D("0"), 0, D("3.333333333333"), 3), Cents(333)},
        // Goods sold by weight: quantities in kilograms with three decimals, exact.
        {"2.345 kg at 9.5 onto 10 kg at 8", AverageCost(D("8"), D("10.000"), D("9.5"), D("2.345")),
         Cents(828)},  // 102.2775 / 12.345 = 8.2849…
        {"whole quantities as decimals", AverageCost(D("2.00"), D("20"), D("3.00"), D("10")),
         Cents(233)},
        {"weights cancel out", AverageCost(D("5"), D("-2.345"), D("1.234"), D("2.345")),
         Cents(123)},
        {"weighed average beyond", AverageCost(D("1e20"), D("10"), D("1e20"), D("10")),
         std::nullopt},
        {"value 12.345 kg at 8.28", StockValue(D("8.28"), D("12.345")), Cents(10222)},
        {"value of half a cent", StockValue(D("5"), D("0.001")), Cents(1)},
        {"value of half a cent below 0", StockValue(D("5"), D("-0.001")), Cents(-1)},
        {"value 0.333 kg at 1.5", StockValue(D("1.5"), D("0.333")), Cents(50)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, c.expected) << c.rule;
    }
    // A sum that went beyond the range is nothing to its end.
    std::optional<Money> sum = Money();
    for (int i = 0; i < 3; ++i) sum += Cents(kMaxCents / 2);
    sum += Cents(-kMaxCents);
    EXPECT_EQ(sum, std::nullopt);
    // Stock values after those purchases.
    EXPECT_EQ(StockValue(Decimal::Of(Cents(233)), 30)->ToText(), "69.9");
    EXPECT_EQ(StockValue(Decimal::Of(Cents(92)), 10)->ToText(), "9.2");
    // Prices compare as typed: 2.00 is 2, and 3.0000001 is above 3, which a single would miss.
    EXPECT_TRUE(D("2.00") == D("2"));
    EXPECT_TRUE(D("3.0000001") > D("3"));
    EXPECT_TRUE(D("-1") < D(""));
}

// Margins of goods: the difference of two prices as typed, and its share of the selling price.
TEST(MoneyTest, DifferencesAndPercentsAreExact) {
    // The difference is exact before rounding: 0.1 - 0.3 is -0.2, not the -0.19999… of doubles.
    EXPECT_EQ((D("3.5") - D("2.8")).RoundedToCents()->ToText(), "0.7");
    EXPECT_EQ((D("0.1") - D("0.3")).RoundedToCents()->ToText(), "-0.2");
    // Percents round half away from zero to two places: 0.2 / 1.2 is 16.666…% and gives 16.67, and
    // 0.00005 / 1 is 0.005% and gives 0.01. A whole that reads as zero, whether typed or
    // unreadable, gives no percent.
    const struct {
        const char* part;
        const char* whole;
        std::optional<QString> percent;
    } cases[] = {
        {"0.2", "1.2", "16.67"},
        {"0.7", "3.5", "20"},
        {"-0.5", "2", "-25"},
        {"1", "8", "12.5"},
        {"0.00005", "1", "0.01"},
        {"-0.00005", "1", "-0.01"},
        {"0.00004", "1", "0"},
        {"3", "0", std::nullopt},
        {"3", "abc", std::nullopt},
        {"1", "0.000000000000000000001", std::nullopt},  // nothing left of it to divide by
    };
    for (const auto& c : cases) {
        EXPECT_EQ(D(c.part).PercentOf(D(c.whole)), c.percent) << c.part << " / " << c.whole;
    }
}

// The quantity reader takes a whole number of at most five digits, with an optional minus in ASCII
// or full width and blanks around it: 99999 passes, 100000 does not. The price reader takes no
// sign, at most two decimals and at most seven digits before the point, so 9999999.99 passes and
// 10000000 does not. Both refuse exponents, a plus sign, trailing text and digits of other
// scripts.
TEST(MoneyTest, BasketEntriesTakeOnlyShortWholeQuantitiesAndPlainPrices) {
    const struct {
        const char* text;
        std::optional<long long> quantity;
        std::optional<std::int64_t> priceCents;
    } cases[] = {
        {"3", 3, 300},
        {"３", 3, 300},
        {"-2", -2, std::nullopt},
        {"－２", -2, std::nullopt},
        {" 12 ", 12, 1200},
        {"99999", 99999, 9999900},
        {"100000", std::nullopt, 10000000},
        {"0", 0, 0},
        {"1.9", std::nullopt, 190},
        {"2.5", std::nullopt, 250},
        {"1e3", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {".", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {".5", std::nullopt, 50},
        {"5.", std::nullopt, 500},
        {"1.999", std::nullopt, std::nullopt},
        {"9999999.99", std::nullopt, 999999999},
        {"10000000", std::nullopt, std::nullopt},
        {"１２．３４", std::nullopt, 1234},
        {"3😀", std::nullopt, std::nullopt},
        {"1; DROP TABLE 库存表", std::nullopt, std::nullopt},
        {"٣", std::nullopt, std::nullopt},  // digits of other scripts are no digits here
        {"+3", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(ReadQuantityEntry(text), c.quantity) << c.text;
        // Prices are compared as cent counts, so a refused entry and an accepted one fit in one
        // optional.
        const std::optional<Money> price = ReadPriceEntry(text);
        EXPECT_EQ(price ? std::optional<std::int64_t>(price->Cents()) : std::nullopt, c.priceCents)
            << c.text;
    }
}

// One rule for every price the program takes from the user or sells at, and one for the
// quantities of a purchase: what passes is read exactly as it stands.
TEST(MoneyTest, PricesAndPurchasedQuantitiesArePlainDecimals) {
    // ReadPlainPrice refuses a text with more decimals than its limit instead of rounding it: with
    // a limit of 2, both 1.125 and 0.000 are refused. It takes no sign, blank, full-width digit or
    // trailing text, and at most seven digits before the point. ReadPlainQuantity refuses zero,
    // more than three decimals, and 1000000 or more. ReadStoredPrice takes full-width digits and
    // surrounding blanks and rounds to cents, turning 1.125 into 1.13 and 999999.999 into 1000000.
    const struct {
        const char* text;
        std::optional<QString> cost;      // a purchase price: every decimal kept
        std::optional<QString> price;     // a selling price: at most 2 decimals
        std::optional<QString> quantity;  // a purchased quantity
        std::optional<QString> stored;    // a stored selling price at the counter, in cents
    } cases[] = {
        {"12", "12", "12", "12", "12"},
        {"3.50", "3.5", "3.5", "3.5", "3.5"},
        {".5", "0.5", "0.5", "0.5", "0.5"},
        {"5.", "5", "5", "5", "5"},
        {"0", "0", "0", std::nullopt, "0"},
        {"0.000", "0", std::nullopt, std::nullopt, "0"},
        {"1.125", "1.125", std::nullopt, "1.125", "1.13"},
        {"1.1234", "1.1234", std::nullopt, std::nullopt, "1.12"},
        {"9999999.99", "9999999.99", "9999999.99", std::nullopt, "9999999.99"},
        {"999999.999", "999999.999", std::nullopt, "999999.999", "1000000"},
        {"1000000", "1000000", "1000000", std::nullopt, "1000000"},
        {"10000000", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"99999999999999", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"1e309", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"-1", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"-0", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"+1", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"１２", std::nullopt, std::nullopt, std::nullopt, "12"},
        {"1,5", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"1.5元", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {" 2", std::nullopt, std::nullopt, std::nullopt, "2"},
        {"2\n", std::nullopt, std::nullopt, std::nullopt, "2"},
        {"nan", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {".", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"1.2.3", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"٣", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    // Turns a reader's result into its written text, so each row compares values and refusals
    // alike.
    auto text = [](const std::optional<Decimal>& d) {
        return d ? d->ToText() : std::optional<QString>();
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.text);
        EXPECT_EQ(text(ReadPlainPrice(typed, 18)), c.cost) << c.text;
        EXPECT_EQ(text(ReadPlainPrice(typed, 2)), c.price) << c.text;
        EXPECT_EQ(text(ReadPlainQuantity(typed)), c.quantity) << c.text;
        const std::optional<Money> stored = ReadStoredPrice(typed);
        EXPECT_EQ(stored ? std::optional<QString>(stored->ToText()) : std::nullopt, c.stored)
            << c.text;
    }
}

}  // namespace
}  // namespace varnhold

namespace varnhold {
namespace {

// WeightText writes exactly three decimals, rounding half away from zero: 0.0005 gives 0.001,
// -1.2345 gives -1.235, and 3.9999 carries to 4.000. ToFixedText rounds the same way to any count
// of places.
TEST(MoneyTest, WeightsAreWrittenWithThreeDecimalsRoundedHalfAwayFromZero) {
    const struct {
        const char* read;
        const char* written;
    } cases[] = {
        {"0.524", "0.524"}, {"12", "12.000"},   {"1.5", "1.500"},    {"0.0005", "0.001"},
        {"0.0004", "0.000"}, {"-0.5", "-0.500"}, {"-1.2345", "-1.235"}, {"3.9999", "4.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        EXPECT_EQ(WeightText(Decimal::FromText(QString::fromUtf8(c.read))),
                  QString::fromUtf8(c.written));
    }
    EXPECT_EQ(Decimal::FromText(QStringLiteral("2.345")).ToFixedText(2), QStringLiteral("2.35"));
    EXPECT_EQ(Decimal::FromText(QStringLiteral("2.5")).ToFixedText(0), QStringLiteral("3"));
    // Twenty-five digits pass the Decimal range, so no weight text can be written for it.
    const Decimal beyond = Decimal::FromText(QStringLiteral("1000000000000000000000000"));
    ASSERT_FALSE(beyond.IsHeld());
    EXPECT_EQ(WeightText(beyond), std::nullopt);
}

// Stored quantities written as weights, and those that count pieces.
TEST(MoneyTest, WeightTextsAreToldFromPieces) {
    // A weight text is an optional minus, at least one digit, a point and exactly three digits,
    // with nothing else. So .524 lacks the leading digit, 1.5000 has four decimals, and a leading
    // blank or trailing letter also fails.
    for (const char* weight : {"0.524", "12.000", "-0.335", "1234.500"}) {
        EXPECT_TRUE(IsWeightText(QString::fromUtf8(weight))) << weight;
    }
    for (const char* pieces :
         {"3", "-2", "1.5", "1.50", "1.5000", ".524", "-.524", "0.52a", "", " 0.524", "1,524"}) {
        EXPECT_FALSE(IsWeightText(QString::fromUtf8(pieces))) << pieces;
    }
}

}  // namespace
}  // namespace varnhold
