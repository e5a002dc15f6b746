/*
 * Exercises the report queries that turn a store's per-year tables into a DocumentList of kind,
 * year, column titles, text rows and a failure message. ListDocumentsOfPeriod reads one document
 * kind's table for the year of a PeriodOf date and keeps the rows whose time falls in that period.
 * ListDocumentLines takes a list's kind, its year and a document number, and reads the matching
 * line table of that year. Rows go in through the test::StoreTest fixture or the typed table
 * classes. Missing tables give an empty list with no failure; damaged tables give an empty list
 * with a failure text.
 */
#include <gtest/gtest.h>

#include "analysis/DocumentQuery.h"
#include "common/Convert.h"
#include "store/Tables.h"
#include "support/StoreFiles.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

using test::Fields;

// Header titles in column order, so a whole header is compared in one assertion.
QStringList Titles(const DocumentList& list) {
    QStringList titles;
    for (const ListColumn& column : list.columns) titles << column.title;
    return titles;
}

// row.value returns an empty string past a short row's end, so missing cells compare as empty
// rather than failing.
QStringList Column(const DocumentList& list, int column) {
    QStringList cells;
    for (const QStringList& row : list.rows) cells << row.value(column);
    return cells;
}

class DocumentQueryTest : public test::StoreTest {
protected:
    // Fills every sales-document field with fixed values, so rows differ only in number and entry
    // time.
    void AddSale(const QString& table, const QString& number, const QString& time) {
        Add(table, {{"自动单号", number},
                    {"品类数", "3"},
                    {"总金额", "7.05"},
                    {"录入时间", time},
                    {"操作员", "王"},
                    {"有效性", "0"},
                    {"项目数", "2"},
                    {"客户卡号", "c"},
                    {"本单积分", "9"}});
    }
    // Lists the sales documents of the day, month or year around date.
    DocumentList Sales(PeriodSpan span, DateTime date) {
        return ListDocumentsOfPeriod(store_, DocumentKind::Sales, PeriodOf(date, span));
    }
};

// A period lists the documents entered within it, in table order, from the tables of the
// calendar date's year only.
TEST_F(DocumentQueryTest, SalesDocumentsOfADayAMonthAndAYear) {
    // Both years' tables are made first, since rows go into the 2021 table too.
    ASSERT_TRUE(store_.EnsureYearTables(2020));
    ASSERT_TRUE(store_.EnsureYearTables(2021));
    // A and B fall in January and C in February; D, E and F hold no valid date and are never
    // listed. G is dated 2021 and H is dated 2020, but each sits in the other year's table.
    // Neither appears, because only the 2020 table is read and only the dates of its own rows
    // count.
    AddSale("2020出库单", "A", "2020年1月31日18时");
    AddSale("2020出库单", "B", "2020年1月1日9时5分");
    AddSale("2020出库单", "C", "2020年2月1日");
    AddSale("2020出库单", "D", "");
    AddSale("2020出库单", "E", "上午");
    AddSale("2020出库单", "F", "2020-2-30");
    AddSale("2020出库单", "G", "2021年1月31日");  // in the wrong year's table
    AddSale("2021出库单", "H", "2020年1月31日");
    const DateTime date = MakeDateTime(2020, 1, 31);
    // Rows keep table order, so A comes before B though B was entered earlier; the year has A, B
    // and C, the month A and B, and the day A alone.
    EXPECT_EQ(Column(Sales(PeriodSpan::Year, date), 0), QStringList({"A", "B", "C"}));
    EXPECT_EQ(Column(Sales(PeriodSpan::Month, date), 0), QStringList({"A", "B"}));
    EXPECT_EQ(Column(Sales(PeriodSpan::Day, date), 0), QStringList({"A"}));

    // The operator stays empty, whatever the document holds; the customer is the member's card
    // and the points those the sale earned. An invalid document is listed all the same.
    const DocumentList day = Sales(PeriodSpan::Day, date);
    // The list keeps the calendar year, which ListDocumentLines later uses to pick the line
    // tables.
    EXPECT_EQ(day.kind, DocumentListKind::SalesDocuments);
    EXPECT_EQ(day.year, 2020);
    // Headers are not the stored field names: 自动单号 shows as 单号, 客户卡号 as 消费者 and 本单积分 as 获得积分, and
    // 有效性 is not shown.
    EXPECT_EQ(Titles(day), QStringList({"单号", "品类数", "总金额", "录入时间", "操作员", "项目数",
                                        "消费者", "获得积分"}));
    EXPECT_EQ(day.rows.at(0),
              QStringList({"A", "3", "7.05", "2020年1月31日18时", "", "2", "c", "9"}));
    EXPECT_TRUE(day.failure.isEmpty());
}

