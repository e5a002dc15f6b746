#include <gtest/gtest.h>

#include "checkout/Basket.h"
#include "checkout/DayClose.h"
#include "checkout/HeldSales.h"
#include "checkout/Receipt.h"
#include "checkout/Returns.h"
#include "checkout/ScaleSale.h"
#include "checkout/Settlement.h"
#include "common/Convert.h"
#include "store/Tables.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

using test::Fields;

// The digits with their EAN check digit appended, as a scale prints them.
QString Printed(const QString& digits) {
    int sum = 0;
    int weight = 3;
    for (auto c = digits.rbegin(); c != digits.rend(); ++c) {
        sum += (c->unicode() - u'0') * weight;
        weight = 4 - weight;
    }
    return digits + QString::number((10 - sum % 10) % 10);
}

ScaleRule Rule(const char* pattern) { return {QString::fromLatin1(pattern), {"21", "22"}}; }

const ScaleRule kAmountRule = Rule("FFPPPPPEEEEEC");
const ScaleRule kWeightRule = Rule("FFPPPPPWWWWWC");
const ScaleRule kBothRule = Rule("FFPPPPPEEEEEWWWWWC");

// Bananas at 11.98 a kilogram with scale code 123, pork at 12.90 with code 7, 10 kg of each in
// stock; cola sold by the piece.
class ScaleSaleTest : public test::StoreTest {
protected:
    void SetUp() override {
        test::StoreTest::SetUp();
        AddStock({{"条码", "B1"},
                  {"代码", "123"},
                  {"商品名称", "香蕉"},
                  {"单位", "千克"},
                  {"进价", "6.5"},
                  {"售价", "11.98"},
                  {"数量", "10.000"},
                  {"小计", "65"}});
        AddStock({{"条码", "P1"},
                  {"代码", "7"},
                  {"商品名称", "猪肉"},
                  {"单位", "千克"},
                  {"进价", "9"},
                  {"售价", "12.90"},
                  {"数量", "10.000"},
                  {"小计", "90"}});
        AddStock({{"条码", "690"},
                  {"商品名称", "可乐"},
                  {"进价", "2"},
                  {"售价", "3"},
                  {"数量", "10"},
                  {"小计", "20"}});
    }

    LabelGoods Label(const QString& code, const std::vector<ScaleRule>& rules = kRules) {
        const Result<std::optional<LabelGoods>> found = LookUpScaleLabel(store_, rules, code);
        EXPECT_TRUE(found && *found) << found.Reason().toStdString();
        return found && *found ? **found : LabelGoods();
    }
    // Puts labels and pieces into a basket as the counter does.
    void AddLabel(Basket& basket, const QString& code) {
        const LabelGoods goods = Label(code);
        EXPECT_EQ(basket.AddLabel(goods.goods, goods.label), Basket::Added::kNewEntry);
    }
    void Settle(const Basket& basket) {
        SaleSummary sale{kSale, ToText(basket.BasketTotalQuantity()),
                         basket.BasketTotalAmount().ToText()};
        std::vector<BasketLine> lines;
        for (int k = 1; k <= basket.EntryCount(); ++k) {
            lines.push_back(basket.ReadBasketLine(k, kSale));
        }
        const Status settled = SettleSale(store_, sale, lines, Now());
        ASSERT_TRUE(settled) << settled.Reason().toStdString();
    }
    Fields Stock(int i) { return Records(QStringLiteral("库存表")).at(i); }

    static inline const std::vector<ScaleRule> kRules{
        kAmountRule, kBothRule, {"FFPPPPPWWWWWC", {"23"}}};
    static inline const QString kSale = QStringLiteral("20240305090001");
    // 0.524 kg of bananas for 6.28, and 0.335 kg of pork, whose label says 4.32.
    const QString banana_ = Printed("210012300628");
    const QString pork_ = Printed("220000700432");
    const MatchRecord cola_{"690", "可乐", "", "", "3"};
};

