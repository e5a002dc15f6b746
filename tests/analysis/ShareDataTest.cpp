/*
 * Tests how store rows become share groups and pie charts. SupplierPurchaseShares groups 进货单 rows
 * by 供货商 and adds their 总金额 within the period read from 录入时间. CategorySalesShares and
 * CategoryPurchaseShares group detail lines by 商品类别 and take the period from the date at the front
 * of the document number. DrawShareChart fills a PieChartSettings with title, slices and colours
 * and returns the status line, or none. The cases cover period edges, names kept as written, empty
 * categories, groups below zero, amounts out of range, a missing span or kind, colour cycling and
 * the cap of 100 slices.
 */
#include <gtest/gtest.h>

#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QRegularExpression>
#include <QTest>

#include "analysis/ChartViews.h"
#include "analysis/ShareData.h"
#include "common/Convert.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

// Passes FromText's optional amount on unchanged, so an expected group compares with the same
// optional the shares produce.
ShareGroup Group(const QString& name, const QString& amount) {
    return {name, Money::FromText(amount)};
}

class ShareDataTest : public test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Every helper below writes to tables of 2020, which must exist first.
        ASSERT_TRUE(store_.EnsureYearTables(2020));
    }
    // Only supplier, amount and entry time are set, so supplier shares can depend on 录入时间 alone.
    void Purchase(const QString& supplier, const QString& amount, const QString& time) {
        Add("2020进货单", {{"供货商", supplier}, {"总金额", amount}, {"录入时间", time}});
    }
    // Sales lines carry their amount in 单项合计 and purchase lines in 小计.
    void SalesLine(const QString& number, const QString& category, const QString& subtotal) {
        Add("2020出库详单", {{"单号", number}, {"商品类别", category}, {"单项合计", subtotal}});
    }
    void PurchaseLine(const QString& number, const QString& category, const QString& subtotal) {
        Add("2020进货详单", {{"自动单号", number}, {"商品类别", category}, {"小计", subtotal}});
    }
    // Day 21 is the day a spanless period of the same date is titled by.
    const Period december_ = Period{PeriodSpan::Month, 2020, 12, 21};
};

// Two documents of A and one of B in the month: two slices in the first two colours of the
// drawing order, and the count and total in the status line.
TEST_F(ShareDataTest, SuppliersShareThePurchasesOfTheMonth) {
    Purchase("A", "100", "2020年12月1日9时5分");
    Purchase("B", "30", "2020年12月21日");
    // A adds up to 100 + 50.5 = 150.5; the last minute of the month still counts.
    Purchase("A", "50.5", "2020年12月31日23时59分");
    // One minute before December, so it is left out.
    Purchase("A", "1000", "2020年11月30日23时59分");
    // The trailing space makes "A " a group of its own.
    Purchase("A ", "7", "2020年12月2日");
    // With no entry time the document falls in no period.
    Purchase("A", "1000", "");
    EXPECT_EQ(SupplierPurchaseShares(store_, december_),
              (std::vector<ShareGroup>{Group("A", "150.5"), Group("B", "30"), Group("A ", "7")}));

    // Brings "A " to 7 - 7 = 0: it keeps a slice of value 0 and is still counted, giving 3
    // suppliers and 150.5 + 30 = 180.5.
    Add("2020进货单", {{"供货商", "A "}, {"总金额", "-7"}, {"录入时间", "2020年12月3日"}});
    PieChartSettings chart;
    EXPECT_EQ(DrawShareChart(store_, ShareKind::SupplierPurchases, december_, chart).Value(),
              "提示：共3家供货商；进货金额总计180.5元。");
    EXPECT_EQ(chart.title, "2020年12月所有供货商供货总额占比图");
    ASSERT_EQ(chart.SliceCount(), 3);
    EXPECT_EQ(chart.Slices()[0].name, "A");
    EXPECT_EQ(chart.Slices()[0].value, 150.5);
    // Slice 1 gets the first colour of the cycle checked in SlicesTakeTheSixteenColoursInTurn.
    EXPECT_EQ(chart.Slices()[0].colour, QColor(255, 0, 0));
    EXPECT_EQ(chart.Slices()[1].name, "B");
    EXPECT_EQ(chart.Slices()[1].value, 30);
    EXPECT_EQ(chart.Slices()[1].colour, QColor(255, 0, 255));
    EXPECT_EQ(chart.Slices()[2].value, 0);
}