// Purchases are filtered by month here, so the February row drops out and one row is left, its
// values shown as stored, with 3.015 unrounded.
TEST_F(DocumentQueryTest, PurchaseDocumentsAndPriceAdjustmentsWithTheirReasons) {
    Add("2024进货单", {{"自动单号", "2024030509051"},
                       {"货单号", "X-7"},
                       {"供货商", "丰收"},
                       {"品类数", "2"},
                       {"总金额", "3.015"},
                       {"录入时间", "2024年3月5日9时5分"},
                       {"操作员", "李"}});
    Add("2024进货单", {{"自动单号", "2024020109052"}, {"录入时间", "2024年2月1日"}});
    const DocumentList purchases = ListDocumentsOfPeriod(
        store_, DocumentKind::Purchases, PeriodOf(MakeDateTime(2024, 3, 5), PeriodSpan::Month));
    EXPECT_EQ(purchases.kind, DocumentListKind::PurchaseDocuments);
    EXPECT_EQ(Titles(purchases), QStringList({"自动单号", "货单号", "供货商", "品类数", "总金额",
                                              "录入时间", "操作员"}));
    ASSERT_EQ(purchases.rows.size(), 1u);
    EXPECT_EQ(purchases.rows[0], QStringList({"2024030509051", "X-7", "丰收", "2", "3.015",
                                              "2024年3月5日9时5分", "李"}));

    // Pairs of a stored reason code and the text the list shows for it: an empty code reads like
    // 0, and an unknown code 7 shows nothing.
    const char* reasons[][2] = {{"0", "修正录入时的错误"},
                                {"1", "程序问题"},
                                {"2", "根据市场调整价格"},
                                {"", "修正录入时的错误"},
                                {"7", ""}};
    int number = 0;
    // The document numbers run from 1 to 5, so row i of the listing matches reasons[i].
    for (const auto& [stored, text] : reasons) {
        Add("2024调价单", {{"单号", ToText(++number)},
                           {"时间", "2024年3月5日9时30分"},
                           {"条码", "690"},
                           {"商品名称", "红茶"},
                           {"原发价", "2"},
                           {"原售价", "3"},
                           {"新发价", "2.5"},
                           {"新售价", "3.5"},
                           {"原因", stored},
                           {"操作员", "王"}});
    }
    // Number 9 has no time, so the day period leaves it out and five rows remain.
    Add("2024调价单", {{"单号", "9"}, {"时间", ""}, {"原因", "2"}});
    const DocumentList adjustments =
        ListDocumentsOfPeriod(store_, DocumentKind::PriceAdjustments,
                              PeriodOf(MakeDateTime(2024, 3, 5), PeriodSpan::Day));
    EXPECT_EQ(adjustments.kind, DocumentListKind::PriceAdjustments);
    // The stored 原发价, 原售价, 新发价 and 新售价 fill the 批发价, 零售价, 新批发价 and 新零售价 columns, and 操作员 is not
    // shown.
    EXPECT_EQ(Titles(adjustments), QStringList({"单号", "时间", "条码", "商品名称", "批发价",
                                                "零售价", "新批发价", "新零售价", "原因"}));
    ASSERT_EQ(adjustments.rows.size(), 5u);
    EXPECT_EQ(adjustments.rows[2], QStringList({"3", "2024年3月5日9时30分", "690", "红茶", "2", "3",
                                                "2.5", "3.5", "根据市场调整价格"}));
    // Column 8 is the reason text.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(adjustments.rows[i].at(8), QString::fromUtf8(reasons[i][1])) << reasons[i][0];
    }
}

