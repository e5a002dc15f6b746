#include <gtest/gtest.h>

#include "purchasing/PurchaseLines.h"

namespace varnhold {
namespace {

// Every box of a line is taken only when it plainly is what it stands for; the first failed
// check speaks.
TEST(PurchaseLinesTest, LinesTakeOnlyPlainPricesAndQuantities) {
    using R = PurchaseLineRefusal;
    const struct {
        PurchaseEntry entry;
        R refusal;
    } cases[] = {
        {{"690", "牛奶", "2", "3", "", "5"}, R::None},
        {{"690", "牛奶", "2.125", "3", "2.5", "5.25"}, R::None},
        {{"690", "牛奶", "9999999.99", "9999999.99", "", "999999.999"}, R::PriceNotAboveCost},
        {{"690", "牛奶", "9999999", "9999999.99", "", "999999.999"}, R::None},
        {{"690", "牛奶", "0", "3", "", "1"}, R::None},  // to be marked as a gift
        {{"690", "牛奶", "", "3", "", "5"}, R::Incomplete},
        {{"690", "牛奶", "2", "3", "", ""}, R::Incomplete},
        {{"690", "牛奶", "2", "3", "", "5 "}, R::Blank},
        {{"690", "牛奶", "-1", "3", "", "5"}, R::BadCost},
        {{"690", "牛奶", "NaN", "3", "", "5"}, R::BadCost},
        {{"690", "牛奶", "inf", "3", "", "5"}, R::BadCost},
        {{"690", "牛奶", "1e3", "3", "", "5"}, R::BadCost},
        {{"690", "牛奶", "99999999999999", "3", "", "5"}, R::BadCost},
        {{"690", "牛奶", "１２", "13", "", "5"}, R::BadCost},
        {{"690", "牛奶", "1,5", "3", "", "5"}, R::BadCost},
        {{"690", "牛奶", "2", "-3", "", "5"}, R::BadRetailPrice},
        {{"690", "牛奶", "2", "3.001", "", "5"}, R::BadRetailPrice},
        {{"690", "牛奶", "2", "10000000", "", "5"}, R::BadRetailPrice},
        {{"690", "牛奶", "2", "3", "0x10", "5"}, R::BadWholesalePrice},
        {{"690", "牛奶", "2", "3", "2.5", "0"}, R::BadQuantity},
        {{"690", "牛奶", "2", "3", "", "-5"}, R::BadQuantity},
        {{"690", "牛奶", "2", "3", "", "1e9"}, R::BadQuantity},
        {{"690", "牛奶", "2", "3", "", "1000000"}, R::BadQuantity},
        {{"690", "牛奶", "2", "3", "", "1.0005"}, R::BadQuantity},
        {{"690", "牛奶", "2", "3", "", "0.5"}, R::NoQuantity},  // less than one piece
        {{"690", "牛奶", "3", "3", "", "5"}, R::PriceNotAboveCost},
        {{"690", "牛奶", "3", "4", "3", "5"}, R::PriceNotAboveCost},
        // A line total shared out: 10 for 3 pieces is 3.333333333333 each.
        {{"690", "牛奶", "10", "3.34", "", "3", true}, R::None},
        {{"690", "牛奶", "10", "3.33", "", "3", true}, R::PriceNotAboveCost},
        {{"690", "牛奶", "1e9", "3", "", "3", true}, R::BadCost},
    };
    for (const auto& c : cases) {
        const PurchaseEntry& e = c.entry;
        SCOPED_TRACE((QStringList{e.price, e.retailPrice, e.wholesalePrice, e.quantity}.join(" / ") +
                      (e.priceIsTotal ? " (小计)" : ""))
                         .toStdString());
        EXPECT_EQ(CheckPurchaseLine(e), c.refusal);
        // Every refusal but a line left incomplete tells why.
        EXPECT_EQ(PurchaseRefusalText(c.refusal).isEmpty(),
                  c.refusal == R::None || c.refusal == R::Incomplete);
    }
}

// What the list shows is what was typed, its total exact; merged quantities still fit a box.
TEST(PurchaseLinesTest, RowsShowTheValuesAsTypedAndStayWithinTheRules) {
    const PurchaseLineValues line{"690", "牛奶", "9999999", "9999999.99", "", "999999.999"};
    const std::optional<PurchaseRow> row = NewPurchaseLine(line);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->Cells().mid(8, 6),
              QStringList({"9999999", "9999999.99", "", "999999.999", "", "9999998990000"}));

    const PurchaseLineValues more{"690", "牛奶", "2.50", "3", "", "400000"};
    std::optional<PurchaseRow> merged =
        MergedPurchaseLine(*NewPurchaseLine({"690", "牛奶", "2", "3", "", "500000"}), more);
    ASSERT_TRUE(merged.has_value());
    EXPECT_EQ(merged->Cells().mid(8, 6),
              QStringList({"2.50", "3", "", "900000", "", "2250000"}));
    // A sum of seven digits is more than a quantity box takes.
    EXPECT_EQ(MergedPurchaseLine(*merged, more), std::nullopt);

    // Totals that went beyond any amount are nothing, never a clamped figure.
    std::vector<PurchaseRow> rows(3, *row);
    rows[1].subtotal = QStringLiteral("92233720368547758.07");
    EXPECT_EQ(SumPurchaseList(rows).amount, std::nullopt);
    rows[1].kind = PurchaseGiftMark();
    EXPECT_EQ(SumPurchaseList(rows).amount->ToText(), "19999997980000");
}

}  // namespace
}  // namespace varnhold