// Each kind of label: the weight from the code or the amount's worth at the goods' price, the
// amount from the code as printed or the weight's worth; leading zeros of the goods code do
// not matter.
TEST_F(ScaleSaleTest, LabelsOfEachKindGiveWeightAndAmount) {
    struct Case {
        ScaleRule rule;
        const char* digits;
        long long grams;
        const char* amount;
    };
    const Case cases[] = {
        // 6.28 ÷ 11.98 = 0.52420… kg
        {kAmountRule, "210012300628", 524, "6.28"},
        // 1.00 ÷ 12.90 = 0.077519… kg
        {kAmountRule, "220000700100", 78, "1"},
        // 0.524 × 11.98 = 6.27752
        {kWeightRule, "210012300524", 524, "6.28"},
        // 0.335 × 12.90 = 4.3215
        {kWeightRule, "220000700335", 335, "4.32"},
        // Both printed: the customer pays the label's amount, whatever the price says.
        {kBothRule, "21001230065000524", 524, "6.5"},
    };
    for (const Case& c : cases) {
        const QString code = Printed(QString::fromLatin1(c.digits));
        SCOPED_TRACE(code.toStdString());
        const LabelGoods found = Label(code, {c.rule});
        EXPECT_EQ(found.label.code, code);
        EXPECT_EQ(found.label.grams, c.grams);
        EXPECT_EQ(found.label.amount.ToText(), c.amount);
        EXPECT_EQ(found.goods.barcode, c.digits[6] == '3' ? "B1" : "P1");
    }
    EXPECT_EQ(Label(banana_).label.WeightText(), "0.524");
}

TEST_F(ScaleSaleTest, RefusedLabelsSayWhyAndOtherCodesAreNoLabels) {
    AddStock({{"条码", "N1"}, {"代码", "00555"}, {"商品名称", "未定价"}});
    const QString wrongDigit =
        banana_.left(12) + QString::number((banana_.back().unicode() - u'0' + 1) % 10);
    const QString unknown = Printed("210099900100");
    const QString unpriced = Printed("210055500100");
    const struct {
        QString code;
        QString reason;
    } refused[] = {
        {wrongDigit, "条码" + wrongDigit + "校验位不正确"},
        {unknown, "未找到秤码00999的商品（条码" + unknown + "）"},
        {unpriced, "商品“未定价”没有售价，不能按条码" + unpriced + "销售"},
    };
    for (const auto& c : refused) {
        const Result<std::optional<LabelGoods>> found = LookUpScaleLabel(store_, kRules, c.code);
        EXPECT_EQ(found.Reason(), c.reason);
    }
    // Another length or prefix, or no rules at all: an ordinary barcode nobody knows.
    for (const QString& code : {Printed("690123456789"), QString("2100123"), banana_}) {
        const std::vector<ScaleRule> rules = code == banana_ ? std::vector<ScaleRule>() : kRules;
        const Result<std::optional<LabelGoods>> found = LookUpScaleLabel(store_, rules, code);
        ASSERT_TRUE(found) << found.Reason().toStdString();
        EXPECT_FALSE(*found);
    }
}

TEST_F(ScaleSaleTest, AWeightIsChargedToTheCentHalvesAwayFromZero) {
    const struct {
        long long grams;
        Money price;
        const char* amount;
    } cases[] = {
        {335, Money::FromCents(1290), "4.32"},  // 4.3215
        {125, Money::FromCents(250), "0.31"},   // 0.3125
        {370, Money::FromCents(150), "0.56"},   // 0.555
        {2000, Money::FromCents(1198), "23.96"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WeighedAmount(c.grams, c.price).value().ToText(), c.amount) << c.grams;
    }
    // An amount's weight, to the gram, halves away from zero: 0.01 at 20.00 is half a gram.
    EXPECT_EQ(GramsForAmount(Money::FromCents(1), Money::FromCents(2000)), 1);
    EXPECT_EQ(GramsForAmount(Money::FromCents(100), Money::FromCents(800)), 125);
    EXPECT_EQ(GramsForAmount(Money::FromCents(100), Money()), std::nullopt);
}