// A document's lines come from the tables it was listed from; the purchase price of a sales
// line and the remark of a purchase line are not shown, gifts are named.
TEST_F(DocumentQueryTest, LinesOfASalesAndOfAPurchaseDocument) {
    // The lines of 20240305090001 are the first and third rows; the second belongs to another
    // document and is filtered out by its number.
    Add("2024出库详单", {{"单号", "20240305090001"},
                         {"商品类别", "饮料"},
                         {"条码", "690"},
                         {"商品名称", "红茶"},
                         {"单价", "2.35"},
                         {"数量", "3"},
                         {"单项合计", "7.05"},
                         {"自拆分", "0"},
                         {"进价", "1.8"}});
    Add("2024出库详单", {{"单号", "20240305090002"}, {"条码", "691"}});
    Add("2024出库详单", {{"单号", "20240305090001"}, {"条码", "692"}});
    const DocumentList sales =
        ListDocumentLines(store_, DocumentListKind::SalesDocuments, 2024, "20240305090001");
    EXPECT_EQ(sales.kind, DocumentListKind::SalesLines);
    EXPECT_EQ(Titles(sales),
              QStringList({"单号", "商品类别", "品牌商标", "条码", "商品名称", "单位", "规格型号",
                           "主要参数", "参数", "单价", "数量", "单项合计", "自拆分"}));
    ASSERT_EQ(sales.rows.size(), 2u);
    // Fields never stored, such as 品牌商标 and 单位, come out empty.
    EXPECT_EQ(sales.rows[0], QStringList({"20240305090001", "饮料", "", "690", "红茶", "", "", "",
                                          "", "2.35", "3", "7.05", "0"}));
    EXPECT_EQ(Column(sales, 3), QStringList({"690", "692"}));

    // Only the gift flag 1 shows as 赠品; both an empty flag and 0 show as 正常进货.
    for (const char* gift : {"1", "", "0"}) {
        Add("2024进货详单", {{"自动单号", "2024030509051"},
                             {"单号", "X-7"},
                             {"条码", "690"},
                             {"进价", "1.005"},
                             {"数量", "3"},
                             {"小计", "3.015"},
                             {"赠品", gift},
                             {"备注", "备注"}});
    }
    const DocumentList purchase =
        ListDocumentLines(store_, DocumentListKind::PurchaseDocuments, 2024, "2024030509051");
    EXPECT_EQ(purchase.kind, DocumentListKind::PurchaseLines);
    EXPECT_EQ(Titles(purchase),
              QStringList({"自动单号", "单号", "商品类别", "品牌商标", "条码", "商品名称", "单位",
                           "规格型号", "主要参数", "参数", "进价", "零售价", "批发价", "数量",
                           "生产日期", "小计", "货源类型"}));
    // Every column is 50 wide except column 16, 货源类型, which is 65.
    for (size_t c = 0; c < purchase.columns.size(); ++c) {
        EXPECT_EQ(purchase.columns[c].width, c == 16 ? 65 : 50) << c;
    }
    EXPECT_EQ(Column(purchase, 16), QStringList({"赠品", "正常进货", "正常进货"}));
    // Columns 10 to 15 are 进价, 零售价, 批发价, 数量, 生产日期 and 小计; the prices and the date that were never
    // stored stay empty.
    EXPECT_EQ(purchase.rows[0].mid(10, 6), QStringList({"1.005", "", "", "3", "", "3.015"}));

    // Price adjustments and lines lead to no lines.
    EXPECT_EQ(ListDocumentLines(store_, DocumentListKind::PriceAdjustments, 2024, "1").kind,
              DocumentListKind::None);
    // Asking with a lines kind instead of a documents kind gives a list of kind None.
    EXPECT_EQ(ListDocumentLines(store_, DocumentListKind::SalesLines, 2024, "20240305090001").kind,
              DocumentListKind::None);
}

