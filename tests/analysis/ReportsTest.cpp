#include <gtest/gtest.h>

#include "analysis/Reports.h"
#include "common/Convert.h"
#include "store/Tables.h"
#include "support/StoreFiles.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

// A sales line (出库详单) with the fields a report reads.
ReportLine SalesLineOf(const char* barcode, const char* price, const char* quantity,
                       const char* name = "红茶", const char* number = "20240305090001") {
    return {number, "饮料", "牌",  barcode,  name, "瓶", "500ml",
            "主",   "参",   price, quantity, "",   "",   "1.8"};
}

// A purchase line (进货详单) with its subtotal as the purchase form stored it; gift "1" for
// goods given free.
ReportLine PurchaseLineOf(const char* barcode, const char* cost, const char* quantity,
                          const char* subtotal, const char* gift = "0",
                          const char* number = "2024030509051") {
    return {number, "X-7", "饮料", "牌",  barcode,  "红茶",         "瓶",     "500ml", "主",
            "参",   cost,  "3",    "2.8", quantity, "2024年1月1日", subtotal, gift,    "备注"};
}

QStringList Column(const Report& report, int column) {
    QStringList cells;
    for (const QStringList& row : report.rows) cells << row.value(column);
    return cells;
}

// Lines of one barcode make one row: the first line's texts and price, the quantities added
// up as whole numbers, and the exact subtotal.
TEST(ReportsTest, SalesLinesOfOneBarcodeMergeIntoOneRow) {
    const Report report = MergeReportLines(
        ReportKind::DailySales,
        {SalesLineOf("690", "2.35", "2"), SalesLineOf("691", "2", "1.5"),
         SalesLineOf("690", "2.5", "3", "红茶（新包装）"), SalesLineOf("692", "2", "1.5"),
         SalesLineOf("690", "2.35", "1"), SalesLineOf("692", "2", "1.5")});
    EXPECT_EQ(report.titles, QStringList({"商品类别", "品牌商标", "条码", "商品名称", "单位",
                                          "规格型号", "主要参数", "参数", "单价", "数量", "小计"}));
    ASSERT_EQ(report.rows.size(), 3u);
    EXPECT_EQ(report.rows[0], QStringList({"饮料", "牌", "690", "红茶", "瓶", "500ml", "主", "参",
                                           "2.35", "6", "14.1"}));
    // A barcode of one line keeps its quantity as written; two halves are cut before adding.
    EXPECT_EQ(Column(report, 9), QStringList({"6", "1.5", "2"}));
    EXPECT_EQ(Column(report, 10), QStringList({"14.1", "3", "4"}));
    EXPECT_EQ(ReportTotalText(report).ValueOr("-"), "总合计：21.1元");
}

// Goods sold by scale label add their weights exactly and their rows what the labels charged
// (0.524 + 0.250 kg at 11.98 would make 9.27; the labels took 9.28); goods given back take
// their weight and refund off; goods sold by the piece stay as they were.
TEST(ReportsTest, WeighedGoodsAddTheirWeightsAndAmountsExactly) {
    const auto line = [](const char* barcode, const char* price, const char* quantity,
                         const char* subtotal, const char* number = "20240305090001") {
        ReportLine sold = SalesLineOf(barcode, price, quantity, "香蕉", number);
        sold[SalesLineTable::PositionOf(&SalesLine::subtotal)] = subtotal;
        return sold;
    };
    const std::vector<ReportLine> sold{
        line("B1", "11.98", "0.524", "6.28"), line("690", "3", "2", "6"),
        line("B1", "11.98", "0.250", "3"), line("P1", "12.9", "0.335", "4.32"),
        line("690", "3", "1", "3")};
    const Report report = MergeReportLines(ReportKind::DailySales, sold);
    EXPECT_EQ(Column(report, 2), QStringList({"B1", "690", "P1"}));
    EXPECT_EQ(Column(report, 9), QStringList({"0.774", "3", "0.335"}));
    EXPECT_EQ(Column(report, 10), QStringList({"9.28", "9", "4.32"}));
    EXPECT_EQ(ReportTotalText(report).ValueOr("-"), "总合计：22.6元");

    const Report withReturn = MergeReportLines(
        ReportKind::DailySales, sold, {line("B1", "11.98", "-0.524", "-6.28", "202403050001")});
    EXPECT_EQ(Column(withReturn, 9), QStringList({"0.250", "3", "0.335"}));
    EXPECT_EQ(Column(withReturn, 10), QStringList({"3", "9", "4.32"}));
    EXPECT_EQ(ReportTotalText(withReturn).ValueOr("-"), "总合计：16.32元");
}

