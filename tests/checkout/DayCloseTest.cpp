#include <gtest/gtest.h>

#include <tuple>

#include "checkout/DayClose.h"
#include "common/Convert.h"
#include "store/Tables.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

using test::Fields;

MethodFigures Method(const char* name, int sales, std::int64_t salesCents, int returns = 0,
                     std::int64_t returnCents = 0) {
    return {QString::fromUtf8(name), sales, Money::FromCents(salesCents), returns,
            Money::FromCents(returnCents)};
}

class DayCloseTest : public test::StoreTest {
public:
    StoreDatabase& Store() { return store_; }
    // A sale as the counter stores it; `method` empty stores no 收款记录, as sales stored before
    // payment methods were kept have none.
    void Sale(int year, const QString& number, const QString& total, DateTime time,
              const QString& method) {
        ASSERT_TRUE(store_.EnsureYearTables(year));
        SalesDocument sale;
        sale.number = number;
        sale.totalAmount = total;
        sale.time = DateTimeText(time);
        ASSERT_TRUE(SalesDocumentTable(store_, year).Append(sale));
        if (!method.isEmpty()) {
            ASSERT_TRUE(
                PaymentTable(store_, year).Append({0, number, method, total, DateTimeText(time)}));
        }
    }
    void Return(int year, const QString& number, const QString& sale, const QString& refund,
                DateTime time, const QString& method) {
        ASSERT_TRUE(store_.EnsureYearTables(year));
        ASSERT_TRUE(ReturnDocumentTable(store_, year)
                        .Append({0, number, sale, "1", refund, DateTimeText(time), "", method}));
    }
    void Void(const QString& number, const QString& amount, DateTime time) {
        ASSERT_TRUE(VoidTable(store_).Append({0, DateTimeText(time), number, "1", amount, ""}));
    }

protected:
    CloseFigures Collect(DateTime now) {
        const Result<CloseFigures> figures = CollectClose(store_, now);
        EXPECT_TRUE(figures) << figures.Reason().toStdString();
        return figures.ValueOr({});
    }
    StoredClose Book(std::int64_t floatCents, std::int64_t countedCents, std::int64_t keptCents,
                     DateTime now) {
        const Result<StoredClose> close =
            BookClose(store_, Money::FromCents(floatCents), Money::FromCents(countedCents),
                      Money::FromCents(keptCents), now);
        EXPECT_TRUE(close) << close.Reason().toStdString();
        return close.ValueOr({});
    }
};

DateTime March5(int hour, int minute = 0) { return MakeDateTime(2024, 3, 5, hour, minute); }