// Returns are listed by the day they were entered, whatever the day of their sale, and lead on
// to the lines of the one return chosen.
TEST_F(DocumentQueryTest, ReturnDocumentsOfAPeriodAndTheLinesOfOne) {
    // Returns go in through the typed tables' Append in field order; each listed row is the
    // record's fields after the leading 0.
    ReturnDocumentTable returns(store_, 2024);
    const ReturnDocument sameDay{
        0, "202403050001", "20240305090001", "2", "9.85", "2024年3月5日10时", "王", "微信"};
    ASSERT_TRUE(returns.Append(sameDay));
    // Its entry on 7 March keeps it out of the day of 5 March but inside the month.
    ASSERT_TRUE(returns.Append(
        {0, "202403070001", "20240305090001", "1", "2.35", "2024年3月7日9时", "王", "现金"}));
    // With no entry time, this return is in no period, even though its sale number is dated 1
    // March.
    ASSERT_TRUE(returns.Append({0, "202403050002", "20240301090001", "1", "1", "", "王", "现金"}));
    ReturnLineTable lines(store_, 2024);
    const ReturnLine tea{0,       "202403050001", "1",  "饮料", "牌", "690",  "红茶", "瓶",
                         "500ml", "主",           "参", "2.35", "1",  "2.35", ""};
    // The tea and chips lines belong to the return of 5 March and the second line to the one of 7
    // March, so the chosen return has two lines.
    ASSERT_TRUE(lines.Append(tea));
    ASSERT_TRUE(lines.Append(
        {0, "202403070001", "1", "", "", "690", "红茶", "", "", "", "", "2.35", "1", "2.35", ""}));
    ASSERT_TRUE(lines.Append({0, "202403050001", "2", "零食", "", "691", "薯片", "袋", "", "", "",
                              "7.5", "", "7.5", "1"}));

    const DocumentList month = ListDocumentsOfPeriod(
        store_, DocumentKind::Returns, PeriodOf(MakeDateTime(2024, 3, 5), PeriodSpan::Month));
    EXPECT_EQ(Column(month, 0), QStringList({"202403050001", "202403070001"}));

    const DocumentList day = ListDocumentsOfPeriod(
        store_, DocumentKind::Returns, PeriodOf(MakeDateTime(2024, 3, 5), PeriodSpan::Day));
    EXPECT_EQ(day.kind, DocumentListKind::ReturnDocuments);
    EXPECT_EQ(day.year, 2024);
    EXPECT_EQ(Titles(day), QStringList({"退货单号", "原销售单号", "品类数", "总金额", "录入时间",
                                        "操作员", "支付方式"}));
    ASSERT_EQ(day.rows.size(), 1u);
    EXPECT_EQ(day.rows[0], QStringList({"202403050001", "20240305090001", "2", "9.85",
                                        "2024年3月5日10时", "王", "微信"}));
    EXPECT_TRUE(day.failure.isEmpty());

    // The lines are asked for with the list's own kind, its year and its first cell.
    const DocumentList returned = ListDocumentLines(store_, day.kind, day.year, day.rows[0].at(0));
    EXPECT_EQ(returned.kind, DocumentListKind::ReturnLines);
    EXPECT_EQ(Titles(returned),
              QStringList({"退货单号", "行号", "商品类别", "品牌商标", "条码", "商品名称", "单位",
                           "规格型号", "主要参数", "参数", "单价", "数量", "单项合计", "自拆分"}));
    ASSERT_EQ(returned.rows.size(), 2u);
    // The listed line is tea's fields after its leading 0, in order.
    EXPECT_EQ(returned.rows[0], QStringList({"202403050001", "1", "饮料", "牌", "690", "红茶", "瓶",
                                             "500ml", "主", "参", "2.35", "1", "2.35", ""}));
    // Goods sold by the piece come back in 自拆分, as they were sold.
    EXPECT_EQ(returned.rows[1].mid(10), QStringList({"7.5", "", "7.5", "1"}));
    // The lines of a return lead nowhere.
    EXPECT_EQ(ListDocumentLines(store_, returned.kind, 2024, "202403050001").kind,
              DocumentListKind::None);
}