// Two labels of bananas, a label of pork and cola by the piece: each label is an entry of its
// own at its amount, whatever card the member holds; the sale stores weights and amounts and
// the stock goes down by the weights exactly.
TEST_F(ScaleSaleTest, ASaleMixingLabelsAndPiecesIsExact) {
    Basket basket;
    basket.AddToBasket(cola_, 2);
    const QString secondBanana = Printed("210012300300");  // 3.00: 0.250 kg
    AddLabel(basket, banana_);
    AddLabel(basket, pork_);
    AddLabel(basket, secondBanana);
    basket.SetCard(CardDiscount{"9折卡", 90});
    basket.SetQuantity(0, 5);
    basket.SetUnitPrice(0, Money::FromCents(100));

    ASSERT_EQ(basket.EntryCount(), 4);
    EXPECT_EQ(basket.Entry(0).Subtotal().ToText(), "3");
    EXPECT_EQ(basket.Entry(0).QuantityText(), "0.250");
    EXPECT_EQ(basket.Entry(0).UnitPriceText(), "11.98");
    EXPECT_EQ(basket.Entry(2).Subtotal().ToText(), "6.28");
    EXPECT_EQ(basket.Entry(3).Subtotal().ToText(), "5.4");  // the card prices the cola only
    // 3 + 4.32 + 6.28 + 5.40; three labels and two cans are five items in the bag.
    EXPECT_EQ(basket.BasketTotalAmount().ToText(), "19");
    EXPECT_EQ(basket.BasketTotalQuantity(), 5);

    const Receipt receipt = MakeReceipt({}, kSale, Now(), basket, std::nullopt);
    const std::vector<ReceiptRow> rows = ReceiptRows(receipt);
    EXPECT_NE(std::find(rows.begin(), rows.end(),
                        ReceiptRow{ReceiptRow::Kind::kLeftRight, "  0.335kg × 12.90", "4.32"}),
              rows.end());

    Settle(basket);
    const std::vector<Fields> lines = Records(LinesTable());
    ASSERT_EQ(lines.size(), 4u);
    const char* const expected[4][4] = {{"B1", "11.98", "0.250", "3"},
                                        {"P1", "12.9", "0.335", "4.32"},
                                        {"B1", "11.98", "0.524", "6.28"},
                                        {"690", "2.7", "2", "5.4"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].value("条码"), expected[i][0]);
        EXPECT_EQ(lines[i].value("单价"), expected[i][1]);
        EXPECT_EQ(lines[i].value("数量"), expected[i][2]);
        EXPECT_EQ(lines[i].value("单项合计"), expected[i][3]);
    }
    const Fields header = Records(SalesTable()).at(0);
    EXPECT_EQ(header.value("总金额"), "19");
    EXPECT_EQ(header.value("品类数"), "5");
    // 10 − 0.524 − 0.250 kg of bananas at 6.5, 10 − 0.335 kg of pork at 9, 10 − 2 cans.
    EXPECT_EQ(Stock(0).value("数量"), "9.226");
    EXPECT_EQ(Stock(0).value("小计"), "59.97");  // 59.969
    EXPECT_EQ(Stock(1).value("数量"), "9.665");
    EXPECT_EQ(Stock(1).value("小计"), "86.99");  // 86.985
    EXPECT_EQ(Stock(2).value("数量"), "8");
}