// A day of the counter: cash, 微信 and card sales, a partial cash return (stored without a
// method), a full card return and two cancelled baskets. Every figure of the close is the sum
// of those documents, and it is stored so.
TEST_F(DayCloseTest, TheCloseAddsUpTheDaysDocuments) {
    Sale(2024, "20240305080001", "12.5", March5(8), "现金");
    Sale(2024, "20240305090001", "30.2", March5(9), "微信");
    Sale(2024, "20240305100001", "100", March5(10), "银行卡");
    Sale(2024, "20240305110001", "7.35", March5(11), "现金");
    Sale(2024, "20240305120001", "45.6", March5(12), "银行卡");
    Return(2024, "202403050001", "20240305080001", "5.5", March5(13), "");
    Return(2024, "202403050002", "20240305120001", "45.6", March5(14), "银行卡");
    Void("20240305150001", "9.9", March5(15));
    Void("20240305160001", "3", March5(16));

    CloseFigures expected;
    expected.number = "20240001";
    expected.startTime = "2024年3月5日8时";  // the first sale: there was no close before
    expected.endTime = "2024年3月5日18时";
    expected.methods = {Method("现金", 2, 1985, 1, 550), Method("微信", 1, 3020),
                        Method("支付宝", 0, 0), Method("银行卡", 2, 14560, 1, 4560),
                        Method("会员余额", 0, 0)};
    expected.salesCount = 5;
    expected.salesAmount = Money::FromCents(19565);
    expected.returnCount = 2;
    expected.returnAmount = Money::FromCents(5110);
    expected.voidCount = 2;
    expected.voidAmount = Money::FromCents(1290);
    expected.cashSales = Money::FromCents(1985);
    expected.cashRefunds = Money::FromCents(550);
    expected.floatPrefill = Money();
    expected.coveredUpTo = "2024出库单=5,2024退货单=2,作废记录=2";
    EXPECT_EQ(Collect(March5(18)), expected);
    EXPECT_EQ(ExpectedCash(Money::FromCents(20000), expected), Money::FromCents(21435));

    // 200 in the drawer at the start, 214.00 counted, 150 left for the next shift.
    const StoredClose close = Book(20000, 21400, 15000, March5(18));
    EXPECT_EQ(close.figures, expected);
    EXPECT_EQ(close.difference, Money::FromCents(-35));
    const std::vector<Fields> records = Records("交班记录");
    ASSERT_EQ(records.size(), 1u);
    const Fields record{{"交班号", "20240001"},
                        {"开始时间", "2024年3月5日8时"},
                        {"结束时间", "2024年3月5日18时"},
                        {"销售笔数", "5"},
                        {"销售金额", "195.65"},
                        {"退货笔数", "2"},
                        {"退货金额", "51.1"},
                        {"作废笔数", "2"},
                        {"作废金额", "12.9"},
                        {"现金销售", "19.85"},
                        {"现金退款", "5.5"},
                        {"备用金", "200"},
                        {"应有现金", "214.35"},
                        {"实点现金", "214"},
                        {"差额", "-0.35"},
                        {"留存备用金", "150"},
                        {"操作员", ""},
                        {"截止位置", "2024出库单=5,2024退货单=2,作废记录=2"}};
    EXPECT_EQ(records[0], record);
    const std::vector<Fields> details{
        {{"交班号", "20240001"},
         {"类别", "销售"},
         {"支付方式", "现金"},
         {"笔数", "2"},
         {"金额", "19.85"}},
        {{"交班号", "20240001"},
         {"类别", "销售"},
         {"支付方式", "微信"},
         {"笔数", "1"},
         {"金额", "30.2"}},
        {{"交班号", "20240001"},
         {"类别", "销售"},
         {"支付方式", "银行卡"},
         {"笔数", "2"},
         {"金额", "145.6"}},
        {{"交班号", "20240001"},
         {"类别", "退货"},
         {"支付方式", "现金"},
         {"笔数", "1"},
         {"金额", "5.5"}},
        {{"交班号", "20240001"},
         {"类别", "退货"},
         {"支付方式", "银行卡"},
         {"笔数", "1"},
         {"金额", "45.6"}},
    };
    EXPECT_EQ(Records("交班明细"), details);

    // The slip tells the same figures.
    using Kind = ReceiptRow::Kind;
    const std::vector<ReceiptRow> slip{
        {Kind::kCentred, "小店", "", true},
        {Kind::kCentred, "交班单", "", true},
        {Kind::kLeftRight, "交班号：20240001", ""},
        {Kind::kLeftRight, "开始：2024年3月5日8时", ""},
        {Kind::kLeftRight, "结束：2024年3月5日18时", ""},
        {Kind::kRule, "", ""},
        {Kind::kLeftRight, "销售合计", "5笔  195.65"},
        {Kind::kLeftRight, "  现金", "2笔  19.85"},
        {Kind::kLeftRight, "  微信", "1笔  30.20"},
        {Kind::kLeftRight, "  银行卡", "2笔  145.60"},
        {Kind::kLeftRight, "退货合计", "2笔  51.10"},
        {Kind::kLeftRight, "  现金", "1笔  5.50"},
        {Kind::kLeftRight, "  银行卡", "1笔  45.60"},
        {Kind::kLeftRight, "作废", "2笔  12.90"},
        {Kind::kRule, "", ""},
        {Kind::kLeftRight, "备用金", "200.00"},
        {Kind::kLeftRight, "现金销售", "19.85"},
        {Kind::kLeftRight, "现金退款", "5.50"},
        {Kind::kLeftRight, "应有现金", "214.35", true},
        {Kind::kLeftRight, "实点现金", "214.00", true},
        {Kind::kLeftRight, "差额", "-0.35"},
        {Kind::kLeftRight, "留存备用金", "150.00"},
    };
    EXPECT_EQ(CloseSlipRows({"小店", "", ""}, close), slip);

    // A close right after holds nothing; it starts where the last one ended, with the float
    // that one left.
    const CloseFigures empty = Collect(March5(18, 5));
    EXPECT_EQ(empty.number, "20240002");
    EXPECT_EQ(empty.startTime, "2024年3月5日18时");
    EXPECT_EQ(empty.endTime, "2024年3月5日18时5分");
    EXPECT_EQ(std::tie(empty.salesCount, empty.returnCount, empty.voidCount), std::tuple(0, 0, 0));
    EXPECT_EQ(std::tie(empty.salesAmount, empty.returnAmount, empty.voidAmount),
              std::tuple(Money(), Money(), Money()));
    EXPECT_EQ(empty.floatPrefill, Money::FromCents(15000));
    EXPECT_EQ(empty.coveredUpTo, expected.coveredUpTo);
    const StoredClose second = Book(15000, 15000, 15000, March5(18, 5));
    EXPECT_EQ(second.difference, Money());
    EXPECT_EQ(Records("交班记录").size(), 2u);
    EXPECT_EQ(Records("交班明细").size(), 5u);
}