// Counts are dated by their finish: one begun on the 4th and finished on the 5th belongs to
// the 5th.
TEST_F(DocumentQueryTest, CountDocumentsOfAPeriodAndTheLinesOfOne) {
    // The first count was begun on the 4th and finished on the 5th, the second begun on the 5th
    // and finished on the 6th. The day of the 5th therefore holds only the first, while the month
    // holds both.
    CountDocumentTable counts(store_, 2024);
    ASSERT_TRUE(counts.Append(
        {0, "202403040001", "2024年3月4日18时", "2024年3月5日9时", "2", "-3.5", "王"}));
    ASSERT_TRUE(
        counts.Append({0, "202403050001", "2024年3月5日10时", "2024年3月6日8时", "1", "2", "王"}));
    CountLineTable lines(store_, 2024);
    // Two lines belong to 202403040001 and one to 202403050001.
    ASSERT_TRUE(lines.Append({0, "202403040001", "饮料", "牌", "690", "红茶", "瓶", "500ml", "10",
                              "8", "-2", "2.5", "-5"}));
    ASSERT_TRUE(lines.Append(
        {0, "202403050001", "", "", "690", "红茶", "瓶", "", "8", "9", "1", "2", "2"}));
    ASSERT_TRUE(lines.Append(
        {0, "202403040001", "零食", "", "691", "薯片", "袋", "", "3", "4", "1", "1.5", "1.5"}));

    const DocumentList day = ListDocumentsOfPeriod(
        store_, DocumentKind::Counts, PeriodOf(MakeDateTime(2024, 3, 5), PeriodSpan::Day));
    EXPECT_EQ(day.kind, DocumentListKind::CountDocuments);
    EXPECT_EQ(Titles(day),
              QStringList({"盘点单号", "开始时间", "完成时间", "品种数", "盈亏金额", "操作员"}));
    ASSERT_EQ(day.rows.size(), 1u);
    EXPECT_EQ(day.rows[0], QStringList({"202403040001", "2024年3月4日18时", "2024年3月5日9时", "2",
                                        "-3.5", "王"}));
    EXPECT_EQ(Column(ListDocumentsOfPeriod(store_, DocumentKind::Counts,
                                           PeriodOf(MakeDateTime(2024, 3, 5), PeriodSpan::Month)),
                     0),
              QStringList({"202403040001", "202403050001"}));

    const DocumentList counted = ListDocumentLines(store_, day.kind, day.year, day.rows[0].at(0));
    EXPECT_EQ(counted.kind, DocumentListKind::CountLines);
    EXPECT_EQ(Titles(counted),
              QStringList({"盘点单号", "商品类别", "品牌商标", "条码", "商品名称", "单位",
                           "规格型号", "账面数量", "实盘数量", "差异", "单价", "差异金额"}));
    ASSERT_EQ(counted.rows.size(), 2u);
    // Each listed line is the CountLine's fields after the leading 0, in order.
    EXPECT_EQ(counted.rows[0], QStringList({"202403040001", "饮料", "牌", "690", "红茶", "瓶",
                                            "500ml", "10", "8", "-2", "2.5", "-5"}));
    // The count's second line is the chips line; the line of the other count in between is passed
    // over.
    EXPECT_EQ(counted.rows[1].at(4), "薯片");
    EXPECT_EQ(ListDocumentLines(store_, counted.kind, 2024, "202403040001").kind,
              DocumentListKind::None);
}

// Each kind of list names itself and keeps its widths under a key of its own; only lists of
// documents lead on to lines.
TEST(DocumentListKindTest, CaptionsWidthKeysAndWhichListsLeadToLines) {
    // For every kind, its caption, its width key and whether ListLeadsToLines holds; None has an
    // empty caption and key.
    const struct {
        DocumentListKind kind;
        const char* caption;
        const char* key;
        bool leads;
    } cases[] = {
        {DocumentListKind::None, "", "", false},
        {DocumentListKind::SalesDocuments, "销售单", "表91", true},
        {DocumentListKind::PurchaseDocuments, "进货单", "表92", true},
        {DocumentListKind::SalesLines, "销售详单", "表93", false},
        {DocumentListKind::PurchaseLines, "进货详单", "表94", false},
        {DocumentListKind::PriceAdjustments, "调价单", "表95", false},
        {DocumentListKind::ReturnDocuments, "退货单", "表96", true},
        {DocumentListKind::ReturnLines, "退货详单", "表97", false},
        {DocumentListKind::CountDocuments, "盘点单", "表98", true},
        {DocumentListKind::CountLines, "盘点详单", "表99", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ListKindCaption(c.kind), QString::fromUtf8(c.caption)) << c.key;
        EXPECT_EQ(ListKindWidthKey(c.kind), QString::fromUtf8(c.key)) << c.caption;
        EXPECT_EQ(ListLeadsToLines(c.kind), c.leads) << c.caption;
    }
}

// A number shown on the counter before midnight of New Year's Eve and used after it begins
// with the old year, while the sale went into the new year's tables with its lines.
TEST_F(DocumentQueryTest, LinesOfASaleNumberedInTheOldYearAreFoundInTheNewYearsTables) {
    // The 2023 tables exist too, yet the lines must come from the 2024 tables, since
    // ListDocumentLines goes by the list's year and not by the year the number begins with.
    ASSERT_TRUE(store_.EnsureYearTables(2023));
    // Entered at 0时1分 on 1 January 2024, so the day of 1 January lists it.
    AddSale("2024出库单", "20231231230005", "2024年1月1日0时1分");
    Add("2024出库详单", {{"单号", "20231231230005"}, {"条码", "690"}});
    const DocumentList documents = Sales(PeriodSpan::Day, MakeDateTime(2024, 1, 1));
    ASSERT_EQ(Column(documents, 0), QStringList({"20231231230005"}));
    const DocumentList lines =
        ListDocumentLines(store_, documents.kind, documents.year, "20231231230005");
    EXPECT_EQ(Column(lines, 3), QStringList({"690"}));
}

