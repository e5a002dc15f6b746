#include <gtest/gtest.h>

#include "purchasing/PurchaseList.h"
#include "purchasing/Restock.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

class RestockTest : public test::StoreTest {
protected:
    // Goods in stock at a purchase price of 2.8, selling at 3.5, wholesale 3.2.
    void AddGoods(const QString& barcode, const QString& name, const QString& quantity,
                  const QString& minimum = QString()) {
        AddStock({{"商品类别", "库存类别"},
                  {"条码", barcode},
                  {"商品名称", name},
                  {"单位", "库存单位"},
                  {"进价", "2.8"},
                  {"售价", "3.5"},
                  {"批发价", "3.2"},
                  {"数量", quantity}});
        if (!minimum.isNull())
            Add("库存下限", {{"条码", barcode}, {"商品名称", name}, {"下限", minimum}});
    }
    static QStringList Texts(const PurchaseLineValues& v) {
        return {v.barcode, v.name, v.cost, v.retailPrice, v.wholesalePrice, v.quantity};
    }
    QStringList Lines() {
        QStringList lines;
        for (const PurchaseLineValues& v : RestockLines(store_).ValueOr({})) {
            lines << v.name + '/' + v.quantity;
        }
        return lines;
    }
};

// Each low goods is bought up to twice its minimum, at its last purchase price.
TEST_F(RestockTest, LowGoodsAreBoughtUpToTwiceTheirMinimum) {
    AddGoods("690", "可乐", "2", "5");      // 10 − 2
    AddGoods("691", "雪碧", "5", "5");      // at the minimum: 10 − 5
    AddGoods("692", "芬达", "6", "5");      // above it: not low
    AddGoods("693", "饼干", "-3");          // below 0 without a minimum: how much is not known
    AddGoods("694", "面包", "-1", "2");     // 4 + 1
    AddGoods("695", "矿泉水", "0", "0");    // low, but twice 0 needs nothing
    AddGoods("696", "牛奶", "3", "2");      // a barcode shared: this name is not low,
    AddGoods("696", "牛奶大盒", "1", "4");  // this one is
    AddGoods("697", "薯片", "", "3");       // never stocked

    EXPECT_EQ(Lines(), QStringList({"可乐/8", "雪碧/5", "面包/5", "牛奶大盒/7", "薯片/6"}));
    EXPECT_EQ(Texts(RestockLines(store_).Value().front()),
              QStringList({"690", "可乐", "2.8", "3.5", "3.2", "8"}));
}

// Goods sold by weight are bought back to the gram.
TEST_F(RestockTest, WeighedGoodsAreBoughtBackInKilograms) {
    AddGoods("2001", "香蕉", "1.345", "2.5");
    ASSERT_TRUE(store_.Connection().Execute("UPDATE 库存表 SET 代码 = '12'"));
    EXPECT_EQ(Lines(), QStringList({"香蕉/3.655"}));
    PurchaseList list;
    const Result<RestockOutcome> outcome = AddRestockLines(store_, list);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->added, 1);
    ASSERT_EQ(list.Rows().size(), 1u);
    EXPECT_EQ(list.Rows()[0].quantity, "3.655");
}

TEST_F(RestockTest, NothingLowGivesNoLines) {
    AddGoods("690", "可乐", "6", "5");
    AddGoods("693", "饼干", "-3");
    AddGoods("695", "矿泉水", "0", "0");
    PurchaseList list;
    const Result<RestockOutcome> outcome = AddRestockLines(store_, list);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->suggested, 0);
    EXPECT_EQ(list.LineCount(), 0);
}

// The lines join the list as typed lines do: completed from the catalogue, checked for their
// prices, and never twice for the same goods.
TEST_F(RestockTest, LinesJoinTheListOnceEachAsTypedLinesDo) {
    AddGoods("690", "可乐", "2", "5");
    AddGoods("691", "雪碧", "1", "5");
    AddGoods("692", "芬达", "0", "3");
    AddStock({{"条码", "698"}, {"商品名称", "新到汽水"}, {"售价", "4"}, {"数量", "0"}});
    AddStock(
        {{"条码", "699"}, {"商品名称", "亏本货"}, {"进价", "5"}, {"售价", "4"}, {"数量", "0"}});
    Add("库存下限", {{"条码", "698"}, {"商品名称", "新到汽水"}, {"下限", "2"}});  // no 进价
    Add("库存下限", {{"条码", "699"}, {"商品名称", "亏本货"}, {"下限", "2"}});  // 售价 ≤ 进价
    AddCatalogue({{"商品类别", "饮料"},
                  {"商品条码", "690"},
                  {"商品名称", "可乐"},
                  {"单位", "瓶"},
                  {"规格型号", "500ml"}});

    PurchaseList list;
    // 雪碧 is typed in already, as the user wants it.
    ASSERT_TRUE(list.AddLine({"691", "雪碧", "2.5", "3.5", "", "24"}).Ok());

    const Result<RestockOutcome> first = AddRestockLines(store_, list);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->suggested, 5);
    EXPECT_EQ(first->added, 2);
    EXPECT_EQ(first->listed, 1);
    EXPECT_EQ(first->refused, QStringList({"新到汽水", "亏本货"}));
    ASSERT_EQ(list.LineCount(), 3);
    EXPECT_EQ(list.Rows()[0].quantity, "24");
    EXPECT_EQ(list.Rows()[0].cost, "2.5");
    // Catalogue fields where the catalogue has the goods; nothing taken from the stock record.
    EXPECT_EQ(list.Rows()[1].Cells(), QStringList({"饮料", "", "690", "可乐", "瓶", "500ml", "", "",
                                                   "2.8", "3.5", "3.2", "8", "", "22.4", ""}));
    EXPECT_EQ(list.Rows()[2].Cells(), QStringList({"", "", "692", "芬达", "", "", "", "", "2.8",
                                                   "3.5", "3.2", "6", "", "16.8", ""}));
    EXPECT_EQ(list.Totals().amount, Money::FromCents(6000 + 2240 + 1680));

    const Result<RestockOutcome> again = AddRestockLines(store_, list);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->added, 0);
    EXPECT_EQ(again->listed, 3);
    EXPECT_EQ(list.LineCount(), 3);
}

}  // namespace
}  // namespace varnhold