// What a close covers is decided by where each table stood at the last close, not by the
// times: sales stored after it with the clock set back, one of them into the previous year's
// table, come into the next close once. Sales without 收款记录 were paid in cash, also in a
// year whose 收款记录 table was never made.
TEST_F(DayCloseTest, DocumentsStoredAfterACloseCountInTheNextOneOnlyWhateverTheirTimes) {
    Sale(2024, "20240305090001", "10", March5(9), "微信");
    Book(0, 0, 0, March5(18));

    Sale(2024, "20240305100002", "4.2", March5(10), "");  // the clock set back to the morning
    Sale(2023, "20231231230001", "6", MakeDateTime(2023, 12, 31, 23), "");
    ASSERT_TRUE(store_.EnsureYearTables(2022));
    ASSERT_TRUE(store_.Connection().Execute("DROP TABLE \"2022收款记录\""));
    Sale(2022, "20220101080001", "1.1", MakeDateTime(2022, 1, 1, 8), "");
    Return(2023, "202312310001", "20231231230001", "2", MakeDateTime(2023, 12, 31, 23, 30), "现金");
    Void("20240305100003", "5", March5(10, 30));

    const StoredClose next = Book(0, 920, 0, March5(19));
    EXPECT_EQ(next.figures.salesCount, 3);
    EXPECT_EQ(next.figures.salesAmount, Money::FromCents(1130));
    EXPECT_EQ(next.figures.methods.front(), Method("现金", 3, 1130, 1, 200));
    EXPECT_EQ(next.figures.methods.at(1), Method("微信", 0, 0));
    EXPECT_EQ(next.figures.voidCount, 1);
    EXPECT_EQ(next.expectedCash, Money::FromCents(930));
    EXPECT_EQ(next.difference, Money::FromCents(-10));
    EXPECT_EQ(next.figures.startTime, "2024年3月5日18时");
    EXPECT_EQ(next.figures.coveredUpTo,
              "2022出库单=1,2023出库单=1,2024出库单=2,2022退货单=0,2023退货单=1,2024退货单=0,"
              "作废记录=1");

    const CloseFigures after = Collect(March5(20));
    EXPECT_EQ(std::tie(after.salesCount, after.returnCount, after.voidCount), std::tuple(0, 0, 0));
    EXPECT_EQ(after.coveredUpTo, next.figures.coveredUpTo);
}

// A sale paid partly in cash and partly by 微信 counts once in the total and once under each
// method, with what each method took; only the cash is in the drawer.
TEST_F(DayCloseTest, ASalePaidTwoWaysCountsUnderEachMethod) {
    Sale(2024, "20240305090001", "15", March5(9), "现金");
    ASSERT_TRUE(PaymentTable(store_, 2024).Append({0, "20240305090001", "微信", "5", ""}));
    ASSERT_TRUE(store_.Connection().Execute(
        "UPDATE \"2024收款记录\" SET 金额 = '10' WHERE 支付方式 = '现金'"));
    const CloseFigures figures = Collect(March5(18));
    EXPECT_EQ(figures.salesCount, 1);
    EXPECT_EQ(figures.salesAmount, Money::FromCents(1500));
    EXPECT_EQ(figures.methods.at(0), Method("现金", 1, 1000));
    EXPECT_EQ(figures.methods.at(1), Method("微信", 1, 500));
    EXPECT_EQ(ExpectedCash(Money::FromCents(5000), figures), Money::FromCents(6000));
}

// Money taken from members' stored value is listed under 会员余额, and none of it, nor of its
// refunds, is in the drawer.
TEST_F(DayCloseTest, StoredValueIsAMethodOfItsOwnAndNoCash) {
    Sale(2024, "20240305090001", "10", March5(9), "现金");
    Sale(2024, "20240305100001", "24.5", March5(10), "会员余额");
    Return(2024, "202403050001", "20240305100001", "4.5", March5(11), "会员余额");
    const CloseFigures figures = Collect(March5(18));
    EXPECT_EQ(figures.methods.back(), Method("会员余额", 1, 2450, 1, 450));
    EXPECT_EQ(figures.cashSales, Money::FromCents(1000));
    EXPECT_EQ(figures.cashRefunds, Money());
    EXPECT_EQ(ExpectedCash(Money::FromCents(5000), figures), Money::FromCents(6000));
    StoredClose close;
    close.figures = figures;
    const std::vector<ReceiptRow> rows = CloseSlipRows({}, close);
    EXPECT_NE(std::ranges::find(rows, ReceiptRow{ReceiptRow::Kind::kLeftRight, "  会员余额",
                                                 "1笔  24.50", false}),
              rows.end());
}