// No 2019 tables are ever made.
TEST_F(DocumentQueryTest, AYearWithoutTablesHasNoDocumentsAndNoFailure) {
    for (const DocumentKind kind : {DocumentKind::Sales, DocumentKind::Purchases,
                                    DocumentKind::PriceAdjustments, DocumentKind::Returns}) {
        const DocumentList list = ListDocumentsOfPeriod(
            store_, kind, PeriodOf(MakeDateTime(2019, 5, 1), PeriodSpan::Year));
        EXPECT_TRUE(list.rows.empty());
        // The columns are still filled, so an empty list keeps its header.
        EXPECT_FALSE(list.columns.empty());
        EXPECT_TRUE(list.failure.isEmpty()) << list.failure.toStdString();
    }
    const DocumentList lines =
        ListDocumentLines(store_, DocumentListKind::SalesDocuments, 2019, "20190501090001");
    // The lines list keeps its kind and reports no failure, though its table is missing.
    EXPECT_EQ(lines.kind, DocumentListKind::SalesLines);
    EXPECT_TRUE(lines.rows.empty());
    EXPECT_TRUE(lines.failure.isEmpty());
}

// A store of an older version has a year's sales tables but none for returns: that year has no
// returns, and asking for them is no failure.
TEST_F(DocumentQueryTest, AYearWithoutReturnTablesHasNoReturns) {
    // A sale is added, and then the 2024 return tables are dropped with raw SQL, leaving the sales
    // tables in place.
    AddSale("2024出库单", "20240305090001", "2024年3月5日9时");
    ASSERT_TRUE(store_.Connection().Execute("DROP TABLE \"2024退货单\""));
    ASSERT_TRUE(store_.Connection().Execute("DROP TABLE \"2024退货详单\""));
    const Period day = PeriodOf(MakeDateTime(2024, 3, 5), PeriodSpan::Day);
    const DocumentList returns = ListDocumentsOfPeriod(store_, DocumentKind::Returns, day);
    EXPECT_EQ(returns.kind, DocumentListKind::ReturnDocuments);
    EXPECT_TRUE(returns.rows.empty());
    EXPECT_TRUE(returns.failure.isEmpty()) << returns.failure.toStdString();
    const DocumentList lines =
        ListDocumentLines(store_, DocumentListKind::ReturnDocuments, 2024, "202403050001");
    EXPECT_EQ(lines.kind, DocumentListKind::ReturnLines);
    EXPECT_TRUE(lines.rows.empty());
    EXPECT_TRUE(lines.failure.isEmpty()) << lines.failure.toStdString();
    // Sales of the same day are still listed, so losing the return tables affects nothing else.
    EXPECT_EQ(Column(ListDocumentsOfPeriod(store_, DocumentKind::Sales, day), 0),
              QStringList({"20240305090001"}));
}

// A table the disk damaged is no empty period: the list says why it stays empty.
TEST(DocumentQueryTroubleTest, ADamagedTableIsReportedNotListedAsEmpty) {
    const test::FixedClock clock(2024, 3, 5, 9, 30);
    const test::RunDirectory dir;
    // StoreWithDamagedTable gets the table name, its columns and a function giving the cells of
    // row i. Every row is dated 5 March 2024 9时, so an intact table would list them all for that
    // day.
    ASSERT_TRUE(
        test::StoreWithDamagedTable(dir.Path(), "2024出库单", {"自动单号", "录入时间"}, [](int i) {
            return QStringList{ToText(i), "2024年3月5日9时"};
        }));
    // Prepare still succeeds, so the damage shows only when the table is read.
    StoreDatabase store;
    ASSERT_TRUE(store.Prepare(dir.Path()));
    const DocumentList list = ListDocumentsOfPeriod(
        store, DocumentKind::Sales, PeriodOf(MakeDateTime(2024, 3, 5), PeriodSpan::Day));
    EXPECT_TRUE(list.rows.empty());
    // Rows stay empty, and failure carries this exact message.
    EXPECT_EQ(list.failure, "数据库文件已损坏。");
}

}  // namespace
}  // namespace varnhold