TEST_F(ShareDataTest, CategoriesFollowTheDateInTheDocumentNumbers) {
    SalesLine("20201221090001", "饮料", "3.5");
    // The hour 23 in the number still belongs to the 21st: 饮料 that day is 3.5 + 0.2 = 3.7.
    SalesLine("20201221230002", "零食", "0.1");
    SalesLine("20201221230002", "饮料", "0.2");
    // Dated the 22nd by its number, so it counts only in the month, making 103.7.
    SalesLine("20201222000003", "饮料", "100");
    SalesLine("20201121090004", "饮料", "100");
    // A number too short to carry a day counts in neither period.
    SalesLine("2020", "饮料", "100");
    const Period day = Period{PeriodSpan::Day, 2020, 12, 21};
    EXPECT_EQ(CategorySalesShares(store_, day),
              (std::vector<ShareGroup>{Group("饮料", "3.7"), Group("零食", "0.1")}));
    EXPECT_EQ(CategorySalesShares(store_, december_),
              (std::vector<ShareGroup>{Group("饮料", "103.7"), Group("零食", "0.1")}));

    // Two purchase lines of the 21st add exactly, 3.015 + 3.015 = 6.03; the November line is left
    // out.
    PurchaseLine("2020122109051", "饮料", "3.015");
    PurchaseLine("2020122110302", "饮料", "3.015");
    PurchaseLine("2020111109053", "零食", "9");
    EXPECT_EQ(CategoryPurchaseShares(store_, day),
              (std::vector<ShareGroup>{Group("饮料", "6.03")}));
    PieChartSettings chart;
    EXPECT_EQ(DrawShareChart(store_, ShareKind::CategoryPurchases, day, chart).Value(),
              "提示：共1个品类；进货金额总计6.03元。");
    EXPECT_EQ(chart.title, "2020年12月21日所有品类进货总额占比图");
}

// Goods without a category are named 未分类 in both category pies: every slice has its entry in
// the legend, and the legend's shares add up to the whole.
TEST_F(ShareDataTest, GoodsWithoutACategoryAreNamedUncategorised) {
    SalesLine("20201201090001", "饮料", "60");
    SalesLine("20201201090002", "", "25");
    SalesLine("20201202090003", "", "15");
    // A category already named 未分类 joins the empty ones: 25 + 15 + 1 = 41.
    SalesLine("20201203090004", "未分类", "1");
    PurchaseLine("2020120109051", "", "40");
    PurchaseLine("2020120109051", "零食", "10");
    EXPECT_EQ(CategorySalesShares(store_, december_),
              (std::vector<ShareGroup>{Group("饮料", "60"), Group("未分类", "41")}));
    EXPECT_EQ(CategoryPurchaseShares(store_, december_),
              (std::vector<ShareGroup>{Group("未分类", "40"), Group("零食", "10")}));

    PieChartSettings chart;
    EXPECT_EQ(DrawShareChart(store_, ShareKind::CategorySales, december_, chart).Value(),
              "提示：共2个品类；销售金额总计101元。");
    QWidget window;
    // The window is the view's parent and owns it.
    auto* view = new PieChartView(&window);
    view->Show(chart);
    window.show();
    // The legend is read only once the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QList<QLegendMarker*> legend = view->chart()->legend()->markers(view->Pie());
    ASSERT_EQ(legend.size(), 2);
    double shares = 0;
    for (const QLegendMarker* marker : legend) {
        EXPECT_TRUE(marker->isVisible()) << marker->label().toStdString();
        const QRegularExpressionMatch share =
            QRegularExpression(QStringLiteral("（([0-9.]+)%）$")).match(marker->label());
        ASSERT_TRUE(share.hasMatch()) << marker->label().toStdString();
        shares += share.captured(1).toDouble();
    }
    // 41 of 101 is 40.59 %, shown to one decimal as 40.6.
    EXPECT_EQ(legend[1]->label(), "未分类：41元（40.6%）");
    // Each share is rounded to one decimal, so their sum may miss 100 by that rounding.
    EXPECT_NEAR(shares, 100, 0.1);
}

// A category that lost adds up below 0: its slice is empty and adds nothing to the total.
TEST_F(ShareDataTest, ACategoryBelowZeroGetsAnEmptySlice) {
    SalesLine("20201201090001", "饮料", "12.5");
    // 退货 adds up to -3 + 1 = -2: its slice is 0, and the total stays 12.5, not 10.5.
    SalesLine("20201201090002", "退货", "-3");
    SalesLine("20201201090003", "退货", "1");
    PieChartSettings chart;
    EXPECT_EQ(DrawShareChart(store_, ShareKind::CategorySales, december_, chart).Value(),
              "提示：共2个品类；销售金额总计12.5元。");
    EXPECT_EQ(chart.title, "2020年12月所有品类销售总额占比图");
    EXPECT_EQ(chart.Slices()[1].name, "退货");
    EXPECT_EQ(chart.Slices()[1].value, 0);
}