// 交班号 is the year and the count of that year's closes; the first close of a new year starts
// at 0001 again. The first close ever starts at now when there is nothing to cover.
TEST_F(DayCloseTest, CloseNumbersCountTheClosesOfTheirYear) {
    const struct {
        DateTime at;
        const char* number;
    } closes[] = {
        {MakeDateTime(2024, 12, 30, 20), "20240001"},
        {MakeDateTime(2024, 12, 31, 20), "20240002"},
        {MakeDateTime(2025, 1, 1, 20), "20250001"},
        {MakeDateTime(2025, 1, 2, 20), "20250002"},
    };
    EXPECT_EQ(Collect(closes[0].at).startTime, "2024年12月30日20时");
    for (const auto& close : closes) {
        EXPECT_EQ(Collect(close.at).number, close.number);
        EXPECT_EQ(Book(0, 0, 0, close.at).record.number, close.number);
    }
}

// A close the store refuses half-way (its detail rows) leaves nothing behind, and the next one
// covers everything the failed one would have.
TEST_F(DayCloseTest, ACloseThatFailsPartWayStoresNothing) {
    Sale(2024, "20240305090001", "8", March5(9), "现金");
    ASSERT_TRUE(
        store_.Connection().Execute("CREATE TRIGGER refuse_detail BEFORE INSERT ON 交班明细 "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const Result<StoredClose> refused =
        BookClose(store_, Money(), Money::FromCents(800), Money(), March5(18));
    EXPECT_EQ(refused.Reason(), "交班明细未能写入数据库，本次交班未完成。");
    EXPECT_TRUE(Records("交班记录").empty());
    EXPECT_TRUE(Records("交班明细").empty());

    ASSERT_TRUE(store_.Connection().Execute("DROP TRIGGER refuse_detail"));
    const StoredClose close = Book(0, 800, 0, March5(18, 10));
    EXPECT_EQ(close.record.number, "20240001");
    EXPECT_EQ(close.figures.salesCount, 1);
    EXPECT_EQ(close.figures.cashSales, Money::FromCents(800));
    EXPECT_EQ(Records("交班明细").size(), 1u);
}

// A stored text that reads as no amount, or a last close whose reach cannot be read, stops the
// close with the reason instead of counting a wrong sum or documents twice.
TEST_F(DayCloseTest, TextsThatAreNoAmountOrNoPositionStopTheClose) {
    const struct {
        void (*store)(DayCloseTest&);
        const char* reason;
    } cases[] = {
        {[](DayCloseTest& t) { t.Sale(2024, "20240305090001", "9e99", March5(9), ""); },
         "销售单“20240305090001”的金额“9e99”不是有效的金额，不能交班。"},
        {[](DayCloseTest& t) {
             t.Sale(2024, "20240305090001", "3", March5(9), "");
             ASSERT_TRUE(
                 PaymentTable(t.Store(), 2024).Append({0, "20240305090001", "微信", "1e300", ""}));
         },
         "销售单“20240305090001”的收款记录的金额“1e300”不是有效的金额，不能交班。"},
        {[](DayCloseTest& t) {
             t.Return(2024, "202403050001", "20240305090001", "1e20", March5(9), "");
         },
         "退货单“202403050001”的金额“1e20”不是有效的金额，不能交班。"},
        {[](DayCloseTest& t) {
             ASSERT_TRUE(
                 CloseTable(t.Store()).Append({0, "20240001", "", "", "", "", "", "", "", "", "",
                                               "", "", "", "", "", "0", "", "2024出库单=x"}));
         },
         "上一次交班的截止位置“2024出库单=x”无法识别，不能交班。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        ASSERT_NO_FATAL_FAILURE(c.store(*this));
        EXPECT_EQ(CollectClose(store_, March5(18)).Reason(), c.reason);
        const int closes = CloseTable(store_).Count().ValueOr(-1);
        EXPECT_EQ(BookClose(store_, Money(), Money(), Money(), March5(18)).Reason(), c.reason);
        EXPECT_EQ(CloseTable(store_).Count().ValueOr(-1), closes);
        for (const char* table : {"2024出库单", "2024收款记录", "2024退货单", "交班记录"}) {
            ASSERT_TRUE(
                store_.Connection().Execute(QStringLiteral("DELETE FROM \"%1\"").arg(table)));
        }
    }
}

}  // namespace
}  // namespace varnhold
