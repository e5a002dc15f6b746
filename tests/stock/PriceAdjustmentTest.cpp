/*
 * Runs CheckPriceAdjustment alone on the form's inputs, then runs WriteAdjustment on a fixture
 * store. WriteAdjustment writes a numbered document into the year's 调价单 table and also rewrites
 * the prices of the matching stock records. Change fixes the old prices, and Prices reads the
 * stock back for comparison.
 */
#include <gtest/gtest.h>

#include "stock/PriceAdjustment.h"
#include "store/OptionLists.h"
#include "store/Tables.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

using test::Fields;

// Checks run in a fixed order and only the first failure speaks: goods, then a reason of −1, then
// both prices empty, then each price. So a wholesale of 0 with no reason still reports the missing
// reason.
TEST(PriceAdjustmentCheckTest, TheFirstFailedCheckSpeaks) {
    const QString noGoods = "没有选中需调价的商品。";
    const QString noReason = "必需选择一个调价的原因。";
    const QString noPrices = "没有可供修改的数据，操作被取消。";
    const QString wrong = "数据有误。";
    // An accepted price uses ASCII digits only, with at most two decimals (.5 passes, 1.005
    // fails). It has no sign, space, comma, exponent or unit, and it stays below 10000000. One of
    // the two prices may be empty.
    const struct {
        bool goods;
        int reason;
        const char* wholesale;
        const char* retail;
        QString message;
    } cases[] = {
        {false, 2, "3", "4", noGoods},  // prices typed, yet no goods chosen
        {false, -1, "", "", noGoods},
        {true, -1, "3", "4", noReason},
        {true, -1, "0", "", noReason},
        {true, 0, "", "", noPrices},
        {true, 0, "", "0", wrong},
        {true, 0, "", "-1", wrong},
        {true, 0, "", "abc", wrong},
        {true, 0, "0", "4", wrong},
        {true, 0, "4", " ", wrong},
        {true, 0, "0.00000001", "", wrong},
        {true, 1, "", "3.50", ""},
        {true, 1, "2.8", "", ""},
        // New prices are plain decimals as the purchase page takes them, never read as some
        // other number and stored as typed.
        {true, 2, "", "9999999.99", ""},
        {true, 2, "0.01", ".5", ""},
        {true, 2, "", "1e309", wrong},
        {true, 2, "", "99999999999999999999", wrong},
        {true, 2, "", "10000000", wrong},
        {true, 2, "", "１２", wrong},
        {true, 2, "０.５", "", wrong},
        {true, 2, "", "1,5", wrong},
        {true, 2, "", "4元", wrong},
        {true, 2, "", "1.005", wrong},
        {true, 2, "", "+3", wrong},
        {true, 2, "", "-0", wrong},
        {true, 2, "", "inf", wrong},
        {true, 2, "", "nan", wrong},
        {true, 2, "2.5", "3 ", wrong},
    };
    for (const auto& c : cases) {
        const Status checked = CheckPriceAdjustment(
            c.goods, c.reason, QString::fromUtf8(c.wholesale), QString::fromUtf8(c.retail));
        // A passing check carries an empty reason, so both assertions agree with an empty message.
        EXPECT_EQ(checked.Ok(), c.message.isEmpty())
            << c.goods << " " << c.reason << " " << c.wholesale << " / " << c.retail;
        EXPECT_EQ(checked.Reason(), c.message)
            << c.goods << " " << c.reason << " " << c.wholesale << " / " << c.retail;
    }
}

class PriceAdjustmentTest : public test::StoreTest {
protected:
    // The old prices go into the document exactly as given here, whatever the stock holds.
    static PriceAdjustment Change(const QString& barcode, const QString& name,
                                  const QString& newWholesale, const QString& newRetail,
                                  const QString& reason = "2") {
        PriceAdjustment change;
        change.barcode = barcode;
        change.name = name;
        change.oldRetail = "3";
        change.oldWholesale = "2.5";
        change.newWholesale = newWholesale;
        change.newRetail = newRetail;
        change.reason = reason;
        return change;
    }
    // 售价 and 批发价 of every stock record, in table order.
    std::vector<std::pair<QString, QString>> Prices() {
        std::vector<std::pair<QString, QString>> prices;
        for (const Fields& record : Records("库存表")) {
            prices.push_back({record["售价"], record["批发价"]});
        }
        return prices;
    }
};

