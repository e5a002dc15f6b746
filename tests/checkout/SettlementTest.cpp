/*
 * Exercises SettleSale against a test store. Each test fills stock and catalogue records through
 * the StoreTest fixture, settles a list of basket lines under one sale number, then reads back the
 * header, line, payment and stock tables. The fixture's Settle keeps the refusal reason in reason_
 * so a test can check it after a failed sale. Cases cover line order and the fields copied from
 * the catalogue, payment recording, all-or-nothing rollback when the engine aborts a write, pack
 * counting for self-barcode goods, the year-named tables picked by the settling clock, and sale
 * numbers that move to the settling day.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "checkout/Settlement.h"
#include "common/Convert.h"
#include "store/DocumentNumbers.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

using test::Fields;

class SettlementTest : public test::StoreTest {
protected:
    // Every line carries the same sale number, unit 个 and model 规格; price, quantity and subtotal
    // stay text, so tests can check that the stored decimals are exact.
    BasketLine Line(const QString& barcode, const QString& name, const QString& price,
                    const QString& quantity, const QString& subtotal) {
        return {QStringLiteral("20240305090001"), barcode, name,     QStringLiteral("个"),
                QStringLiteral("规格"),           price,   quantity, subtotal};
    }
    // Quantity and amount go straight into the sale header, so 1 and 1 are placeholders for tests
    // that only look at lines and stock; the first test shows 8 and 6182.7 stored as given.
    bool Settle(const std::vector<BasketLine>& lines, const QString& quantity = "1",
                const QString& amount = "1") {
        const Status settled =
            SettleSale(store_, {QStringLiteral("20240305090001"), quantity, amount}, lines, Now());
        reason_ = settled.Reason();
        return settled.Ok();
    }
    // Tests index stock records in the order AddStock inserted them.
    Fields Stock(int i) { return Records(QStringLiteral("库存表")).at(i); }
    // Refusal text of the most recent Settle call.
    QString reason_;
};

TEST_F(SettlementTest, StoresHeaderLinesNewestFirstAndLowersStock) {
    AddCatalogue({{"商品类别", "饮料"},
                  {"品牌商标", "茶牌"},
                  {"商品条码", "A"},
                  {"商品名称", "目录名"},
                  {"单位", "瓶"},
                  {"重要指标", "低糖"},
                  {"指标", "无"}});
    AddStock({{"条码", "A"}, {"商品名称", "红茶"}, {"进价", "2"}, {"数量", "10"}});
    AddStock({{"条码", "B"}, {"商品名称", "饼干"}, {"进价", "1.5"}, {"数量", "3"}});
    AddStock({{"条码", "C"}, {"商品名称", "面包"}, {"进价", "0.1"}, {"数量", "1"}});

    // The top entry of the basket (the newest) comes first.
    const std::vector<BasketLine> lines{Line("C", "面包", "1234.56", "5", "6172.8"),
                                        Line("B", "饼干", "3.3", "1", "3.3"),
                                        Line("A", "红茶", "3.3", "2", "6.6")};
    ASSERT_TRUE(Settle(lines, "8", "6182.7")) << reason_.toStdString();

    const std::vector<Fields> headers = Records(SalesTable());
    ASSERT_EQ(headers.size(), 1u);
    // 项目数 counts the three lines, while 品类数 takes the header quantity passed in, 8.
    const Fields expectedHeader{{"自动单号", "20240305090001"},
                                {"品类数", "8"},
                                {"总金额", "6182.7"},
                                {"录入时间", DateTimeText(Now())},
                                {"操作员", ""},
                                {"有效性", "真"},
                                {"项目数", "3"},
                                {"客户卡号", ""},
                                {"本单积分", ""},
                                {"优惠项目", ""},
                                {"优惠额度", ""}};
    EXPECT_EQ(headers[0], expectedHeader);

    // Lines are stored in the order given, so the basket's newest entry, C, is row 0.
    const std::vector<Fields> stored = Records(LinesTable());
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].value("条码"), "C");
    EXPECT_EQ(stored[0].value("单价"), "1234.56");  // exact, never in single precision
    EXPECT_EQ(stored[0].value("数量"), "5");
    EXPECT_EQ(stored[0].value("单项合计"), "6172.8");
    EXPECT_EQ(stored[1].value("条码"), "B");
    // Category, brand, unit and both parameter fields come from A's catalogue record, so unit 瓶
    // replaces the line's 个; the name stays the line's 红茶, not the catalogue's 目录名, and 进价 is left
    // empty although stock has 2.
    const Fields expectedA{{"单号", "20240305090001"},
                           {"商品类别", "饮料"},
                           {"品牌商标", "茶牌"},
                           {"条码", "A"},
                           {"商品名称", "红茶"},
                           {"单位", "瓶"},
                           {"规格型号", "规格"},
                           {"主要参数", "低糖"},
                           {"参数", "无"},
                           {"单价", "3.3"},
                           {"数量", "2"},
                           {"单项合计", "6.6"},
                           {"自拆分", ""},
                           {"进价", ""}};
    EXPECT_EQ(stored[2], expectedA);

    // Each 小计 is recomputed as the remaining quantity times 进价: A 8 × 2 = 16, B 2 × 1.5 = 3, C −4
    // × 0.1 = −0.4.
    EXPECT_EQ(Stock(0).value("数量"), "8");
    EXPECT_EQ(Stock(0).value("小计"), "16");
    EXPECT_EQ(Stock(1).value("数量"), "2");
    EXPECT_EQ(Stock(1).value("小计"), "3");
    EXPECT_EQ(Stock(2).value("数量"), "-4");  // nothing stops stock from going below zero
    EXPECT_EQ(Stock(2).value("小计"), "-0.4");

    // A sale the cashier takes no method for is paid in cash: its whole total, once.
    const Fields expectedPayment{{"销售单号", "20240305090001"},
                                 {"支付方式", "现金"},
                                 {"金额", "6182.7"},
                                 {"录入时间", DateTimeText(Now())}};
    EXPECT_EQ(Records(QStringLiteral("2024收款记录")), std::vector<Fields>{expectedPayment});
}

TEST_F(SettlementTest, ThePaymentIsStoredWithTheSaleByItsMethodOrNothingIs) {
    AddStock({{"条码", "A"}, {"商品名称", "红茶"}, {"数量", "10"}});
    SaleSummary sale{QStringLiteral("20240305090001"), "2", "7.80"};
    sale.paymentMethod = QStringLiteral("微信");
    ASSERT_TRUE(SettleSale(store_, sale, {Line("A", "红茶", "3.9", "2", "7.8")}, Now()));
    const std::vector<Fields> payments = Records(QStringLiteral("2024收款记录"));
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].value("支付方式"), "微信");
    // The payment amount is the header's 7.80 stored as 7.8.
    EXPECT_EQ(payments[0].value("金额"), "7.8");

    // A payment the store refuses takes the sale and its stock change with it.
    char* error = nullptr;
    // From here on, every insert into the payment table is aborted, so the next settlement fails
    // when it records its payment.
    ASSERT_EQ(sqlite3_exec(store_.Connection().Handle(),
                           "CREATE TRIGGER refuse BEFORE INSERT ON \"2024收款记录\" "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, &error),
              SQLITE_OK)
        << error;
    sale.saleNumber = QStringLiteral("20240305090002");
    const Status refused = SettleSale(store_, sale, {Line("A", "红茶", "3.9", "1", "3.9")}, Now());
    EXPECT_EQ(refused.Reason(), QStringLiteral("收款记录未能写入数据库，本单未结账。"));
    // Still only the first sale, and stock still 10 − 2 = 8: the refused sale's header and its
    // lowering by 1 were undone along with the payment.
    EXPECT_EQ(Records(SalesTable()).size(), 1u);
    EXPECT_EQ(Stock(0).value("数量"), "8");
}

// Without a catalogue record the line keeps its own unit 个 and leaves the category empty; stock
// still drops 4 − 3 = 1.
TEST_F(SettlementTest, GoodsWithoutCatalogueRecordSellWithTheirOwnUnit) {
    AddStock({{"条码", "X"}, {"商品名称", "散货"}, {"进价", "1"}, {"数量", "4"}});
    ASSERT_TRUE(Settle({Line("X", "散货", "2", "3", "6")}));
    const Fields line = Records(LinesTable()).at(0);
    EXPECT_EQ(line.value("单位"), "个");
    EXPECT_EQ(line.value("商品类别"), "");
    EXPECT_EQ(line.value("数量"), "3");
    EXPECT_EQ(Stock(0).value("数量"), "1");
}

// Matching needs both barcode and name, so row 0 (别名) is skipped; of the two 红茶 rows, only row 1
// drops 10 − 4 = 6.
TEST_F(SettlementTest, OnlyTheFirstStockRecordOfBarcodeAndNameIsLowered) {
    AddStock({{"条码", "A"}, {"商品名称", "别名"}, {"数量", "10"}});
    AddStock({{"条码", "A"}, {"商品名称", "红茶"}, {"数量", "10"}});
    AddStock({{"条码", "A"}, {"商品名称", "红茶"}, {"数量", "10"}});
    ASSERT_TRUE(Settle({Line("A", "红茶", "1", "4", "4")}));
    EXPECT_EQ(Stock(0).value("数量"), "10");
    EXPECT_EQ(Stock(1).value("数量"), "6");
    EXPECT_EQ(Stock(2).value("数量"), "10");
}

// The result equals −5 − 2147483647, the int maximum, so the sold 99999999999 counts for no more
// than that while the stock itself passes below the int range; with 进价 1 the 小计 equals the
// quantity.
TEST_F(SettlementTest, AHugeSoldQuantityLowersStockBelowTheIntegerRange) {
    AddStock({{"条码", "A"}, {"商品名称", "红茶"}, {"进价", "1"}, {"数量", "-5"}});
    ASSERT_TRUE(Settle({Line("A", "红茶", "1", "99999999999", "1")}));
    EXPECT_EQ(Stock(0).value("数量"), "-2147483652");
    EXPECT_EQ(Stock(0).value("小计"), "-2147483652");
}

// The line is written, and no stock row is created for the unknown barcode.
TEST_F(SettlementTest, SoldGoodsWithoutStockRecordStillWriteTheirLine) {
    ASSERT_TRUE(Settle({Line("Z", "无库存", "1", "1", "1")}));
    EXPECT_EQ(Records(LinesTable()).size(), 1u);
    EXPECT_TRUE(Records(QStringLiteral("库存表")).empty());
}

TEST_F(SettlementTest, SelfBarcodeGoodsCountLoosePiecesAndTakeWholePacks) {
    struct Case {
        const char* packPieces;
        const char* quantity;
        const char* openPieces;
        const char* sold;
        const char* quantityAfter;
        const char* openPiecesAfter;
    };
    // Sold pieces add to the loose count 自拆分, and each full 拆分数量 of it takes one pack off 数量: 8 +
    // 3 = 11 takes one pack (5 → 4) and leaves 1; 5 + 25 = 30 takes three packs and leaves 0. A
    // pack size of 0 or empty takes no packs, and the loose count passes 2147483647 without
    // wrapping.
    const Case cases[] = {
        {"10", "5", "8", "3", "4", "1"},
        {"10", "5", "", "1", "5", "1"},
        {"10", "5", "9", "1", "4", "0"},
        {"10", "5", "5", "25", "2", "0"},
        {"0", "5", "8", "3", "5", "11"},
        {"", "5", "2", "30", "5", "32"},
        {"0", "5", "2147483647", "1", "5", "2147483648"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString barcode = QStringLiteral("S%1").arg(++n);
        SCOPED_TRACE(barcode.toStdString());
        AddCatalogue({{"商品条码", barcode}, {"拆分数量", c.packPieces}, {"条码", "自条码"}});
        AddStock({{"条码", barcode},
                  {"商品名称", "散装糖"},
                  {"进价", "1"},
                  {"数量", c.quantity},
                  {"小计", "5"},
                  {"自拆分", c.openPieces}});
        ASSERT_TRUE(Settle({Line(barcode, "散装糖", "1", c.sold, c.sold)}));

        const Fields stock = Stock(n - 1);
        EXPECT_EQ(stock.value("数量"), c.quantityAfter);
        EXPECT_EQ(stock.value("自拆分"), c.openPiecesAfter);
        // Pack sales leave 小计 untouched, and the line records the pieces in 自拆分 with 数量 empty.
        EXPECT_EQ(stock.value("小计"), "5");
        const Fields line = Records(LinesTable()).back();
        EXPECT_EQ(line.value("自拆分"), c.sold);
        EXPECT_EQ(line.value("数量"), "");
    }
}

TEST_F(SettlementTest, AnEmptyBasketStoresNothing) {
    // A sale with no lines is refused before anything is written.
    EXPECT_FALSE(Settle({}));
    EXPECT_EQ(reason_, "没有可供保存的数据。");
    EXPECT_TRUE(Records(SalesTable()).empty());
}

TEST_F(SettlementTest, AStoreThatDidNotOpenIsNamedAsTheReason) {
    // A StoreDatabase that was never opened makes SettleSale refuse and name that as the reason.
    StoreDatabase closed;
    EXPECT_EQ(SettleSale(closed, {QStringLiteral("1"), "1", "1"},
                         {Line("A", "红茶", "1", "1", "1")}, Now())
                  .Reason(),
              "数据库没有打开，本单未结账。");
}

TEST_F(SettlementTest, AFailedWriteStoresNothingAtAll) {
    AddStock({{"条码", "A"}, {"商品名称", "红茶"}, {"数量", "10"}});
    AddStock({{"条码", "B"}, {"商品名称", "饼干"}, {"数量", "10"}});
    // The engine refuses to change the stock of 饼干, the second line of the sale.
    char* error = nullptr;
    // From here on, updates to B's stock row are aborted, so the sale fails on its second line
    // after line A has been handled.
    ASSERT_EQ(sqlite3_exec(store_.Connection().Handle(),
                           "CREATE TRIGGER refuse BEFORE UPDATE ON \"库存表\" "
                           "WHEN OLD.\"条码\" = 'B' BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, &error),
              SQLITE_OK)
        << error;
    // Whole stock rows are compared with this snapshot, so any change left behind by line A would
    // show.
    const std::vector<Fields> stockBefore = Records(QStringLiteral("库存表"));

    EXPECT_FALSE(Settle({Line("A", "红茶", "1", "2", "2"), Line("B", "饼干", "1", "1", "1")}));
    EXPECT_FALSE(reason_.isEmpty());
    // The sale is all or nothing: no header, no lines, and both stock rows as before.
    EXPECT_TRUE(Records(SalesTable()).empty());
    EXPECT_TRUE(Records(LinesTable()).empty());
    EXPECT_EQ(Records(QStringLiteral("库存表")), stockBefore);
}

TEST_F(SettlementTest, WritesIntoTheTablesOfTheYearOfSettling) {
    // The settling clock picks the tables: a 2025 sale goes to 2025出库单 and 2025出库详单, and
    // SalesTable() stays empty, so it names a table of another year.
    clock_.Set(MakeDateTime(2025, 1, 2, 8, 0));
    ASSERT_TRUE(Settle({Line("A", "红茶", "1", "1", "1")}));
    EXPECT_EQ(Records(QStringLiteral("2025出库单")).size(), 1u);
    EXPECT_EQ(Records(QStringLiteral("2025出库详单")).size(), 1u);
    EXPECT_TRUE(Records(SalesTable()).empty());
}

// A sale rung up before midnight and settled after it takes a number of the day it is settled
// on, so that its number, the year of its tables and its 录入时间 agree; within one day the
// number the counter showed is kept.
TEST_F(SettlementTest, ASaleSettledOnAnotherDayTakesANumberOfThatDay) {
    struct Case {
        DateTime shownAt;
        DateTime settledAt;
        const char* number;
        const char* documents;
        const char* lines;
        const char* time;
    };
    const Case cases[] = {
        {MakeDateTime(2021, 12, 31, 23, 59, 59), MakeDateTime(2022, 1, 1), "20220101000001",
         "2022出库单", "2022出库详单", "2022年1月1日"},
        {MakeDateTime(2024, 3, 5, 23, 59, 59), MakeDateTime(2024, 3, 6), "20240306000001",
         "2024出库单", "2024出库详单", "2024年3月6日"},
        {MakeDateTime(2024, 3, 6, 9, 5), MakeDateTime(2024, 3, 6, 10, 40), "20240306090002",
         "2024出库单", "2024出库详单", "2024年3月6日10时40分"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        clock_.Set(c.shownAt);
        // The number the counter would have shown at shownAt; SaleNumberAt then checks it against
        // the settling time.
        const QString shown = SalesDocumentNumber(store_);
        clock_.Set(c.settledAt);
        const QString number = SaleNumberAt(store_, shown, Now());
        // The third case keeps 20240306090002, made at 9:05, although it is settled at 10:40; the
        // last four digits count 0001 and then 0002 over the sales settled on 6 March.
        EXPECT_EQ(number, c.number);

        BasketLine line = Line("A", "红茶", "3", "1", "3");
        line.saleNumber = number;
        const Status settled = SettleSale(store_, {number, "1", "3"}, {line}, Now());
        ASSERT_TRUE(settled.Ok()) << settled.Reason().toStdString();
        const Fields document = Records(QString::fromUtf8(c.documents)).back();
        EXPECT_EQ(document.value("自动单号"), c.number);
        // At exactly midnight the 录入时间 text carries only the date, while 10:40 adds 10时40分.
        EXPECT_EQ(document.value("录入时间"), c.time);
        EXPECT_EQ(Records(QString::fromUtf8(c.lines)).back().value("单号"), c.number);
    }
    // The sale shown in 2021 went wholly into 2022's tables.
    EXPECT_TRUE(Records(QStringLiteral("2021出库单")).empty());
    // An empty shown number gets a fresh one for the settling time, next after the two sales
    // already settled on 6 March.
    EXPECT_EQ(SaleNumberAt(store_, QString(), Now()), "20240306100003");
}

}  // namespace
}  // namespace varnhold