TEST(ReportsTest, SubtotalsAndTotalsAreExactAndWrittenInFull) {
    const struct {
        ReportKind kind;
        std::vector<ReportLine> lines;
        QStringList subtotals;
        const char* total;
    } cases[] = {
        {ReportKind::MonthlySales, {SalesLineOf("690", "2.35", "3")}, {"7.05"}, "总合计：7.05元"},
        {ReportKind::MonthlySales, {SalesLineOf("690", "0.335", "3")}, {"1.01"}, "总合计：1.01元"},
        // A purchase row costs what its line stored, whatever its price and quantity make.
        {ReportKind::MonthlyPurchases,
         {PurchaseLineOf("690", "1.005", "3", "3.02")},
         {"3.02"},
         "总合计：3.02元"},
        {ReportKind::DailyPurchases,
         {PurchaseLineOf("690", "0.3335", "3", "1.0005"), PurchaseLineOf("691", "2", "-1", "-2")},
         {"1.0005", "-2"},
         "总合计：-0.9995元"},
        {ReportKind::DailyPurchases, {PurchaseLineOf("690", "2", "3", "")}, {"0"}, "总合计：0元"},
        {ReportKind::DailySales,
         {SalesLineOf("690", "1000000", "1"), SalesLineOf("691", "234567.5", "1")},
         {"1000000", "234567.5"},
         "总合计：1234567.5元"},
        {ReportKind::DailySales, {SalesLineOf("690", "", "3")}, {"0"}, "总合计：0元"},
        {ReportKind::DailySales, {}, {}, "总合计：0元"},
    };
    for (const auto& c : cases) {
        const Report report = MergeReportLines(c.kind, c.lines);
        EXPECT_EQ(Column(report, report.titles.size() - 1), c.subtotals) << c.total;
        EXPECT_EQ(ReportTotalText(report).ValueOr("-"), QString::fromUtf8(c.total));
    }
}

// Goods bought twice at two prices cost what both lines cost, not the first price times both
// quantities; goods given free count in 数量 and cost nothing.
TEST(ReportsTest, PurchaseRowsCostWhatTheirLinesCost) {
    const Report report = MergeReportLines(
        ReportKind::MonthlyPurchases,
        {PurchaseLineOf("690", "2", "100", "200"), PurchaseLineOf("691", "1", "10", "10", "1"),
         PurchaseLineOf("690", "2.4", "30", "72"), PurchaseLineOf("692", "3", "106", "318"),
         PurchaseLineOf("692", "3", "4", "12", "1")});
    EXPECT_EQ(report.titles,
              QStringList({"商品类别", "品牌商标", "条码", "商品名称", "单位", "规格型号",
                           "主要参数", "参数", "进价", "零售价", "批发价", "数量", "小计"}));
    ASSERT_EQ(report.rows.size(), 3u);
    EXPECT_EQ(report.rows[0], QStringList({"饮料", "牌", "690", "红茶", "瓶", "500ml", "主", "参",
                                           "2", "3", "2.8", "130", "272"}));
    EXPECT_EQ(Column(report, 11), QStringList({"130", "10", "110"}));
    EXPECT_EQ(Column(report, 12), QStringList({"272", "0", "318"}));
    EXPECT_EQ(ReportTotalText(report).ValueOr("-"), "总合计：590元");
}