// A parked label comes back with its goods, weight and amount, at the price it was parked at;
// the list of parked baskets counts it as one piece of its amount.
TEST_F(ScaleSaleTest, ParkedLabelsComeBackExactly) {
    Basket basket;
    basket.AddToBasket(cola_, 1);
    const QString porkByWeight = Printed("230000700335");
    AddLabel(basket, porkByWeight);
    AddLabel(basket, banana_);
    ASSERT_TRUE(ParkBasket(store_, basket, Now()));
    EXPECT_EQ(Records("挂单").at(0).value("条码"), banana_);
    EXPECT_EQ(Records("挂单").at(1).value("数量"), "0.335");
    // A new price meanwhile changes nothing parked: the label was priced when it was weighed.
    ASSERT_TRUE(StockTable(store_).SetEvery({{&StockRecord::barcode, "P1"}},
                                            {{&StockRecord::price, "20"}}));

    const std::vector<HeldSale> held = ListHeldSales(store_, kRules).ValueOr({});
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].pieces, 3);
    EXPECT_EQ(held[0].total, basket.BasketTotalAmount());

    const Result<std::vector<BasketEntry>> back = TakeHeldSale(store_, 1, kRules);
    ASSERT_TRUE(back) << back.Reason().toStdString();
    ASSERT_EQ(back->size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((*back)[i].barcode, basket.Entry(i).barcode);
        EXPECT_EQ((*back)[i].label, basket.Entry(i).label);
        EXPECT_EQ((*back)[i].Subtotal(), basket.Entry(i).Subtotal());
        EXPECT_EQ((*back)[i].UnitPriceText(), basket.Entry(i).UnitPriceText());
    }
}

TEST_F(ScaleSaleTest, AParkedLabelTheRulesNoLongerReadStaysParked) {
    Basket basket;
    AddLabel(basket, banana_);
    ASSERT_TRUE(ParkBasket(store_, basket, Now()));
    const Result<std::vector<BasketEntry>> back = TakeHeldSale(store_, 1, {});
    EXPECT_FALSE(back);
    EXPECT_EQ(Records("挂单").size(), 1u);
    EXPECT_TRUE(TakeHeldSale(store_, 1, kRules));
}

// A label's line comes back whole or not at all: its amount refunded, its weight back on the
// stock exactly; the close counts the sale and the return by their amounts.
TEST_F(ScaleSaleTest, ALabelIsReturnedWholeAndTheCloseCountsItsAmounts) {
    Basket basket;
    basket.AddToBasket(cola_, 1);
    AddLabel(basket, pork_);
    AddLabel(basket, banana_);
    Settle(basket);

    const Result<SaleForReturn> sale = LoadSaleForReturn(store_, kSale, Now());
    ASSERT_TRUE(sale) << sale.Reason().toStdString();
    const SaleLineForReturn& pork = sale->lines.at(1);
    EXPECT_EQ(pork.weight, "0.335");
    EXPECT_EQ(pork.Returnable(), 1);
    EXPECT_EQ(ReadReturnQuantity(pork, "1").ValueOr(-1), 1);
    EXPECT_EQ(ReadReturnQuantity(pork, "2").Reason(),
              "商品“猪肉”按秤码标签售出（0.335kg），只能整件退回：本次退填 1 或 0。");

    const Result<ReturnDone> done = BookReturn(store_, kSale, {{2, 1}}, Now());
    ASSERT_TRUE(done) << done.Reason().toStdString();
    EXPECT_EQ(done->refund.ToText(), "4.32");
    const Fields back = Records("2024退货详单").at(0);
    EXPECT_EQ(back.value("数量"), "0.335");
    EXPECT_EQ(back.value("单项合计"), "4.32");
    EXPECT_EQ(Stock(1).value("数量"), "10.000");
    EXPECT_EQ(Stock(1).value("小计"), "90");
    const std::vector<ReceiptRow> slip = ReturnReceiptRows({}, *done);
    EXPECT_NE(std::find(slip.begin(), slip.end(),
                        ReceiptRow{ReceiptRow::Kind::kLeftRight, "  0.335kg × 12.90", "4.32"}),
              slip.end());

    EXPECT_EQ(LoadSaleForReturn(store_, kSale, Now())->lines.at(1).Returnable(), 0);
    EXPECT_FALSE(BookReturn(store_, kSale, {{2, 1}}, Now()));

    const Result<CloseFigures> close = CollectClose(store_, Now());
    ASSERT_TRUE(close) << close.Reason().toStdString();
    EXPECT_EQ(close->salesAmount.ToText(), "13.6");  // 6.28 + 4.32 + 3
    EXPECT_EQ(close->returnAmount.ToText(), "4.32");
    EXPECT_EQ(close->cashSales.ToText(), "13.6");
    EXPECT_EQ(close->cashRefunds.ToText(), "4.32");
}

}  // namespace
}  // namespace varnhold