// Amounts beyond any amount (damaged or hostile stores) draw no slices at other sizes: the
// chart is left empty and the error says why.
TEST_F(ShareDataTest, AnAmountBeyondTheRangeDrawsNothing) {
    Purchase("A", "100", "2020年12月21日");
    // Twenty digits are beyond what FromText accepts, so B's amount comes back empty.
    Purchase("B", "99999999999999999999", "2020年12月21日");
    EXPECT_EQ(SupplierPurchaseShares(store_, december_),
              (std::vector<ShareGroup>{Group("A", "100"), {"B", std::nullopt}}));
    PieChartSettings chart;
    EXPECT_EQ(DrawShareChart(store_, ShareKind::SupplierPurchases, december_, chart).Reason(),
              "有超出范围的金额，无法画出占比图。");
    // The chart is left with a single empty slice instead of A and B.
    ASSERT_EQ(chart.SliceCount(), 1);
    EXPECT_EQ(chart.Slices()[0].value, 0);
}

// Without a span there are no groups: the chart is one empty slice under the day's title,
// and the status line is left as it was.
TEST_F(ShareDataTest, NoSpanOrAnEmptyPeriodDrawsOneEmptySlice) {
    Purchase("A", "100", "2020年12月21日");
    PieChartSettings chart;
    // This draw fills a slice for A, so the checks below show the next draw replacing it.
    ASSERT_TRUE(DrawShareChart(store_, ShareKind::SupplierPurchases, december_, chart).Ok());
    ASSERT_EQ(chart.SliceCount(), 1);

    const Period noSpan = Period{PeriodSpan::None, 2020, 12, 21};
    // With no span, the value is empty, which leaves the status line as it was.
    EXPECT_EQ(DrawShareChart(store_, ShareKind::SupplierPurchases, noSpan, chart).Value(),
              std::nullopt);
    EXPECT_EQ(chart.title, "2020年12月21日所有供货商供货总额占比图");
    ASSERT_EQ(chart.SliceCount(), 1);
    EXPECT_EQ(chart.Slices()[0].name, "");
    EXPECT_EQ(chart.Slices()[0].value, 0);

    // 1999 has no tables; the chart still takes the year's title and returns no status line.
    EXPECT_EQ(DrawShareChart(store_, ShareKind::CategorySales, Period{PeriodSpan::Year, 1999, 1, 1},
                             chart)
                  .Value(),
              std::nullopt);
    EXPECT_EQ(chart.title, "1999年所有品类销售总额占比图");
    // Without a kind the title stays.
    EXPECT_EQ(DrawShareChart(store_, ShareKind::None, december_, chart).Value(), std::nullopt);
    EXPECT_EQ(chart.title, "1999年所有品类销售总额占比图");
}

TEST_F(ShareDataTest, SlicesTakeTheSixteenColoursInTurn) {
    const std::pair<int, QColor> cases[] = {
        {1, QColor(255, 0, 0)},     {2, QColor(255, 0, 255)},   {7, QColor(0, 224, 128)},
        {9, QColor(128, 160, 128)}, {15, QColor(128, 0, 128)},  {16, QColor(128, 0, 0)},
        {17, QColor(255, 0, 0)},    {100, QColor(255, 128, 0)},
    };
    // Slice numbers start at 1 and the 16 colours repeat: 17 takes slice 1's colour and 100 takes
    // the place of slice 4 in the cycle.
    for (const auto& [slice, colour] : cases) EXPECT_EQ(SliceColour(slice), colour) << slice;
}

// More groups than the chart holds: the first 100 are drawn, and the status line counts and
// adds up all of them.
TEST_F(ShareDataTest, MoreThanAHundredSuppliersAllCountInTheTotal) {
    // 150 suppliers at 1.01 each make 151.5.
    for (int i = 1; i <= 150; ++i) Purchase("供货商" + ToText(i), "1.01", "2020年12月5日");
    PieChartSettings chart;
    EXPECT_EQ(DrawShareChart(store_, ShareKind::SupplierPurchases, december_, chart).Value(),
              "提示：共150家供货商；进货金额总计151.5元。");
    ASSERT_EQ(chart.SliceCount(), 100);
    EXPECT_EQ(chart.Slices()[99].name, "供货商100");
    // Index 16 is slice 17, which wraps to the first colour.
    EXPECT_EQ(chart.Slices()[16].colour, chart.Slices()[0].colour);
}

}  // namespace
}  // namespace varnhold
