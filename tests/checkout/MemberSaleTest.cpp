/*
 * Covers member pricing and member sales, from a single entry up to settled and returned sales.
 * OffersFor picks the promotions that apply to one goods on a given day. PriceOfEntry and
 * FreePieces turn those and a card discount into a price and free pieces. Basket keeps free
 * entries and card prices in step as quantities and the card change. The fixture stores a card
 * type, one member and one stocked cola; SettleSale and BookReturn are then checked for what they
 * write to sales, lines, payments, stock and the member, and for writing nothing when they refuse.
 */
#include <gtest/gtest.h>

#include "checkout/Basket.h"
#include "checkout/MemberPricing.h"
#include "checkout/PaymentMethods.h"
#include "checkout/Receipt.h"
#include "checkout/Returns.h"
#include "checkout/Settlement.h"
#include "common/Convert.h"
#include "common/PasswordHash.h"
#include "store/Tables.h"
#include "support/StoreFixture.h"
#include "support/TestSupport.h"

namespace varnhold {
namespace {

using test::Fields;

// Builds a valid 折扣 promotion whose fixed window ends on SaleDay. chosen goes into category when
// the scope is 单类商品 and into barcodes otherwise.
Promotion Discount(const QString& name, const QString& percent, const QString& scope = "全部商品",
                   const QString& chosen = QString()) {
    Promotion p;
    p.name = name;
    p.kind = "折扣";
    p.percent = percent;
    p.scope = scope;
    (scope == "单类商品" ? p.category : p.barcodes) = chosen;
    p.startDate = "2024-03-01";
    p.endDate = "2024-03-05";
    p.valid = "是";
    return p;
}

Promotion Gift(const QString& name, const QString& buy, const QString& free) {
    // Keeps the Discount window and validity, leaves the percent empty, and turns the result into
    // a 满赠 offer of free pieces per pieces bought.
    Promotion p = Discount(name, QString());
    p.kind = "满赠";
    p.buyCount = buy;
    p.freeCount = free;
    return p;
}

Money Yuan(const char* text) { return Money::FromText(text).value(); }

// The clock of the cases: 2024-03-05 09:30, the last day of the promotions above.
DateTime SaleDay() { return MakeDateTime(2024, 3, 5, 9, 30); }

TEST(MemberPricing, AnEntryTakesTheLowestOfListCardAndPromotion) {
    const CardDiscount nine{"9折卡", 90};
    Promotion notYet = Discount("下周特价", "50");
    notYet.startDate = "2024-03-06";
    notYet.endDate = "2024-03-10";
    Promotion endedEarly = Discount("停办", "50");
    endedEarly.valid = "否";
    Promotion past = Discount("上周特价", "50");
    past.startDate = "2024-02-20";
    past.endDate = "2024-03-04";
    // On a tie the promotion wins. Promotions not yet begun, marked 否 or already ended are
    // ignored. A 特定商品 list matches whole codes, so 111, 690 includes 690 but 111,6901 does not.
    // 0.95 × 90% = 0.855 rounds to 0.86, while 0.01 stays 0.01 and a 100 card changes nothing, so
    // neither names an offer.
    const struct {
        const char* what;
        const char* list;
        std::optional<CardDiscount> card;
        std::vector<Promotion> promotions;
        QString barcode;
        QString category;
        const char* price;
        QString offer;
        bool byPromotion;
    } cases[] = {
        {"no card, no promotion", "10", std::nullopt, {}, "690", "", "10", "", false},
        {"card only", "10", nine, {}, "690", "", "9", "9折卡", false},
        {"promotion lower", "10", nine, {Discount("春节", "80")}, "690", "", "8", "春节", true},
        {"card lower",
         "10",
         CardDiscount{"8折卡", 80},
         {Discount("春节", "85")},
         "690",
         "",
         "8",
         "8折卡",
         false},
        {"tie names the promotion",
         "10",
         nine,
         {Discount("春节", "90")},
         "690",
         "",
         "9",
         "春节",
         true},
        {"the lowest promotion",
         "10",
         std::nullopt,
         {Discount("甲", "85"), Discount("乙", "80")},
         "690",
         "",
         "8",
         "乙",
         true},
        {"not yet begun", "10", nine, {notYet}, "690", "", "9", "9折卡", false},
        {"ended early", "10", std::nullopt, {endedEarly}, "690", "", "10", "", false},
        {"ended yesterday", "10", std::nullopt, {past}, "690", "", "10", "", false},
        {"its category",
         "10",
         std::nullopt,
         {Discount("饮料节", "70", "单类商品", "饮料")},
         "690",
         "饮料",
         "7",
         "饮料节",
         true},
        {"another category",
         "10",
         std::nullopt,
         {Discount("饮料节", "70", "单类商品", "饮料")},
         "690",
         "零食",
         "10",
         "",
         false},
        {"a barcode of the list",
         "10",
         std::nullopt,
         {Discount("单品", "70", "特定商品", "111, 690")},
         "690",
         "",
         "7",
         "单品",
         true},
        {"a barcode not in the list",
         "10",
         std::nullopt,
         {Discount("单品", "70", "特定商品", "111,6901")},
         "690",
         "",
         "10",
         "",
         false},
        {"half a cent up", "0.95", nine, {}, "690", "", "0.86", "9折卡", false},
        {"a cent stays a cent", "0.01", nine, {}, "690", "", "0.01", "", false},
        {"full price card", "10", CardDiscount{"普通卡", 100}, {}, "690", "", "10", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The promotions are first filtered by day and goods, and PriceOfEntry compares only what
        // OffersFor kept.
        const GoodsOffers offers = OffersFor(c.promotions, SaleDay(), c.barcode, c.category);
        const EntryPrice priced = PriceOfEntry(Yuan(c.list), c.card, offers);
        EXPECT_EQ(priced.price, Yuan(c.price));
        EXPECT_EQ(priced.offer, c.offer);
        EXPECT_EQ(priced.byPromotion, c.byPromotion);
    }
}

TEST(MemberPricing, FreePiecesComeForEveryWholeBuyCount) {
    const GoodsOffers threePlusOne = OffersFor({Gift("买三送一", "3", "1")}, SaleDay(), "690", "");
    ASSERT_EQ(threePlusOne.giftName, "买三送一");
    // Free pieces come per whole buy count: 5 bought gives 1 and 6 gives 2, while zero or negative
    // counts give none.
    const std::pair<long long, long long> cases[] = {{-3, 0}, {0, 0}, {2, 0}, {3, 1},
                                                     {5, 1},  {6, 2}, {7, 2}};
    for (const auto& [bought, free] : cases) EXPECT_EQ(FreePieces(bought, threePlusOne), free);
    // Default offers carry no gift and give no free pieces.
    EXPECT_EQ(FreePieces(9, {}), 0);
    // The first 满赠 entered counts; the first one with figures that give nothing is no offer.
    EXPECT_EQ(OffersFor({Gift("坏的", "0", "1"), Gift("先", "2", "1"), Gift("后", "1", "1")},
                        SaleDay(), "690", "")
                  .giftName,
              "先");
}

// A priced cola at 3.00 with no spec, used as the scanned match in the basket and sale cases.
MatchRecord Cola() { return {"690", "可乐", "瓶", "", "3.00"}; }

TEST(MemberBasket, FreePiecesFollowTheirEntryAndTheCardPricesThePaidOnes) {
    const GoodsOffers gift = OffersFor({Gift("买三送一", "3", "1")}, SaleDay(), "690", "");
    Basket basket;
    basket.SetCard(CardDiscount{"9折卡", 90});
    basket.AddToBasket({"1", "面包", "个", "", "5"});
    // Two colas under a buy-3 gift earn no free piece yet, so only one entry is added.
    basket.AddToBasket(Cola(), 2, gift);
    ASSERT_EQ(basket.EntryCount(), 2);
    // The third cola joins the existing cola entry, bringing it to 3 and adding one free entry,
    // which is why the count reaches 3 and not 4.
    basket.AddToBasket(Cola(), 1, gift);
    ASSERT_EQ(basket.EntryCount(), 3);
    // Newest first: the cola, its free piece right under it, then the bread.
    EXPECT_EQ(basket.Entry(0).DisplayName(), "可乐");
    EXPECT_EQ(basket.Entry(0).unitPrice, Yuan("2.7"));
    EXPECT_EQ(basket.Entry(1).DisplayName(), "可乐（赠）");
    EXPECT_EQ(basket.ReadBasketLine(2, "").name, "可乐");
    EXPECT_EQ(basket.ReadBasketLine(2, "").unitPrice, "0");
    EXPECT_EQ(basket.Entry(1).quantity, 1);
    EXPECT_EQ(basket.Entry(2).unitPrice, Yuan("4.5"));

    basket.SetQuantity(0, 7);
    // Changing the paid quantity resizes its free entry: 7 colas under buy 3 give 2 free.
    EXPECT_EQ(basket.Entry(1).quantity, 2);
    // 0.30 off each of 7 colas and 0.50 off the bread by the card, and two free colas at 3.00.
    EXPECT_EQ(basket.Savings(), Yuan("8.6"));
    EXPECT_EQ(basket.OfferNames(), "9折卡、买三送一");
    // The total is 7 × 2.70 + 4.50 = 23.40, since free pieces add nothing. Offer names put the
    // card first and the gift second, joined by 、.
    EXPECT_EQ(basket.BasketTotalAmount(), Yuan("23.4"));

    // Back to list prices, the free pieces stay free.
    basket.SetCard(std::nullopt);
    EXPECT_EQ(basket.Entry(0).UnitPriceText(), "3.00");
    // Without a card, the only savings are the two free colas, 2 × 3.00.
    EXPECT_EQ(basket.Savings(), Yuan("6"));
    EXPECT_EQ(basket.OfferNames(), "买三送一");

    // Two colas no longer earn a free piece, so the free entry goes and the bread moves up to
    // entry 1; three colas bring the free entry back.
    basket.SetQuantity(0, 2);
    ASSERT_EQ(basket.EntryCount(), 2);
    EXPECT_FALSE(basket.Entry(1).free);
    basket.SetQuantity(0, 3);
    ASSERT_EQ(basket.EntryCount(), 3);
    // Removing the cola also removes its free entry, leaving only the bread.
    basket.RemoveEntry(0);
    ASSERT_EQ(basket.EntryCount(), 1);
    EXPECT_EQ(basket.Entry(0).name, "面包");
}

TEST(MemberBasket, ATypedPriceStaysAndAParkedBasketHoldsListPrices) {
    Basket basket;
    basket.AddToBasket({"1", "面包", "个", "", "5"});
    basket.AddToBasket(Cola(), 3, OffersFor({Gift("买三送一", "3", "1")}, SaleDay(), "690", ""));
    // Entry 2 is the bread, below the cola and its free piece. Its typed price of 4 survives the
    // card applied afterwards, while the cola drops to 2.70.
    basket.SetUnitPrice(2, Yuan("4"));
    basket.SetCard(CardDiscount{"9折卡", 90});
    EXPECT_EQ(basket.Entry(2).unitPrice, Yuan("4"));
    EXPECT_EQ(basket.Entry(0).unitPrice, Yuan("2.7"));

    // The parked copy drops the free entry and the card: the cola goes back to 3.00, the typed
    // bread price stays, and nothing is saved or named.
    const Basket parked = basket.AtListPrices();
    ASSERT_EQ(parked.EntryCount(), 2);
    EXPECT_EQ(parked.Entry(0).UnitPriceText(), "3.00");
    EXPECT_EQ(parked.Entry(1).unitPrice, Yuan("4"));
    EXPECT_EQ(parked.Savings(), Money());
    EXPECT_EQ(parked.OfferNames(), "");
}

// Members, card types and promotions go into the store as the member pages store them.
class MemberSaleTest : public test::StoreTest {
protected:
    // Stores card type 9折卡 at 90, and member M001 with password 1234, 4 uses, 300 spent, a balance
    // of 50 and 35 points. It also stocks 20 colas at cost 2.
    void SetUp() override {
        StoreTest::SetUp();
        ASSERT_TRUE(CardTypeTable(store_).Append({0, "9折卡", "90"}));
        MemberRecord member;
        member.kind = "9折卡";
        member.account = "M001";
        member.name = "张三";
        member.password = HashPassword("1234");
        member.useCount = "4";
        member.spendTotal = "300";
        member.cashBalance = "50";
        member.lastUsed = "2024年3月1日10时0分";
        member.points = "35";
        member.valid = "是";
        ASSERT_TRUE(MemberTable(store_).Append(member));
        AddStock({{"条码", "690"}, {"商品名称", "可乐"}, {"进价", "2"}, {"数量", "20"}});
    }
    MemberRecord Member() {
        // Reads M001 back from the store on each call, so checks see what settlement wrote.
        return MemberTable(store_).FindFirst({{&MemberRecord::account, "M001"}}).Value().value();
    }
    // Settles a 9折 sale of `colas` colas at 3.00 (2.70 each) on card M001.
    Status SettleColas(long long colas, const QString& method = "现金",
                       const QString& password = QString()) {
        Basket basket;
        basket.SetCard(CardDiscount{"9折卡", 90});
        basket.AddToBasket(Cola(), colas);
        SaleSummary sale{"20240305090001", ToText(basket.BasketTotalQuantity()),
                         basket.BasketTotalAmount().ToText(), method};
        sale.cardNumber = "M001";
        sale.offers = basket.OfferNames();
        sale.saved = basket.Savings().ToText();
        sale.memberPassword = password;
        return SettleSale(store_, sale, {basket.ReadBasketLine(1, sale.saleNumber)}, Now());
    }
    // True when a refused settlement left no header, line or payment record, the member as before
    // and the stock still at 20.
    bool NothingStored(const MemberRecord& before) {
        return Records(SalesTable()).empty() && Records(LinesTable()).empty() &&
               Records("2024收款记录").empty() && Member() == before &&
               Records("库存表").at(0).value("数量") == "20";
    }
};

TEST_F(MemberSaleTest, ANineTenthsSaleStoresCardPointsSavingsAndCountsOnTheMember) {
    const Status settled = SettleColas(5);
    ASSERT_TRUE(settled) << settled.Reason().toStdString();

    // 5 × 2.70 = 13.50, with 5 × 0.30 = 1.50 saved and 13 points for the sale.
    const Fields header = Records(SalesTable()).at(0);
    EXPECT_EQ(header.value("总金额"), "13.5");
    EXPECT_EQ(header.value("客户卡号"), "M001");
    EXPECT_EQ(header.value("本单积分"), "13");
    EXPECT_EQ(header.value("优惠项目"), "9折卡");
    EXPECT_EQ(header.value("优惠额度"), "1.5");
    EXPECT_EQ(Records(LinesTable()).at(0).value("单价"), "2.7");

    // Uses go from 4 to 5, spending from 300 to 313.50 and points from 35 + 13 to 48. A cash sale
    // leaves the balance alone, and the stock falls from 20 to 15.
    const MemberRecord member = Member();
    EXPECT_EQ(member.useCount, "5");
    EXPECT_EQ(member.spendTotal, "313.5");
    EXPECT_EQ(member.lastUsed, DateTimeText(Now()));
    EXPECT_EQ(member.points, "48");
    EXPECT_EQ(member.cashBalance, "50");
    EXPECT_EQ(Records("库存表").at(0).value("数量"), "15");
}

TEST_F(MemberSaleTest, AFailedSettlementLeavesTheMemberUnchanged) {
    const MemberRecord before = Member();
    // The line cannot be written after the member was counted: the whole sale goes back.
    SaleSummary sale{"20240305090001", "1", "2.7", "现金"};
    sale.cardNumber = "M001";
    const BasketLine broken{sale.saleNumber,        "690", "可乐", "瓶", "",
                            "99999999999999999999", "1",   "2.7"};
    EXPECT_FALSE(SettleSale(store_, sale, {broken}, Now()));
    // The member's counts and the stock are undone together with the header and lines.
    EXPECT_TRUE(NothingStored(before));
}

TEST_F(MemberSaleTest, StoredValuePaysWithTheRightPasswordOnly) {
    const MemberRecord before = Member();
    // Wrong and empty passwords get the same refusal. 20 colas come to 54.00, above the 50.00
    // balance, and that refusal names both amounts.
    const struct {
        const char* what;
        long long colas;
        const char* password;
        const char* refusal;
    } refused[] = {
        {"wrong password", 5, "4321", "会员密码不正确"},
        {"no password", 5, "", "会员密码不正确"},
        {"short balance", 20, "1234", "会员余额不足：余额 50.00 元，应收 54.00 元"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const Status settled = SettleColas(c.colas, MemberBalanceMethod(), c.password);
        EXPECT_EQ(settled.Reason(), c.refusal);
        EXPECT_TRUE(NothingStored(before));
    }

    // 5 colas take 13.50 off the balance, 50 − 13.50 = 36.50. Points are earned as in a cash sale,
    // and a 会员余额 payment of 13.5 is recorded.
    ASSERT_TRUE(SettleColas(5, MemberBalanceMethod(), "1234"));
    EXPECT_EQ(Member().cashBalance, "36.5");
    EXPECT_EQ(Member().points, "48");
    const Fields payment = Records("2024收款记录").at(0);
    EXPECT_EQ(payment.value("支付方式"), "会员余额");
    EXPECT_EQ(payment.value("金额"), "13.5");
}

TEST_F(MemberSaleTest, ALostOrUnknownCardAndStoredValueWithoutACardAreRefused) {
    // Marking the card 否 makes both settlement and LookUpMember refuse it by number.
    ASSERT_TRUE(MemberTable(store_).Set(Member().rowId, {{&MemberRecord::valid, "否"}}));
    const MemberRecord before = Member();
    EXPECT_EQ(SettleColas(1).Reason(), "会员卡M001已挂失，不能使用");
    EXPECT_TRUE(NothingStored(before));
    EXPECT_EQ(LookUpMember(store_, "M001").Reason(), "会员卡M001已挂失，不能使用");
    EXPECT_EQ(LookUpMember(store_, "M404").Reason(), "未找到会员卡：M404");

    // A member-balance sale with no card number is refused and writes nothing.
    const SaleSummary noCard{"20240305090001", "1", "3", MemberBalanceMethod()};
    const BasketLine line{noCard.saleNumber, "690", "可乐", "瓶", "", "3", "1", "3"};
    EXPECT_FALSE(SettleSale(store_, noCard, {line}, Now()));
    EXPECT_TRUE(NothingStored(before));
}

TEST_F(MemberSaleTest, AMemberWithoutAStoredPasswordPaysWithAnEmptyOne) {
    // With an empty stored password only an empty typed one matches; 1 cola at 2.70 leaves 47.30.
    ASSERT_TRUE(MemberTable(store_).Set(Member().rowId, {{&MemberRecord::password, ""}}));
    EXPECT_EQ(SettleColas(1, MemberBalanceMethod(), "0000").Reason(), "会员密码不正确");
    ASSERT_TRUE(SettleColas(1, MemberBalanceMethod(), ""));
    EXPECT_EQ(Member().cashBalance, "47.3");
}

TEST_F(MemberSaleTest, TheMembersCardShowsItsTypeBalanceAndPoints) {
    // A full-width first letter and a trailing space still find M001.
    const Result<CounterMember> member = LookUpMember(store_, "Ｍ001 ");
    ASSERT_TRUE(member) << member.Reason().toStdString();
    EXPECT_EQ(member->discount, (CardDiscount{"9折卡", 90}));
    EXPECT_EQ(MemberInfoText(*member), "会员：张三　9折卡　余额 50.00　积分 35");
}

TEST_F(MemberSaleTest, AReturnTakesTheSaleBackOnTheMember) {
    ASSERT_TRUE(SettleColas(5, MemberBalanceMethod(), "1234"));
    // 4 colas back: 10.80, the member's balance is 36.50 + 10.80.
    const Result<ReturnDone> back = BookReturn(store_, "20240305090001", {{1, 4}}, Now());
    ASSERT_TRUE(back) << back.Reason().toStdString();
    // The 10.80 refund also takes spending from 313.50 to 302.70 and points from 48 to 38.
    EXPECT_EQ(back->refund, Yuan("10.8"));
    EXPECT_EQ(Member().cashBalance, "47.3");
    EXPECT_EQ(Member().spendTotal, "302.7");
    EXPECT_EQ(Member().points, "38");

    // Points and spending never go below nothing.
    ASSERT_TRUE(MemberTable(store_).Set(
        Member().rowId, {{&MemberRecord::points, "0"}, {&MemberRecord::spendTotal, "1"}}));
    // Returning one more cola, 2.70, against 0 points and 1 spent stops both at 0, while the
    // balance still gets the full 2.70 and returns to 50.
    ASSERT_TRUE(BookReturn(store_, "20240305090001", {{1, 1}}, Now()));
    EXPECT_EQ(Member().points, "0");
    EXPECT_EQ(Member().spendTotal, "0");
    EXPECT_EQ(Member().cashBalance, "50");
}

TEST(MemberReceipt, ShowsWhatWasSavedAndTheCard) {
    Basket basket;
    basket.SetCard(CardDiscount{"9折卡", 90});
    basket.AddToBasket(Cola(), 3, OffersFor({Gift("买三送一", "3", "1")}, SaleDay(), "690", ""));
    // No shop details and no tender; paid from the member balance on card M001.
    const std::vector<ReceiptRow> rows = ReceiptRows(
        MakeReceipt({}, "20240305090001", SaleDay(), basket, std::nullopt, "会员余额", "M001"));
    auto has = [&rows](const char* left, const char* right) {
        return std::ranges::find(rows, ReceiptRow{ReceiptRow::Kind::kLeftRight, left, right,
                                                  false}) != rows.end();
    };
    EXPECT_TRUE(has("可乐（赠）", ""));
    EXPECT_TRUE(has("  1 × 0.00", "0.00"));
    // Savings are 3 × 0.30 from the card plus one free cola at 3.00, giving 3.90; the free piece
    // shows at 0.00.
    EXPECT_TRUE(has("优惠", "3.90"));
    EXPECT_TRUE(has("会员卡号", "M001"));
}

}  // namespace
}  // namespace varnhold
