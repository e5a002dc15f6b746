/*
 * Tests returning goods from settled sales. Sell settles a sale through SettleSale; Load and
 * Return run LoadSaleForReturn and BookReturn against the same store at the fixture clock's time,
 * which is stamped on each return and decides which sales count as this year's. Tests compare
 * whole records of the stock, return and sales tables before and after each step. This way, a
 * return that changes anything beyond its own document, its lines and the stock is caught, and so
 * is a refused return that stores anything. The tests outside the fixture cover a damaged store,
 * the parsing of a typed return quantity and the rows of a return slip.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <map>

#include "checkout/Returns.h"
#include "checkout/Settlement.h"
#include "common/Convert.h"
#include "support/StoreFiles.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

using test::Fields;
using Quantities = std::map<int, long long>;

// Sales settled at the counter, then goods of them brought back.
class ReturnsTest : public test::StoreTest {
protected:
    // Settles a sale of (barcode, name, price, quantity, subtotal) lines paid by `method`.
    void Sell(const QString& number, const std::vector<std::array<const char*, 5>>& goods,
              const QString& method = QStringLiteral("现金")) {
        // Every line is given the unit 个 and an empty fourth field before price, quantity and
        // subtotal.
        std::vector<BasketLine> lines;
        long long pieces = 0;
        std::optional<Money> total = Money();
        for (const auto& [barcode, name, price, quantity, subtotal] : goods) {
            lines.push_back({number, barcode, name, "个", "", price, quantity, subtotal});
            // The sale's piece count and total are the sums of its lines' quantities and
            // subtotals, added in cents through Money.
            pieces += ToInt(quantity);
            total += Money::FromText(subtotal);
        }
        SaleSummary sale{number, ToText(pieces), total->ToText()};
        sale.paymentMethod = method;
        // The sale is stamped with the fixture clock's current time.
        const Status settled = SettleSale(store_, sale, lines, Now());
        ASSERT_TRUE(settled) << settled.Reason().toStdString();
    }
    Result<ReturnDone> Return(const Quantities& quantities, const QString& sale = kSale) {
        return BookReturn(store_, sale, quantities, Now());
    }
    SaleForReturn Load(const QString& sale = kSale) {
        Result<SaleForReturn> loaded = LoadSaleForReturn(store_, sale, Now());
        EXPECT_TRUE(loaded) << loaded.Reason().toStdString();
        // A failed load is recorded above and yields an empty SaleForReturn, so the test can go
        // on.
        return loaded.ValueOr({});
    }
    Fields Stock(int i) { return Records(QStringLiteral("库存表")).at(i); }
    std::vector<Fields> Returns() { return Records(QStringLiteral("2024退货单")); }
    std::vector<Fields> ReturnLines() { return Records(QStringLiteral("2024退货详单")); }
    // What every return leaves alone.
    std::vector<Fields> SalesRecords() {
        // Sale headers followed by their lines, taken as one snapshot that is compared before and
        // after the returns.
        std::vector<Fields> all = Records(SalesTable());
        for (const Fields& line : Records(LinesTable())) all.push_back(line);
        return all;
    }

    static inline const QString kSale = QStringLiteral("20240305090001");
};

// A sale of three lines given back in two returns: ordinary goods, goods sold by the piece
// under their pack's barcode (whose sale opened a new pack) and a line whose 单项合计 is not
// its price times its quantity. The second return completes every line, and the refunds of
// both add up to the cent to what the sale took; the stock is back where it was.
TEST_F(ReturnsTest, PartialThenFullReturnRefundsWhatWasPaidAndRestoresStock) {
    // The catalogue entry with a 拆分数量 makes goods B count as sold by the piece, as byPiece shows
    // below.
    AddCatalogue({{"商品条码", "B"}, {"商品名称", "饼干"}, {"拆分数量", "10"}, {"条码", "自条码"}});
    AddStock({{"条码", "A"}, {"商品名称", "红茶"}, {"进价", "2"}, {"数量", "10"}, {"小计", "20"}});
    AddStock({{"条码", "B"},
              {"商品名称", "饼干"},
              {"进价", "1"},
              {"数量", "5"},
              {"小计", "5"},
              {"自拆分", "8"}});
    const std::vector<Fields> stockBefore = Records(QStringLiteral("库存表"));
    Sell(kSale, {{"A", "红茶", "3.3", "4", "13.2"},
                 {"B", "饼干", "1.5", "3", "4.5"},
                 {"C", "散称", "3.33", "3", "9.98"}});
    EXPECT_EQ(Stock(1).value("数量"), "4");
    EXPECT_EQ(Stock(1).value("自拆分"), "1");
    const std::vector<Fields> sales = SalesRecords();

    const SaleForReturn sale = Load();
    EXPECT_EQ(sale.saleNumber, kSale);
    EXPECT_EQ(sale.paymentMethod, "现金");
    ASSERT_EQ(sale.lines.size(), 3u);
    EXPECT_EQ(sale.lines[1].lineNumber, 2);
    EXPECT_EQ(sale.lines[1].barcode, "B");
    EXPECT_EQ(sale.lines[1].name, "饼干");
    // Prices come back as Money in cents: 1.5 is 150.
    EXPECT_EQ(sale.lines[1].unitPrice, Money::FromCents(150));
    EXPECT_EQ(sale.lines[1].sold, 3);
    EXPECT_TRUE(sale.lines[1].byPiece);
    EXPECT_FALSE(sale.lines[0].byPiece);
    EXPECT_EQ(sale.lines[2].subtotal, Money::FromCents(998));

    // The clock fixes both the 录入时间 of the return and the day part of its number.
    clock_.Set(MakeDateTime(2024, 3, 5, 10, 15));
    const Result<ReturnDone> first = Return({{1, 1}, {2, 2}, {3, 1}});
    ASSERT_TRUE(first) << first.Reason().toStdString();
    EXPECT_EQ(first->returnNumber, "202403050001");
    // 1 × 3.30 + 2 × 1.50 + 1 × 3.33 = 9.63 over four pieces.
    EXPECT_EQ(first->refund, Money::FromCents(330 + 300 + 333));
    EXPECT_EQ(first->pieces, 4);
    EXPECT_EQ(first->method, "现金");
    const Fields expectedReturn{{"退货单号", "202403050001"},
                                {"原销售单号", kSale},
                                {"品类数", "4"},
                                {"总金额", "9.63"},
                                {"录入时间", "2024年3月5日10时15分"},
                                {"操作员", ""},
                                {"支付方式", "现金"}};
    EXPECT_EQ(Returns(), std::vector<Fields>{expectedReturn});
    std::vector<Fields> lines = ReturnLines();
    ASSERT_EQ(lines.size(), 3u);
    // A by-piece line keeps its count in 自拆分 and leaves 数量 empty; its 单项合计 is 2 × 1.5 = 3.
    const Fields expectedPieces{{"退货单号", "202403050001"},
                                {"行号", "2"},
                                {"商品类别", ""},
                                {"品牌商标", ""},
                                {"条码", "B"},
                                {"商品名称", "饼干"},
                                {"单位", ""},
                                {"规格型号", ""},
                                {"主要参数", ""},
                                {"参数", ""},
                                {"单价", "1.5"},
                                {"数量", ""},
                                {"单项合计", "3"},
                                {"自拆分", "2"}};
    EXPECT_EQ(lines[1], expectedPieces);
    EXPECT_EQ(lines[0].value("行号"), "1");
    EXPECT_EQ(lines[0].value("单位"), "个");
    EXPECT_EQ(lines[0].value("数量"), "1");
    EXPECT_EQ(lines[0].value("自拆分"), "");
    EXPECT_EQ(lines[2].value("单项合计"), "3.33");
    // Goods A went from 10 to 6 by the sale and back to 7, and its 小计 is 7 × the 进价 of 2 = 14.
    EXPECT_EQ(Stock(0).value("数量"), "7");
    EXPECT_EQ(Stock(0).value("小计"), "14");
    // The two pieces back make the loose ones go below zero: the pack the sale opened is whole
    // again.
    EXPECT_EQ(Stock(1).value("数量"), "5");
    EXPECT_EQ(Stock(1).value("自拆分"), "9");

    const SaleForReturn after = Load();
    ASSERT_EQ(after.lines.size(), 3u);
    EXPECT_EQ(after.lines[0].returned, 1);
    EXPECT_EQ(after.lines[1].returned, 2);
    EXPECT_EQ(after.lines[2].refunded, Money::FromCents(333));
    EXPECT_EQ(after.lines[2].Returnable(), 2);

    // Together with the first return this gives back all 4, 3 and 3 pieces that were sold.
    const Result<ReturnDone> second = Return({{1, 3}, {2, 1}, {3, 2}});
    ASSERT_TRUE(second) << second.Reason().toStdString();
    EXPECT_EQ(second->returnNumber, "202403050002");
    ASSERT_EQ(second->lines.size(), 3u);
    // 3 × 3.30 = 9.90 and 1 × 1.50 = 1.50.
    EXPECT_EQ(second->lines[0].refund, Money::FromCents(990));
    EXPECT_EQ(second->lines[1].refund, Money::FromCents(150));
    EXPECT_EQ(second->lines[2].refund, Money::FromCents(665));  // 9.98 less 3.33, not 6.66
    // 963 + 1805 = 2768 cents, exactly the 13.20 + 4.50 + 9.98 that the sale took.
    EXPECT_EQ(first->refund.Cents() + second->refund.Cents(), 1320 + 450 + 998);
    EXPECT_EQ(Returns().back().value("总金额"), "18.05");
    // Once everything is back, the stock records equal their state before the sale.
    EXPECT_EQ(Records(QStringLiteral("库存表")), stockBefore);
    EXPECT_EQ(SalesRecords(), sales);

    // Every line is fully returned, so even one more piece is refused and no third return is
    // stored.
    const Result<ReturnDone> more = Return({{1, 1}});
    EXPECT_EQ(more.Reason(), "商品“红茶”最多还能退 0 件。");
    EXPECT_EQ(Returns().size(), 2u);
}

// No line ever gives back more than was sold, in one return or over several, also when the
// store was closed and opened again in between; a refused return stores nothing at all.
TEST_F(ReturnsTest, ReturningMoreThanWasSoldIsRefusedAndStoresNothing) {
    AddStock({{"条码", "A"}, {"商品名称", "红茶"}, {"进价", "1"}, {"数量", "10"}});
    Sell(kSale, {{"A", "红茶", "2", "3", "6"}, {"B", "饼干", "1", "2", "2"}});
    // Three were sold, so four is refused.
    EXPECT_EQ(Return({{1, 4}}).Reason(), "商品“红茶”最多还能退 3 件。");
    EXPECT_TRUE(Returns().empty());
    // Two come back, leaving one of 红茶 returnable.
    ASSERT_TRUE(Return({{1, 2}}));

    const struct {
        Quantities quantities;
        const char* reason;
    } refusals[] = {
        {{{1, 2}}, "商品“红茶”最多还能退 1 件。"},
        {{{1, 1}, {2, 3}}, "商品“饼干”最多还能退 2 件。"},
        {{}, "没有要退的商品。"},
        {{{1, 0}, {2, 0}}, "没有要退的商品。"},
        {{{2, -1}}, "商品“饼干”的退货数量必须是不小于0的整数。"},
        {{{3, 1}}, "销售单“20240305090001”没有第3行商品。"},
    };
    const std::vector<Fields> stock = Records(QStringLiteral("库存表"));
    for (const bool reopened : {false, true}) {
        // The second round reads the store through a fresh connection, so the refusals must come
        // from the stored records rather than from anything held by store_.
        StoreDatabase other;
        if (reopened) {
            ASSERT_TRUE(other.ConnectTo(store_.FilePath()));
        }
        StoreDatabase& store = reopened ? other : store_;
        for (const auto& refusal : refusals) {
            SCOPED_TRACE(std::string(refusal.reason) + (reopened ? " reopened" : ""));
            EXPECT_EQ(BookReturn(store, kSale, refusal.quantities, Now()).Reason(), refusal.reason);
        }
    }
    EXPECT_EQ(Returns().size(), 1u);
    EXPECT_EQ(ReturnLines().size(), 1u);
    EXPECT_EQ(Records(QStringLiteral("库存表")), stock);
    // 10 − 3 sold + 2 returned = 9.
    EXPECT_EQ(Stock(0).value("数量"), "9");
}

// The engine refuses the stock change of the second returned line: the return's document, its
// lines and the first line's stock change go with it.
TEST_F(ReturnsTest, AReturnWhoseWriteFailsStoresNothingAtAll) {
    AddStock({{"条码", "A"}, {"商品名称", "红茶"}, {"数量", "10"}});
    AddStock({{"条码", "B"}, {"商品名称", "饼干"}, {"数量", "10"}});
    Sell(kSale, {{"A", "红茶", "1", "2", "2"}, {"B", "饼干", "1", "1", "1"}});
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(store_.Connection().Handle(),
                           "CREATE TRIGGER refuse BEFORE UPDATE ON \"库存表\" "
                           "WHEN OLD.\"条码\" = 'B' BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, &error),
              SQLITE_OK)
        << error;
    const std::vector<Fields> stock = Records(QStringLiteral("库存表"));

    EXPECT_EQ(Return({{1, 2}, {2, 1}}).Reason(),
              "商品“饼干”的退货记录或库存未能写入数据库，本次退货未保存。");
    EXPECT_TRUE(Returns().empty());
    EXPECT_TRUE(ReturnLines().empty());
    EXPECT_EQ(Records(QStringLiteral("库存表")), stock);
    // The reloaded sale shows nothing returned on the first line, so A's stock change was undone
    // with the rest.
    EXPECT_EQ(Load().lines.at(0).returned, 0);
}

TEST_F(ReturnsTest, ASaleThatCannotBeReturnedSaysWhy) {
    Sell(kSale, {{"A", "红茶", "1", "1", "1"}});
    const struct {
        const char* number;
        const char* reason;
    } cases[] = {
        {"", "请输入要退货的销售单号。"},
        {"  ", "请输入要退货的销售单号。"},
        {"20230305090001", "销售单“20230305090001”不是本年度的单据，不能退货。"},
        {"20250101090001", "销售单“20250101090001”不是本年度的单据，不能退货。"},
        {"20240305090002", "没有找到销售单“20240305090002”。"},
        {"2024030509000", "没有找到销售单“2024030509000”。"},
        {"红茶", "没有找到销售单“红茶”。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(LoadSaleForReturn(store_, c.number, Now()).Reason(), c.reason);
        // BookReturn gives the same reason as LoadSaleForReturn for each number.
        EXPECT_EQ(Return({{1, 1}}, c.number).Reason(), c.reason);
    }
    // A number typed with blanks or full-width digits is the sale all the same.
    EXPECT_EQ(Load(QStringLiteral(" ２０２４0305090001 ")).lines.size(), 1u);
    // Last year's sale is not this year's, even where last year's tables hold it.
    clock_.Set(MakeDateTime(2025, 1, 2, 8, 0));
    EXPECT_EQ(LoadSaleForReturn(store_, kSale, Now()).Reason(),
              "销售单“20240305090001”不是本年度的单据，不能退货。");
    EXPECT_TRUE(Returns().empty());
}

// A sale whose earlier returns cannot be read has no known 已退: nothing is listed and nothing
// is given back.
TEST(ReturnsOfADamagedStore, ATableThatCannotBeReadNamesTheReason) {
    const test::FixedClock clock(2024, 3, 5, 9, 30);
    const test::RunDirectory dir;
    // The store is built with 2024退货单 damaged, so reading earlier returns fails.
    ASSERT_TRUE(test::StoreWithDamagedTable(
        dir.Path(), "2024退货单", {"退货单号", "原销售单号"}, [](int i) {
            return QStringList{QString::number(i), "20240305090001"};
        }));
    StoreDatabase store;
    ASSERT_TRUE(store.Prepare(dir.Path()));
    // The sale and its one line are added directly, so only the return records are unreadable.
    ASSERT_TRUE(test::AppendRecord(store, "2024出库单", {"自动单号"}, {"20240305090001"}));
    ASSERT_TRUE(test::AppendRecord(store, "2024出库详单", {"单号", "商品名称", "数量"},
                                   {"20240305090001", "红茶", "1"}));
    EXPECT_EQ(LoadSaleForReturn(store, "20240305090001", Now()).Reason(), "数据库文件已损坏。");
    EXPECT_EQ(BookReturn(store, "20240305090001", {{1, 1}}, Now()).Reason(), "数据库文件已损坏。");
    // The refused return leaves the lines table empty.
    EXPECT_EQ(test::CountRecords(store, "2024退货详单"), 0);
}

// The refund goes back the way the sale was paid; a sale stored before payments were kept,
// which has no 收款记录, was paid in cash.
TEST_F(ReturnsTest, TheRefundGoesBackByTheSalesPaymentMethod) {
    Sell(kSale, {{"A", "红茶", "1", "1", "1"}}, QStringLiteral("微信"));
    // This sale is added straight into the tables without going through SettleSale.
    Add(SalesTable(), {{"自动单号", "20240301090001"}, {"总金额", "2"}});
    Add(LinesTable(), {{"单号", "20240301090001"},
                       {"条码", "A"},
                       {"商品名称", "红茶"},
                       {"单价", "2"},
                       {"数量", "1"},
                       {"单项合计", "2"}});
    const struct {
        QString sale;
        const char* method;
    } cases[] = {{kSale, "微信"}, {QStringLiteral("20240301090001"), "现金"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        EXPECT_EQ(Load(c.sale).paymentMethod, c.method);
        const Result<ReturnDone> done = Return({{1, 1}}, c.sale);
        ASSERT_TRUE(done) << done.Reason().toStdString();
        EXPECT_EQ(done->method, c.method);
        EXPECT_EQ(Returns().back().value("支付方式"), c.method);
    }
}

// Return numbers are the day and the return's count in it: they count up within a day and
// start again the next day.
TEST_F(ReturnsTest, ReturnNumbersCountUpWithinADayAndRestartTheNextDay) {
    Sell(kSale, {{"A", "红茶", "1", "5", "5"}});
    const struct {
        DateTime at;
        const char* number;
    } cases[] = {
        {MakeDateTime(2024, 3, 5, 9, 40), "202403050001"},
        {MakeDateTime(2024, 3, 5, 23, 59), "202403050002"},
        {MakeDateTime(2024, 3, 6, 0, 1), "202403060001"},
        {MakeDateTime(2024, 3, 6, 8, 0), "202403060002"},
        {MakeDateTime(2024, 3, 15, 8, 0), "202403150001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        clock_.Set(c.at);
        const Result<ReturnDone> done = Return({{1, 1}});
        ASSERT_TRUE(done) << done.Reason().toStdString();
        EXPECT_EQ(done->returnNumber, c.number);
        EXPECT_EQ(Returns().back().value("退货单号"), c.number);
    }
}

TEST(ReturnQuantity, IsAWholeNumberUpToWhatMayStillComeBack) {
    SaleLineForReturn line;
    line.name = QStringLiteral("红茶");
    line.sold = 5;
    // Five sold and two returned leave three that may still come back.
    line.returned = 2;
    const struct {
        const char* typed;
        long long pieces;  // -1: refused
        const char* reason;
    } cases[] = {
        {"", 0, ""},
        {" ", 0, ""},
        {"0", 0, ""},
        {"3", 3, ""},
        {"３", 3, ""},
        {" 2 ", 2, ""},
        {"4", -1, "商品“红茶”最多还能退 3 件。"},
        {"-1", -1, "本次退须是 0 到 3 之间的整数。"},
        {"1.5", -1, "本次退须是 0 到 3 之间的整数。"},
        {"2件", -1, "本次退须是 0 到 3 之间的整数。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const Result<long long> read = ReadReturnQuantity(line, c.typed);
        // A refused read is shown as −1 so that both outcomes compare against one field.
        EXPECT_EQ(read.Ok() ? *read : -1, c.pieces);
        EXPECT_EQ(read.Reason(), c.reason);
    }
    // A line sold with a minus was itself a return at the counter: nothing of it comes back.
    line.sold = -2;
    line.returned = 0;
    EXPECT_EQ(line.Returnable(), 0);
    EXPECT_EQ(ReadReturnQuantity(line, "1").Reason(), "商品“红茶”最多还能退 0 件。");
}

TEST(ReturnSlip, TellsTheReturnLikeASaleReceipt) {
    ReturnDone done;
    done.returnNumber = QStringLiteral("202403050001");
    done.saleNumber = QStringLiteral("20240305090001");
    done.time = MakeDateTime(2024, 3, 5, 10, 15);
    done.lines = {{QStringLiteral("红茶"), 2, Money::FromCents(330), Money::FromCents(660)},
                  {QStringLiteral("散称"), 1, Money::FromCents(333), Money::FromCents(332)}};
    done.pieces = 3;
    // 6.60 + 3.32 = 9.92.
    done.refund = Money::FromCents(992);
    done.method = QStringLiteral("支付宝");
    using Kind = ReceiptRow::Kind;
    // A separator row with no text.
    const ReceiptRow rule{Kind::kRule, "", "", false};
    const std::vector<ReceiptRow> expected{
        {Kind::kCentred, "邻里小超市", "", true},
        {Kind::kCentred, "电话：0571-8888", "", false},
        {Kind::kCentred, "退货单", "", true},
        rule,
        {Kind::kLeftRight, "退货单号：202403050001", "", false},
        {Kind::kLeftRight, "原销售单号：20240305090001", "", false},
        {Kind::kLeftRight, "时间：2024年3月5日10时15分", "", false},
        rule,
        {Kind::kLeftRight, "红茶", "", false},
        {Kind::kLeftRight, "  2 × 3.30", "6.60", false},
        {Kind::kLeftRight, "散称", "", false},
        {Kind::kLeftRight, "  1 × 3.33", "3.32", false},
        rule,
        {Kind::kLeftRight, "件数", "3", false},
        {Kind::kLeftRight, "退款", "9.92", true},
        {Kind::kLeftRight, "支付方式", "支付宝", false},
        rule,
        {Kind::kCentred, "谢谢惠顾", "", false},
    };
    // The shop data gives name, an empty second field and the phone; the empty field adds no row,
    // and the phone is printed with its label.
    EXPECT_EQ(ReturnReceiptRows({"邻里小超市", "", "0571-8888"}, done), expected);
}

}  // namespace
}  // namespace varnhold
