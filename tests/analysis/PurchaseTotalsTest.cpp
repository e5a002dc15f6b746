/*
 * Checks that three views of one month's purchases agree on what was paid: the supplier shares,
 * the category shares with their pie status lines, and the monthly purchase report all come to
 * 590, the sum of the documents' 总金额. SetUp books three documents through Document and Line, which
 * add rows to 2024进货单 and 2024进货详单 joined by the same 自动单号. The test then reads them back through
 * SupplierPurchaseShares, CategoryPurchaseShares, DrawShareChart and BuildReport. A day report and
 * day shares for the first delivery are checked the same way.
 */
#include <gtest/gtest.h>

#include "analysis/Reports.h"
#include "analysis/ShareData.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

// March of a shop as the purchase form books it: two deliveries, one of them with goods given
// free, and 红茶 bought in both at two prices. What was paid is the documents' 总金额, 590.
class PurchaseTotalsTest : public test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // 总金额 200 is the 200 of 红茶 alone; the gift line's 10 below is left out of it.
        Document("2024030409051", "丰收批发", "200", "2024年3月4日9时5分");
        Line("2024030409051", "饮料", "690", "红茶", "2", "100", "200", "");
        Line("2024030409051", "零食", "693", "口香糖", "1", "10", "10", "1");
        // 总金额 390 is 72 + 318, the two lines' 小计.
        Document("2024031815302", "宏达商行", "390", "2024年3月18日15时30分");
        Line("2024031815302", "饮料", "690", "红茶", "2.4", "30", "72", "");
        Line("2024031815302", "零食", "691", "薯片", "3", "106", "318", "");
        // A delivery of April belongs to no total of March.
        Document("2024040108003", "宏达商行", "50", "2024年4月1日8时");
        Line("2024040108003", "零食", "691", "薯片", "5", "10", "50", "");
    }
    void Document(const QString& number, const QString& supplier, const QString& total,
                  const QString& time) {
        Add("2024进货单",
            {{"自动单号", number}, {"供货商", supplier}, {"总金额", total}, {"录入时间", time}});
    }
    void Line(const QString& number, const QString& category, const QString& barcode,
              const QString& name, const QString& cost, const QString& quantity,
              const QString& subtotal, const QString& gift) {
        Add("2024进货详单", {{"自动单号", number},
                             {"商品类别", category},
                             {"条码", barcode},
                             {"商品名称", name},
                             {"进价", cost},
                             {"数量", quantity},
                             {"小计", subtotal},
                             {"赠品", gift}});
    }
    // Starts from a zero Money held as an optional, since each group's amount is optional; value()
    // needs the sum to be present once every group is added.
    static Money Sum(const std::vector<ShareGroup>& groups) {
        std::optional<Money> total = Money();
        for (const ShareGroup& group : groups) total += group.amount;
        return total.value();
    }

    // Day 20 matches the 20 March date the monthly report is built with below.
    const Period march_{PeriodSpan::Month, 2024, 3, 20};
};

TEST_F(PurchaseTotalsTest, SupplierPieCategoryPieAndReportAllSayWhatWasPaid) {
    // FromText returns an optional, dereferenced here as the text is a plain amount.
    const Money paid = *Money::FromText("590");

    const std::vector<ShareGroup> suppliers = SupplierPurchaseShares(store_, march_);
    // 200 + 390 = 590, one group per supplier from the March documents; April's 50 is not in
    // 宏达商行's group.
    EXPECT_EQ(suppliers, (std::vector<ShareGroup>{{"丰收批发", *Money::FromText("200")},
                                                  {"宏达商行", *Money::FromText("390")}}));
    EXPECT_EQ(Sum(suppliers), paid);

    // The gift's 10 is no purchase amount of 零食.
    const std::vector<ShareGroup> categories = CategoryPurchaseShares(store_, march_);
    // 饮料 is 200 + 72 from both 红茶 lines; 零食 is 薯片's 318 without the 10 of the gift line.
    EXPECT_EQ(categories, (std::vector<ShareGroup>{{"饮料", *Money::FromText("272")},
                                                   {"零食", *Money::FromText("318")}}));
    EXPECT_EQ(Sum(categories), paid);
    PieChartSettings chart;
    EXPECT_EQ(DrawShareChart(store_, ShareKind::CategoryPurchases, march_, chart).Value(),
              "提示：共2个品类；进货金额总计590元。");
    EXPECT_EQ(DrawShareChart(store_, ShareKind::SupplierPurchases, march_, chart).Value(),
              "提示：共2家供货商；进货金额总计590元。");

    const Result<Report> built =
        BuildReport(store_, MakeDateTime(2024, 3, 20), ReportKind::MonthlyPurchases);
    ASSERT_TRUE(built.Ok()) << built.Reason().toStdString();
    const Report& report = *built;
    EXPECT_EQ(report.total, Decimal::Of(paid));
    EXPECT_EQ(ReportTotalText(report).ValueOr("-"), "总合计：590元");
    // 红茶 in one row: both quantities, both lines' cost; the gift counted in 数量 only.
    ASSERT_EQ(report.rows.size(), 3u);
    // Columns 2 and 3 hold barcode and name, columns 11 and 12 hold 数量 and 小计: 红茶 is 100 + 30 =
    // 130 for 200 + 72 = 272.
    EXPECT_EQ(report.rows[0].mid(2, 2), QStringList({"690", "红茶"}));
    EXPECT_EQ(report.rows[0].mid(11), QStringList({"130", "272"}));
    EXPECT_EQ(report.rows[1].mid(2, 2), QStringList({"693", "口香糖"}));
    // The gift row keeps its quantity of 10 but costs 0.
    EXPECT_EQ(report.rows[1].mid(11), QStringList({"10", "0"}));
    EXPECT_EQ(report.rows[2].mid(11), QStringList({"106", "318"}));

    // The day of the first delivery alone agrees as well.
    const Report fourth =
        BuildReport(store_, MakeDateTime(2024, 3, 4), ReportKind::DailyPurchases).Value();
    EXPECT_EQ(ReportTotalText(fourth).ValueOr("-"), "总合计：200元");
    // A Day period for the 4th matches only the first document, whose 总金额 and line subtotals both
    // give 200.
    EXPECT_EQ(Sum(SupplierPurchaseShares(store_, Period{PeriodSpan::Day, 2024, 3, 4})),
              *Money::FromText("200"));
    EXPECT_EQ(Sum(CategoryPurchaseShares(store_, Period{PeriodSpan::Day, 2024, 3, 4})),
              *Money::FromText("200"));
}

}  // namespace
}  // namespace varnhold
