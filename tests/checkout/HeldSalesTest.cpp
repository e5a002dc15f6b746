#include <gtest/gtest.h>

#include "checkout/HeldSales.h"
#include "common/Convert.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

class HeldSalesTest : public test::StoreTest {
protected:
    static Basket BasketOf(const std::vector<BasketEntry>& entries) {
        Basket basket;
        basket.Restore(entries);
        return basket;
    }
    int Park(const std::vector<BasketEntry>& entries) {
        const Result<int> number = ParkBasket(store_, BasketOf(entries), Now());
        EXPECT_TRUE(number) << number.Reason().toStdString();
        return number.ValueOr(0);
    }

    const std::vector<BasketEntry> tea_{
        {"690", "红茶", "瓶", "500ml", Money::FromCents(330), 2, "3.30"},  // as stored
        {"691", "薯片", "袋", "", Money::FromCents(1), -1, ""},            // a piece taken back
    };
    const std::vector<BasketEntry> bread_{{"692", "面包", "个", "", Money::FromCents(450), 3, ""}};
};

// Prices typed over the stock price or shown as stored, the order of the entries and returns
// all come back as they were parked; the basket is taken out of the store as it comes back.
TEST_F(HeldSalesTest, ABasketComesBackAsParkedAndOnlyOnce) {
    EXPECT_EQ(Park(tea_), 1);
    clock_.Set(MakeDateTime(2024, 3, 5, 9, 45));
    EXPECT_EQ(Park(bread_), 2);
    EXPECT_EQ(ListHeldSales(store_).ValueOr({}),
              (std::vector<HeldSale>{{1, "2024年3月5日9时30分", 1, Money::FromCents(659)},
                                     {2, "2024年3月5日9时45分", 3, Money::FromCents(1350)}}));

    const auto back = TakeHeldSale(store_, 1);
    ASSERT_TRUE(back) << back.Reason().toStdString();
    ASSERT_EQ(back->size(), 2u);
    for (std::size_t i = 0; i < tea_.size(); ++i) {
        EXPECT_EQ((*back)[i].barcode, tea_[i].barcode);
        EXPECT_EQ((*back)[i].name, tea_[i].name);
        EXPECT_EQ((*back)[i].unit, tea_[i].unit);
        EXPECT_EQ((*back)[i].spec, tea_[i].spec);
        EXPECT_EQ((*back)[i].unitPrice, tea_[i].unitPrice);
        EXPECT_EQ((*back)[i].UnitPriceText(), tea_[i].UnitPriceText());
        EXPECT_EQ((*back)[i].quantity, tea_[i].quantity);
    }
    EXPECT_EQ(TakeHeldSale(store_, 1).Reason(), "没有1号挂单。");
    EXPECT_EQ(Records("挂单").size(), 1u);
    // The freed number is used again, and the list keeps the order of parking.
    EXPECT_EQ(Park(bread_), 1);
    const std::vector<HeldSale> held = ListHeldSales(store_).ValueOr({});
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].number, 2);
    EXPECT_EQ(held[1].number, 1);
}

// A parked price that is no price the counter sells at (a damaged or hostile store) brings
// nothing back and leaves the parked basket as it was; its list total shows no amount.
TEST_F(HeldSalesTest, AParkedPriceBeyondTheCounterIsRefused) {
    EXPECT_EQ(Park(tea_), 1);
    ASSERT_TRUE(store_.Connection().Execute(
        "UPDATE 挂单 SET 单价 = '99999999999999999999' WHERE 条码 = '691'"));
    const std::vector<HeldSale> held = ListHeldSales(store_).ValueOr({});
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].total, std::nullopt);
    EXPECT_EQ(TakeHeldSale(store_, 1).Reason(),
              "1号挂单中商品“薯片”的售价无效：99999999999999999999。");
    EXPECT_EQ(Records("挂单").size(), 2u);
}

TEST_F(HeldSalesTest, NineParkedBasketsFillEveryNumberAndAnEmptyOneIsRefused) {
    for (int n = 1; n <= kHeldSaleSlots; ++n) EXPECT_EQ(Park(bread_), n);
    EXPECT_EQ(ParkBasket(store_, BasketOf(bread_), Now()).Reason(), "已有9张挂单，请先取单。");
    EXPECT_EQ(ParkBasket(store_, Basket(), Now()).Reason(), "没有可挂起的商品。");
    EXPECT_EQ(Records("挂单").size(), 9u);
}

// A write that fails half-way parks nothing, and a failed take leaves the basket parked.
TEST_F(HeldSalesTest, AFailedWriteChangesNothing) {
    ASSERT_TRUE(store_.Connection().Execute(
        "CREATE TRIGGER refuse_bread BEFORE INSERT ON 挂单 WHEN NEW.条码 = '691' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_EQ(ParkBasket(store_, BasketOf(tea_), Now()).Reason(), "挂单未能写入数据库。");
    EXPECT_TRUE(Records("挂单").empty());

    EXPECT_EQ(Park(bread_), 1);
    ASSERT_TRUE(
        store_.Connection().Execute("CREATE TRIGGER refuse_take BEFORE DELETE ON 挂单 "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_EQ(TakeHeldSale(store_, 1).Reason(), "挂单未能从数据库取出。");
    EXPECT_EQ(Records("挂单").size(), 1u);
}

}  // namespace
}  // namespace varnhold
