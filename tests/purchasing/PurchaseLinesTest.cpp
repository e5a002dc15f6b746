#include <gtest/gtest.h>

#include "purchasing/PurchaseLines.h"

namespace varnhold {
namespace {

// Every box of a line is taken only when it plainly is what it stands for; the first failed
// check gives its reason, and a line left incomplete is refused without one.
TEST(PurchaseLinesTest, LinesTakeOnlyPlainPricesAndQuantities) {
    const QString ok = QStringLiteral("ok");  // the line passes
    const QString silent;                     // refused without a reason
    const QString blank = QStringLiteral("所有条目都不允许存在空格。");
    const QString badCost = QStringLiteral("进货价只能是整数部分不超过7位的数字。");
    const QString badRetail =
        QStringLiteral("零售价只能是整数部分不超过7位、小数不超过2位的数字。");
    const QString badWholesale =
        QStringLiteral("批发价只能是整数部分不超过7位、小数不超过2位的数字。");
    const QString badQuantity =
        QStringLiteral("数量只能是整数部分不超过6位、小数不超过3位的正数。");
    const QString notAboveCost = QStringLiteral("售价不能低于或等于进价，请重新设定价格。");
    const QString noQuantity = QStringLiteral("不能录入空或负数量，请重新设定数量。");
    const struct {
        PurchaseEntry entry;
        QString reason;
    } cases[] = {
        {{"690", "牛奶", "2", "3", "", "5"}, ok},
        {{"690", "牛奶", "2.125", "3", "2.5", "5.25"}, ok},
        {{"690", "牛奶", "9999999.99", "9999999.99", "", "999999.999"}, notAboveCost},
        {{"690", "牛奶", "9999999", "9999999.99", "", "999999.999"}, ok},
        {{"690", "牛奶", "0", "3", "", "1"}, ok},  // to be marked as a gift
        {{"690", "牛奶", "", "3", "", "5"}, silent},
        {{"690", "牛奶", "2", "3", "", ""}, silent},
        {{"", "牛奶", "2", "3", "", "5"}, silent},
        {{"690", "牛奶", "2", "3", "", "5 "}, blank},
        {{"690", "牛 奶", "2", "3", "", "5"}, blank},
        {{"690", "牛奶", "-1", "3", "", "5"}, badCost},
        {{"690", "牛奶", "NaN", "3", "", "5"}, badCost},
        {{"690", "牛奶", "inf", "3", "", "5"}, badCost},
        {{"690", "牛奶", "1e3", "3", "", "5"}, badCost},
        {{"690", "牛奶", "99999999999999", "3", "", "5"}, badCost},
        {{"690", "牛奶", "１２", "13", "", "5"}, badCost},
        {{"690", "牛奶", "1,5", "3", "", "5"}, badCost},
        {{"690", "牛奶", "2", "-3", "", "5"}, badRetail},
        {{"690", "牛奶", "2", "3.001", "", "5"}, badRetail},
        {{"690", "牛奶", "2", "10000000", "", "5"}, badRetail},
        {{"690", "牛奶", "2", "3", "0x10", "5"}, badWholesale},
        {{"690", "牛奶", "2", "3", "2.5", "0"}, badQuantity},
        {{"690", "牛奶", "2", "3", "", "-5"}, badQuantity},
        {{"690", "牛奶", "2", "3", "", "1e9"}, badQuantity},
        {{"690", "牛奶", "2", "3", "", "1000000"}, badQuantity},
        {{"690", "牛奶", "2", "3", "", "1.0005"}, badQuantity},
        {{"690", "牛奶", "2", "3", "", "0.5"}, noQuantity},  // less than one piece
        // Goods sold by weight: any weight to the gram.
        {{"2001", "香蕉", "8", "12", "", "0.5", false, true}, ok},
        {{"2001", "香蕉", "8", "12", "", "0.001", false, true}, ok},
        {{"2001", "香蕉", "8", "12", "", "0.000", false, true}, badQuantity},
        {{"2001", "香蕉", "8", "12", "", "1.0005", false, true}, badQuantity},
        {{"690", "牛奶", "3", "3", "", "5"}, notAboveCost},
        {{"690", "牛奶", "3", "4", "3", "5"}, notAboveCost},
        {{"690", "牛奶", "0.1", "0.10", "", "5"}, notAboveCost},
        // A line total shared out: 10 for 3 pieces is 3.333333333333 each.
        {{"690", "牛奶", "10", "3.34", "", "3", true}, ok},
        {{"690", "牛奶", "10", "3.33", "", "3", true}, notAboveCost},
        {{"690", "牛奶", "1e9", "3", "", "3", true}, badCost},
    };
    for (const auto& c : cases) {
        const PurchaseEntry& e = c.entry;
        SCOPED_TRACE(
            (QStringList{e.name, e.price, e.retailPrice, e.wholesalePrice, e.quantity}.join(" / ") +
             (e.priceIsTotal ? " (小计)" : ""))
                .toStdString());
        const Result<PurchaseLineValues> checked = CheckPurchaseLine(e);
        EXPECT_EQ(checked.Ok() ? ok : checked.Reason(), c.reason);
    }
}

// The line a passing entry gives: the boxes' texts, a line total turned into the unit price.
TEST(PurchaseLinesTest, ALineTotalIsSharedOutOverTheQuantity) {
    const struct {
        PurchaseEntry entry;
        QString cost;  // the unit price the line is listed with
    } cases[] = {
        {{"690", "牛奶", "2.50", "3", "", "5"}, "2.50"},
        {{"690", "牛奶", "10", "4", "3.5", "3", true}, "3.333333333333"},
        {{"690", "牛奶", "10", "4", "", "5.7", true}, "1.754385964912"},
        {{"690", "牛奶", "12", "4", "", "4", true}, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cost.toStdString());
        const Result<PurchaseLineValues> line = CheckPurchaseLine(c.entry);
        ASSERT_TRUE(line.Ok()) << line.Reason().toStdString();
        const PurchaseEntry& e = c.entry;
        EXPECT_EQ(
            (QStringList{line->barcode, line->name, line->cost, line->retailPrice,
                         line->wholesalePrice, line->quantity}),
            (QStringList{e.barcode, e.name, c.cost, e.retailPrice, e.wholesalePrice, e.quantity}));
    }
}

// What the list shows is what was typed, its total exact; merged quantities still fit a box.
TEST(PurchaseLinesTest, RowsShowTheValuesAsTypedAndStayWithinTheRules) {
    const PurchaseLineValues line{"690", "牛奶", "9999999", "9999999.99", "", "999999.999"};
    const Result<PurchaseRow> row = NewPurchaseLine(line);
    ASSERT_TRUE(row.Ok());
    EXPECT_EQ(row->Cells().mid(8, 6),
              QStringList({"9999999", "9999999.99", "", "999999.999", "", "9999998990000"}));

    const PurchaseLineValues more{"690", "牛奶", "2.50", "3", "", "400000"};
    const Result<PurchaseRow> merged =
        MergedPurchaseLine(*NewPurchaseLine({"690", "牛奶", "2", "3", "", "500000"}), more);
    ASSERT_TRUE(merged.Ok());
    EXPECT_EQ(merged->Cells().mid(8, 6), QStringList({"2.50", "3", "", "900000", "", "2250000"}));
    // A sum of seven digits is more than a quantity box takes.
    EXPECT_EQ(MergedPurchaseLine(*merged, more).Reason(),
              "数量只能是整数部分不超过6位、小数不超过3位的正数。");

    // Totals that went beyond any amount are nothing, never a clamped figure.
    std::vector<PurchaseRow> rows(3, *row);
    rows[1].subtotal = QStringLiteral("92233720368547758.07");
    EXPECT_EQ(SumPurchaseList(rows).amount, std::nullopt);
    rows[1].kind = PurchaseGiftMark();
    EXPECT_EQ(SumPurchaseList(rows).amount->ToText(), "19999997980000");
}

}  // namespace
}  // namespace varnhold