// Stock is matched on barcode and name together, so 可乐（听） and 6901 keep their prices. Both 690 可乐
// records take 3.50 as typed. The document's old prices come from the change, not from the third
// record's 3.1 and 2.6.
TEST_F(PriceAdjustmentTest, RecordsTheChangeAndChangesEveryRecordOfTheGoods) {
    AddStock({{"条码", "690"}, {"商品名称", "可乐"}, {"售价", "3"}, {"批发价", "2.5"}});
    AddStock({{"条码", "690"}, {"商品名称", "可乐（听）"}, {"售价", "2"}, {"批发价", "1.8"}});
    AddStock({{"条码", "690"}, {"商品名称", "可乐"}, {"售价", "3.1"}, {"批发价", "2.6"}});
    AddStock({{"条码", "6901"}, {"商品名称", "可乐"}, {"售价", "5"}, {"批发价", "4"}});

    ASSERT_TRUE(WriteAdjustment(store_, MakeDateTime(2024, 3, 5, 9, 5),
                                Change("690", "可乐", "2.70", "3.50")));
    const std::vector<std::pair<QString, QString>> prices = {
        {"3.50", "2.70"}, {"2", "1.8"}, {"3.50", "2.70"}, {"5", "4"}};
    EXPECT_EQ(Prices(), prices);

    const std::vector<Fields> records = Records("2024调价单");
    ASSERT_EQ(records.size(), 1u);
    const Fields expected = {{"单号", "1"},      {"时间", "2024年3月5日9时5分"},
                             {"条码", "690"},    {"商品名称", "可乐"},
                             {"原发价", "2.5"},  {"原售价", "3"},
                             {"新发价", "2.70"}, {"新售价", "3.50"},
                             {"原因", "2"},      {"操作员", ""}};
    EXPECT_EQ(records[0], expected);
    // The stored reason names its text again wherever documents are listed.
    EXPECT_EQ(AdjustmentReasonText(records[0]["原因"]), "根据市场调整价格");
}

// An empty new price leaves that stock field unchanged and is stored empty in the document, so two
// half changes end at 3.5 and 2.6.
TEST_F(PriceAdjustmentTest, APriceLeftEmptyKeepsItsValueInStock) {
    AddStock({{"条码", "690"}, {"商品名称", "可乐"}, {"售价", "3"}, {"批发价", "2.5"}});
    ASSERT_TRUE(WriteAdjustment(store_, Now(), Change("690", "可乐", "", "3.5")));
    ASSERT_TRUE(WriteAdjustment(store_, Now(), Change("690", "可乐", "2.6", "")));
    EXPECT_EQ(Prices(), (std::vector<std::pair<QString, QString>>{{"3.5", "2.6"}}));
    const std::vector<Fields> records = Records("2024调价单");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["新发价"], "");
    EXPECT_EQ(records[0]["新售价"], "3.5");
    EXPECT_EQ(records[1]["新发价"], "2.6");
    EXPECT_EQ(records[1]["新售价"], "");
}

// Goods without a stock record still get their document.
TEST_F(PriceAdjustmentTest, NumbersCountTheYearsDocumentsAndStartAgainInANewYear) {
    ASSERT_TRUE(WriteAdjustment(store_, Now(), Change("690", "可乐", "", "3.5")));
    ASSERT_TRUE(WriteAdjustment(store_, Now(), Change("691", "雪碧", "", "3.5")));
    // The first change of 2025, before the program was started in that year.
    ASSERT_TRUE(
        WriteAdjustment(store_, MakeDateTime(2025, 1, 2, 8, 0), Change("690", "可乐", "4", "")));
    QStringList numbers2024, numbers2025;
    for (const Fields& record : Records("2024调价单")) numbers2024 << record["单号"];
    for (const Fields& record : Records("2025调价单")) numbers2025 << record["单号"];
    EXPECT_EQ(numbers2024, QStringList({"1", "2"}));
    EXPECT_EQ(numbers2025, QStringList({"1"}));
    EXPECT_EQ(Records("2025调价单")[0]["时间"], "2025年1月2日8时");
}

// The document and the new prices are stored together or not at all.
TEST_F(PriceAdjustmentTest, AStockChangeThatFailsStoresNoDocument) {
    AddStock({{"条码", "690"}, {"商品名称", "可乐"}, {"售价", "3"}, {"批发价", "2.5"}});
    ASSERT_TRUE(store_.Connection().Execute(
        "CREATE TRIGGER 拒绝改价 BEFORE UPDATE ON 库存表 BEGIN SELECT RAISE(ABORT, '拒绝'); END"));
    const Status written = WriteAdjustment(store_, Now(), Change("690", "可乐", "", "3.5"));
    EXPECT_FALSE(written);
    EXPECT_EQ(written.Reason(), "数据库拒绝了这次写入。");
    EXPECT_TRUE(Records("2024调价单").empty());
    EXPECT_EQ(Prices(), (std::vector<std::pair<QString, QString>>{{"3", "2.5"}}));
}

}  // namespace
}  // namespace varnhold