// Goods given back come off the row of their barcode when refunded at its price; refunded at
// another price or never sold in the period, they stand in a row of their own. Either way the
// total is what was sold less what was refunded.
TEST(ReportsTest, GoodsGivenBackAreTakenOffAtThePriceTheyWereRefunded) {
    const struct {
        const char* what;
        ReportKind kind;
        std::vector<ReportLine> sold;
        std::vector<ReportLine> returned;
        QStringList rows;  // barcode, 单价, 数量, 小计
        const char* total;
    } cases[] = {
        {"the same price",
         ReportKind::DailySales,
         {SalesLineOf("690", "3.5", "3"), SalesLineOf("691", "2", "1")},
         {SalesLineOf("690", "3.5", "-1")},
         {"690 3.5 2 7", "691 2 1 2"},
         "总合计：9元"},
        {"sold before a price change",
         ReportKind::DailySales,
         {SalesLineOf("690", "4", "2")},
         {SalesLineOf("690", "3.5", "-1"), SalesLineOf("690", "4", "-1"),
          SalesLineOf("690", "3.50", "-2")},
         {"690 4 1 4", "690 3.5 -3 -10.5"},
         "总合计：-6.5元"},
        {"only given back",
         ReportKind::MonthlySales,
         {},
         {SalesLineOf("690", "3.5", "-2")},
         {"690 3.5 -2 -7"},
         "总合计：-7元"},
        {"no purchase",
         ReportKind::DailyPurchases,
         {},
         {SalesLineOf("690", "3.5", "-2")},
         {},
         "总合计：0元"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Report report = MergeReportLines(c.kind, c.sold, c.returned);
        QStringList rows;
        for (const QStringList& row : report.rows) {
            rows
                << QStringList({row.value(2), row.value(8), row.value(9), row.value(10)}).join(' ');
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(ReportTotalText(report).ValueOr("-"), QString::fromUtf8(c.total));
    }
}

// Lines whose figures are beyond any amount (damaged or hostile stores) are reported as such,
// never totalled at another amount.
TEST(ReportsTest, AmountsBeyondTheRangeAreReportedNotTotalled) {
    const std::vector<ReportLine> cases[] = {
        {SalesLineOf("690", "1e309", "1"), SalesLineOf("691", "2", "1")},
        {SalesLineOf("690", "100000000000000000000", "1"),
         SalesLineOf("691", "100000000000000000000", "1")},
    };
    for (const std::vector<ReportLine>& lines : cases) {
        const Report report = MergeReportLines(ReportKind::DailySales, lines);
        EXPECT_EQ(ReportTotalText(report).Reason(), "报表中有超出范围的金额，无法合计。");
        EXPECT_EQ(report.rows.size(), 2u);
    }
}

class ReportLinesTest : public test::StoreTest {
protected:
    void AddSalesLine(const QString& table, const QString& number, const QString& barcode) {
        Add(table, {{"单号", number}, {"条码", barcode}, {"单价", "1"}, {"数量", "1"}});
    }
    QStringList Barcodes(DateTime date, ReportKind kind) {
        const Result<std::vector<ReportLine>> lines = CollectReportLines(store_, date, kind);
        EXPECT_TRUE(lines.Ok()) << lines.Reason().toStdString();
        QStringList barcodes;
        const int field = kind >= ReportKind::DailyPurchases ? 4 : 3;
        for (const ReportLine& line : lines.ValueOr({})) barcodes << line.value(field);
        return barcodes;
    }
};

// Lines belong to the day or month their document number carries; the time of the sale is
// not consulted.
TEST_F(ReportLinesTest, LinesAreTakenByTheDateInTheirDocumentNumber) {
    AddSalesLine("2024出库详单", "20240305090001", "a");
    AddSalesLine("2024出库详单", "20240315090002", "b");
    AddSalesLine("2024出库详单", "20240305230003", "c");
    AddSalesLine("2024出库详单", "20230305090001", "d");
    AddSalesLine("2024出库详单", "2024030", "e");
    AddSalesLine("2024出库详单", "2024-3-5090004", "f");
    AddSalesLine("2024出库详单", "99920240305", "g");
    AddSalesLine("2024出库详单", "20240405090005", "h");
    const DateTime fifthOfMarch = MakeDateTime(2024, 3, 5);
    EXPECT_EQ(Barcodes(fifthOfMarch, ReportKind::DailySales), QStringList({"a", "c"}));
    EXPECT_EQ(Barcodes(fifthOfMarch, ReportKind::MonthlySales), QStringList({"a", "b", "c"}));
    EXPECT_EQ(Barcodes(fifthOfMarch, ReportKind::None), QStringList());

    // A monthly purchase report for December 2020 reads only 2020进货详单.
    ASSERT_TRUE(store_.EnsureYearTables(2020));
    ASSERT_TRUE(store_.EnsureYearTables(2021));
    Add("2020进货详单", {{"自动单号", "2020120109051"}, {"条码", "x"}});
    Add("2020进货详单", {{"自动单号", "2020113009052"}, {"条码", "y"}});
    Add("2021进货详单", {{"自动单号", "2020123109053"}, {"条码", "z"}});
    Add("2020出库详单", {{"单号", "20201201090001"}, {"条码", "s"}});
    EXPECT_EQ(Barcodes(MakeDateTime(2020, 12, 20), ReportKind::MonthlyPurchases),
              QStringList({"x"}));
    EXPECT_EQ(Barcodes(MakeDateTime(2020, 12, 1), ReportKind::DailyPurchases), QStringList({"x"}));
    // A year without tables has no lines.
    EXPECT_EQ(Barcodes(MakeDateTime(2019, 12, 1), ReportKind::MonthlySales), QStringList());
}

TEST_F(ReportLinesTest, AReportOfTheStoreAndAReportOfNoKind) {
    Add("2024出库详单", {{"单号", "20240305090001"},
                         {"条码", "690"},
                         {"商品名称", "红茶"},
                         {"单价", "2.35"},
                         {"数量", "2"}});
    Add("2024出库详单", {{"单号", "20240305100002"},
                         {"条码", "690"},
                         {"商品名称", "红茶"},
                         {"单价", "2.35"},
                         {"数量", "1"}});
    const Report report =
        BuildReport(store_, MakeDateTime(2024, 3, 5), ReportKind::DailySales).Value();
    ASSERT_EQ(report.rows.size(), 1u);
    EXPECT_EQ(report.rows[0].mid(8), QStringList({"2.35", "3", "7.05"}));
    EXPECT_EQ(ReportTotalText(report).ValueOr("-"), "总合计：7.05元");

    const Report none = BuildReport(store_, MakeDateTime(2024, 3, 5), ReportKind::None).Value();
    EXPECT_TRUE(none.titles.isEmpty());
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(ReportTotalText(none).ValueOr("-"), "总合计：0元");
}

// What the counter stores for a sale and for a return of goods from it; a return copies the
// goods fields and the 单价 of the sales line.
class ReturnsInReportsTest : public test::StoreTest {
protected:
    void Sell(const QString& number, const QString& barcode, const QString& name,
              const QString& price, const QString& quantity, const QString& subtotal) {
        ASSERT_TRUE(SalesLineTable(store_, 2024)
                        .Append({0, number, "饮料", "牌", barcode, name, "瓶", "", "", "", price,
                                 quantity, subtotal, "", "1.8"}));
    }
    void GiveBack(const QString& number, const QString& barcode, const QString& name,
                  const QString& price, const QString& quantity, const QString& refund) {
        ASSERT_TRUE(ReturnLineTable(store_, 2024)
                        .Append({0, number, "1", "饮料", "牌", barcode, name, "瓶", "", "", "",
                                 price, quantity, refund, ""}));
    }
    // Barcode, quantity and subtotal of each row, and the status line's total.
    QStringList Rows(DateTime date, ReportKind kind) {
        const Result<Report> report = BuildReport(store_, date, kind);
        EXPECT_TRUE(report.Ok()) << report.Reason().toStdString();
        QStringList rows;
        for (const QStringList& row : report.ValueOr({}).rows) {
            rows << row.value(2) + " " + row.value(9) + " " + row.value(10);
        }
        rows << ReportTotalText(report.ValueOr({})).ValueOr("-");
        return rows;
    }
};

// A return takes its goods off on the day it was made, against the row of their barcode; a
// barcode only given back shows a row below 0. Each report totals what the period's sales
// lines took less the refunds of its returns.
TEST_F(ReturnsInReportsTest, AReturnCountsOnItsOwnDayAgainstItsBarcode) {
    Sell("20240305090001", "690", "红茶", "3.5", "3", "10.5");
    Sell("20240305090001", "691", "薯片", "6.5", "1", "6.5");
    const DateTime fifth = MakeDateTime(2024, 3, 5);
    const DateTime seventh = MakeDateTime(2024, 3, 7);
    const QStringList beforeAnyReturn = {"690 3 10.5", "691 1 6.5", "总合计：17元"};
    EXPECT_EQ(Rows(fifth, ReportKind::DailySales), beforeAnyReturn);

    GiveBack("202403050001", "690", "红茶", "3.5", "1", "3.5");  // the same day
    GiveBack("202403070001", "691", "薯片", "6.5", "1", "6.5");  // two days later
    GiveBack("202403070001", "690", "红茶", "3.5", "1", "3.5");
    const struct {
        DateTime date;
        ReportKind kind;
        QStringList rows;
    } cases[] = {
        {fifth, ReportKind::DailySales, {"690 2 7", "691 1 6.5", "总合计：13.5元"}},
        {MakeDateTime(2024, 3, 6), ReportKind::DailySales, {"总合计：0元"}},
        {seventh, ReportKind::DailySales, {"691 -1 -6.5", "690 -1 -3.5", "总合计：-10元"}},
        // 17 sold, 3.5 + 10 refunded.
        {seventh, ReportKind::MonthlySales, {"690 1 3.5", "691 0 0", "总合计：3.5元"}},
        {MakeDateTime(2024, 4, 7), ReportKind::MonthlySales, {"总合计：0元"}},
        // Returns are no purchases.
        {fifth, ReportKind::DailyPurchases, {"总合计：0元"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rows(c.date, c.kind), c.rows) << DateTimeText(c.date).toStdString();
    }

    // A row only given back takes its texts from the return; the refund is shown below 0.
    const Report seventhDay = BuildReport(store_, seventh, ReportKind::DailySales).Value();
    ASSERT_EQ(seventhDay.rows.size(), 2u);
    EXPECT_EQ(seventhDay.rows[0],
              QStringList({"饮料", "牌", "691", "薯片", "瓶", "", "", "", "6.5", "-1", "-6.5"}));
}

// Two labels of bananas sold on the 5th, the second given back on the 7th: the weights and
// the labels' amounts are added and taken off exactly, on each day and over the month.
TEST_F(ReturnsInReportsTest, WeighedGoodsGivenBackAreTakenOffExactly) {
    Sell("20240305090001", "B1", "香蕉", "11.98", "0.524", "6.28");
    Sell("20240305090002", "B1", "香蕉", "11.98", "0.250", "3");
    GiveBack("202403070001", "B1", "香蕉", "11.98", "0.250", "3");
    EXPECT_EQ(Rows(MakeDateTime(2024, 3, 5), ReportKind::DailySales),
              QStringList({"B1 0.774 9.28", "总合计：9.28元"}));
    EXPECT_EQ(Rows(MakeDateTime(2024, 3, 7), ReportKind::DailySales),
              QStringList({"B1 -0.250 -3", "总合计：-3元"}));
    EXPECT_EQ(Rows(MakeDateTime(2024, 3, 7), ReportKind::MonthlySales),
              QStringList({"B1 0.524 6.28", "总合计：6.28元"}));
}

// A store of an older version has a year's sales tables but none for returns: its reports are
// what the sales make.
TEST_F(ReturnsInReportsTest, AYearWithoutReturnTablesHasNoReturns) {
    Sell("20240305090001", "690", "红茶", "3.5", "3", "10.5");
    ASSERT_TRUE(store_.Connection().Execute("DROP TABLE \"2024退货单\""));
    ASSERT_TRUE(store_.Connection().Execute("DROP TABLE \"2024退货详单\""));
    for (const ReportKind kind : {ReportKind::DailySales, ReportKind::MonthlySales}) {
        EXPECT_EQ(Rows(MakeDateTime(2024, 3, 5), kind),
                  QStringList({"690 3 10.5", "总合计：10.5元"}));
    }
}

// A line table the disk damaged gives no total of 0: the report says why it is empty.
TEST(ReportTroubleTest, ADamagedLineTableIsReportedNotTotalledAsNothing) {
    const test::FixedClock clock(2024, 3, 5, 9, 30);
    const test::RunDirectory dir;
    ASSERT_TRUE(test::StoreWithDamagedTable(
        dir.Path(), "2024进货详单", {"自动单号", "条码", "进价", "数量"}, [](int i) {
            return QStringList{"2024030509051", QString::number(i), "2", "1"};
        }));
    StoreDatabase store;
    ASSERT_TRUE(store.Prepare(dir.Path()));
    const Result<Report> report =
        BuildReport(store, MakeDateTime(2024, 3, 5), ReportKind::DailyPurchases);
    EXPECT_EQ(report.Reason(), "数据库文件已损坏。");
}

}  // namespace
}  // namespace varnhold
