#include <gtest/gtest.h>

#include "common/Money.h"

namespace varnhold {
namespace {

Money Cents(std::int64_t cents) { return Money::FromCents(cents); }
Decimal D(const char* text) { return Decimal::FromText(QString::fromUtf8(text)); }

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
        {"1e400", std::numeric_limits<std::int64_t>::max(), "92233720368547758.07"},
        {"-1e400", -std::numeric_limits<std::int64_t>::max(), "-92233720368547758.07"},
    };
    for (const auto& c : cases) {
        const Money money = Money::FromText(QString::fromUtf8(c.text));
        EXPECT_EQ(money.Cents(), c.cents) << c.text;
        EXPECT_EQ(money.ToText(), c.written) << c.text;
    }
}

TEST(MoneyTest, RulesComputeInExactCents) {
    const struct {
        const char* rule;
        Money result;
        Money expected;
    } cases[] = {
        {"9999.99 × 2", Subtotal(Money::FromText("9999.99"), 2), Cents(1999998)},
        {"45.67 × 3", Subtotal(Money::FromText("45.67"), 3), Cents(13701)},
        {"3.3 × -2", Subtotal(Money::FromText("3.3"), -2), Cents(-660)},
        {"sum", Money::FromText("0.1") + Money::FromText("0.2"), Cents(30)},
        {"max × 2 stops", Cents(std::numeric_limits<std::int64_t>::max()).Times(2),
         Cents(std::numeric_limits<std::int64_t>::max())},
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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result.Cents(), c.expected.Cents()) << c.rule;
    }
    // Stock values after those purchases.
    EXPECT_EQ(StockValue(Decimal::Of(Cents(233)), 30).ToText(), "69.9");
    EXPECT_EQ(StockValue(Decimal::Of(Cents(92)), 10).ToText(), "9.2");
    // Prices compare as typed: 2.00 is 2, and 3.0000001 is above 3, which a single would miss.
    EXPECT_TRUE(D("2.00") == D("2"));
    EXPECT_TRUE(D("3.0000001") > D("3"));
    EXPECT_TRUE(D("-1") < D(""));
}

// Margins of goods: the difference of two prices as typed, and its share of the selling price.
TEST(MoneyTest, DifferencesAndPercentsAreExact) {
    EXPECT_EQ((D("3.5") - D("2.8")).RoundedToCents().ToText(), "0.7");
    EXPECT_EQ((D("0.1") - D("0.3")).RoundedToCents().ToText(), "-0.2");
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
        const std::optional<Money> price = ReadPriceEntry(text);
        EXPECT_EQ(price ? std::optional<std::int64_t>(price->Cents()) : std::nullopt, c.priceCents)
            << c.text;
    }
}

}  // namespace
}  // namespace varnhold
