#include <gtest/gtest.h>

#include "stock/StockList.h"
#include "store/Tables.h"
#include "support/StoreFixture.h"
#include "widgets/ListView.h"

namespace varnhold {
namespace {

TEST(StockMarginsTest, RateAndMarginComeExactlyFromThePriceTexts) {
    const struct {
        const char* price;
        const char* cost;
        const char* rate;
        const char* margin;
    } cases[] = {
        {"1.2", "1", "16.67%", "0.2"},
        {"3.5", "2.8", "20%", "0.7"},
        {"2", "2.5", "-25%", "-0.5"},
        {"3.50", "2.80", "20%", "0.7"},  // read as numbers, shown without trailing zeros
        {"10", "3.333333", "66.67%", "6.67"},
        {"8", "7.999", "0.01%", "0"},  // 0.0125% and 0.001 round half away from zero
        {"１２", "６", "50%", "6"},    // full-width digits read as every number is read
        {"0", "1", "", "-1"},          // no selling price: no rate, the margin as usual
        {"", "2", "", "-2"},
        {"abc", "1.5", "", "-1.5"},
        {"0.00", "0", "", "0"},
        {"5", "0", "100%", "5"},  // bought for nothing (a gift): all of it is margin
        {"5", "", "", ""},        // never bought: no purchase price, no margin to tell
        {"5", " ", "", ""},
        {"", "", "", ""},
        // Prices beyond any amount (older stores kept whatever was typed) give no margin.
        {"1e309", "1", "", "价格无效"},
        {"5", "1e309", "", "价格无效"},
        {"99999999999999999999", "0.01", "", "价格无效"},
    };
    for (const auto& c : cases) {
        const Margins margins = StockMargins(QString::fromUtf8(c.price), QString::fromUtf8(c.cost));
        EXPECT_EQ(margins.rate, QString::fromUtf8(c.rate)) << c.price << " / " << c.cost;
        EXPECT_EQ(margins.margin, QString::fromUtf8(c.margin)) << c.price << " / " << c.cost;
    }
}

class StockListTest : public test::StoreTest {};

// Only the category's own records, byte for byte, each with its fields as stored and the two
// computed columns; goods out of stock are listed like any other.
TEST_F(StockListTest, ListsEveryRecordOfExactlyTheCategoryInTableOrder) {
    AddStock({{"商品类别", "饮料"},
              {"条码", "690"},
              {"商品名称", "可乐"},
              {"进价", "2.8"},
              {"售价", "3.50"},
              {"批发价", "3.2"},
              {"数量", "0"},
              {"自拆分", "4"}});
    AddStock({{"商品类别", "饮料 "}, {"条码", "691"}, {"商品名称", "带空格的类别"}});
    AddStock({{"商品类别", "食品"}, {"条码", "692"}, {"商品名称", "饼干"}});
    AddStock({{"商品类别", "饮料"},
              {"品牌商标", "某牌"},
              {"条码", "693"},
              {"代码", "K1"},
              {"商品名称", "雪碧"},
              {"单位", "瓶"},
              {"规格型号", "500ml"},
              {"主要参数", "糖"},
              {"参数", "10g"},
              {"进价", "1"},
              {"售价", "1.2"},
              {"批发价", "1.1"},
              {"数量", "-3"},
              {"小计", "-3"},
              {"综合进价", "0.95"}});

    const std::vector<ListRow> rows = GoodsRowsOfCategory(store_, "饮料").ValueOr({});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells, QStringList({"", "690", "", "可乐", "", "", "", "", "2.8", "3.50",
                                          "3.2", "0", "", "", "20%", "0.7"}));
    EXPECT_EQ(rows[1].cells, QStringList({"某牌", "693", "K1", "雪碧", "瓶", "500ml", "糖", "10g",
                                          "1", "1.2", "1.1", "-3", "-3", "0.95", "16.67%", "0.2"}));
    // Rows are tagged, so that a sort keeps the selected one.
    EXPECT_EQ(rows[0].value, 1);
    EXPECT_EQ(rows[1].value, 2);
    EXPECT_EQ(GoodsRowsOfCategory(store_, "饮料 ").ValueOr({}).size(), 1u);
    EXPECT_TRUE(GoodsRowsOfCategory(store_, "日用品").ValueOr({{}}).empty());
}

TEST_F(StockListTest, FillsTheListAndSortsPricesAsNumbersAndNamesAsTexts) {
    for (const char* cost : {"10", "9", "100", "9.5"}) {
        AddStock({{"商品类别", "饮料"},
                  {"商品名称", QStringLiteral("茶%1").arg(cost)},
                  {"参数", cost},
                  {"进价", cost},
                  {"售价", "20"}});
    }
    ListView list;
    SetUpGoodsList(list);
    ASSERT_EQ(list.ColumnCount(), 16);
    EXPECT_EQ(list.ColumnTitle(12), "货值");
    EXPECT_EQ(list.ColumnTitle(15), "毛利");

    ASSERT_TRUE(ListStockOfCategory(store_, "饮料", list));
    list.SetSelectedRow(3);  // 茶9.5
    SortGoodsList(list, goods_column::kCost);
    QStringList costs;
    for (int r = 0; r < list.RowCount(); ++r) costs << list.CellText(r, goods_column::kCost);
    EXPECT_EQ(costs, QStringList({"9", "9.5", "10", "100"}));
    EXPECT_EQ(list.CellText(list.SelectedRow(), goods_column::kName), "茶9.5");

    SortGoodsList(list, 7);  // 参数 holds the same texts, compared as texts
    QStringList parameters;
    for (int r = 0; r < list.RowCount(); ++r) parameters << list.CellText(r, 7);
    EXPECT_EQ(parameters, QStringList({"10", "100", "9", "9.5"}));

    // Another category replaces the rows.
    ASSERT_TRUE(ListStockOfCategory(store_, "食品", list));
    EXPECT_EQ(list.RowCount(), 0);
}

// Goods without a category are reached through a line of their own after the categories,
// which is there only while such goods are in stock.
TEST_F(StockListTest, GoodsWithoutACategoryHaveALineAfterTheCategories) {
    auto labels = [this] {
        QStringList texts;
        for (const CategoryChoice& choice : StockPageCategories(store_).ValueOr({})) {
            texts << choice.label + QLatin1Char('=') + choice.category;
        }
        return texts;
    };
    Add("参数表", {{"商品类别", "饮料"}});
    AddStock({{"商品类别", "饮料"}, {"条码", "690"}, {"商品名称", "可乐"}});
    EXPECT_EQ(labels(), QStringList({"饮料=饮料"}));
    AddStock({{"条码", "691"}, {"商品名称", "散装糖"}});
    AddStock({{"商品类别", ""}, {"条码", "692"}, {"商品名称", "散装盐"}});
    EXPECT_EQ(labels(), QStringList({"饮料=饮料", "（未分类）="}));

    ListView list;
    SetUpGoodsList(list);
    const Result<std::vector<CategoryChoice>> choices = StockPageCategories(store_);
    ASSERT_TRUE(choices) << choices.Reason().toStdString();
    ASSERT_TRUE(ListStockOfCategory(store_, choices->back().category, list));
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.CellText(0, goods_column::kName), "散装糖");
    EXPECT_EQ(list.CellText(1, goods_column::kName), "散装盐");
}

// Lines of a sorted list box of a Chinese system: GBK order (阿 before 酒 before 日, unlike
// their Unicode order), ASCII before Chinese and without regard to case.
TEST_F(StockListTest, CategoriesComeInTheOrderOfTheirGbkCodes) {
    for (const char* category : {"日用品", "Beer", "酒水", "", "apple", "阿胶", "食品"}) {
        Add("参数表", {{"商品类别", category}, {"单位", "个"}});
    }
    EXPECT_EQ(StockCategories(store_).ValueOr({}),
              QStringList({"apple", "Beer", "阿胶", "酒水", "日用品", "食品"}));
}

}  // namespace
}  // namespace varnhold
