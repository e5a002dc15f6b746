#include <gtest/gtest.h>

#include <tuple>

#include "common/Convert.h"
#include "store/StockMinimums.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

TEST(StockMinimumEntry, TakesAWholeNumberOrAnEmptyAnswer) {
    const struct {
        const char* typed;
        std::optional<long long> minimum;  // when taken
        bool taken;
    } cases[] = {
        {"5", 5, true},
        {" 12 ", 12, true},        // blanks around it
        {"０７", 7, true},         // full-width digits of an input method
        {"0", 0, true},            // nothing may be left
        {"99999", 99999, true},    // the largest
        {"", std::nullopt, true},  // takes the minimum away
        {"  ", std::nullopt, true},
        {"100000", std::nullopt, false},
        {"-1", std::nullopt, false},
        {"2.5", std::nullopt, false},
        {"1e3", std::nullopt, false},
        {"5个", std::nullopt, false},
        {"1 0", std::nullopt, false},
    };
    for (const auto& c : cases) {
        const Result<std::optional<long long>> read = ReadMinimumEntry(QString::fromUtf8(c.typed));
        ASSERT_EQ(read.Ok(), c.taken) << c.typed;
        if (read) {
            EXPECT_EQ(*read, c.minimum) << c.typed;
        } else {
            EXPECT_EQ(read.Reason(), "库存下限只能是0到99999的整数。") << c.typed;
        }
    }
}

class StockMinimumsTest : public test::StoreTest {
protected:
    // Each record of 库存下限 as 条码/商品名称/单位/规格型号/下限.
    QStringList Minimums() {
        QStringList rows;
        for (const test::Fields& r : Records("库存下限")) {
            rows << QStringList{r["条码"], r["商品名称"], r["单位"], r["规格型号"], r["下限"]}.join(
                '/');
        }
        return rows;
    }
    void AddMinimum(const QString& barcode, const QString& name, const QString& minimum) {
        Add("库存下限", {{"条码", barcode}, {"商品名称", name}, {"下限", minimum}});
    }
    void AddGoods(const QString& category, const QString& barcode, const QString& name,
                  const QString& quantity) {
        AddStock(
            {{"商品类别", category}, {"条码", barcode}, {"商品名称", name}, {"数量", quantity}});
    }
    QStringList LowNames(const std::optional<QString>& category = std::nullopt) {
        QStringList names;
        for (const LowStock& low : FindLowStock(store_, category).ValueOr({})) {
            names << low.goods.name + '/' + low.quantity.ToText().value_or("?") + '/' +
                         (low.minimum ? low.minimum->ToText().value_or("?") : QString("-"));
        }
        return names;
    }
};

// Goods sharing a barcode have minimums of their own; setting again changes the one record.
TEST_F(StockMinimumsTest, SetChangedAndRemovedPerBarcodeAndName) {
    ASSERT_TRUE(SetStockMinimum(store_, {"690", "可乐", "瓶", "500ml"}, 5));
    ASSERT_TRUE(SetStockMinimum(store_, {"690", "可乐大瓶", "瓶", "2L"}, 2));
    EXPECT_EQ(Minimums(), QStringList({"690/可乐/瓶/500ml/5", "690/可乐大瓶/瓶/2L/2"}));
    const long long firstRecord = ReadStockMinimums(store_).Value().at(0).rowId;

    ASSERT_TRUE(SetStockMinimum(store_, {"690", "可乐", "箱", "24瓶"}, 0));
    EXPECT_EQ(Minimums(), QStringList({"690/可乐/箱/24瓶/0", "690/可乐大瓶/瓶/2L/2"}));
    EXPECT_EQ(ReadStockMinimums(store_).Value().at(0).rowId, firstRecord);
    EXPECT_EQ(StockMinimumOf(store_, "690", "可乐").Value(), 0);
    EXPECT_EQ(StockMinimumOf(store_, "690", "可乐大瓶").Value(), 2);
    EXPECT_EQ(StockMinimumOf(store_, "690", "雪碧").Value(), std::nullopt);

    ASSERT_TRUE(RemoveStockMinimum(store_, "690", "可乐"));
    EXPECT_EQ(Minimums(), QStringList({"690/可乐大瓶/瓶/2L/2"}));
    ASSERT_TRUE(RemoveStockMinimum(store_, "690", "可乐")) << "goods without a minimum";
    EXPECT_EQ(Minimums(), QStringList({"690/可乐大瓶/瓶/2L/2"}));
}

// Records brought in twice leave the goods with one minimum once it is set or removed, and a
// refused step leaves every record as it was.
TEST_F(StockMinimumsTest, TwiceKeptGoodsEndWithOneRecordOrNoneAllOrNothing) {
    AddMinimum("690", "可乐", "3");
    AddMinimum("691", "雪碧", "4");
    AddMinimum("690", "可乐", "9");

    ASSERT_TRUE(store_.Connection().Execute(
        "CREATE TRIGGER refuse BEFORE DELETE ON 库存下限 BEGIN SELECT RAISE(ABORT, 'x'); END"));
    EXPECT_FALSE(SetStockMinimum(store_, {"690", "可乐", "", ""}, 6));
    EXPECT_FALSE(RemoveStockMinimum(store_, "690", "可乐"));
    EXPECT_EQ(Minimums(), QStringList({"690/可乐///3", "691/雪碧///4", "690/可乐///9"}));

    ASSERT_TRUE(store_.Connection().Execute("DROP TRIGGER refuse"));
    ASSERT_TRUE(SetStockMinimum(store_, {"690", "可乐", "", ""}, 6));
    EXPECT_EQ(Minimums(), QStringList({"690/可乐///6", "691/雪碧///4"}));
    AddMinimum("690", "可乐", "1");
    ASSERT_TRUE(RemoveStockMinimum(store_, "690", "可乐"));
    EXPECT_EQ(Minimums(), QStringList({"691/雪碧///4"}));
}

TEST_F(StockMinimumsTest, LowStockIsAtOrBelowTheMinimumOrBelowZero) {
    AddGoods("饮料", "690", "可乐", "5");      // at its minimum
    AddGoods("饮料", "691", "雪碧", "4");      // below it
    AddGoods("饮料", "692", "芬达", "6");      // above it
    AddGoods("食品", "693", "饼干", "-2");     // below 0 without a minimum
    AddGoods("食品", "694", "面包", "0");      // nothing, but no minimum
    AddGoods("饮料", "695", "牛奶", "3");      // above the minimum of its name
    AddGoods("饮料", "695", "牛奶大盒", "3");  // the same barcode below its own
    AddGoods("食品", "696", "薯片", "");       // never stocked: none in stock
    AddGoods("食品", "697", "糖果", "0");      // a damaged minimum sets none
    AddGoods("饮料", "698", "橙汁", "-1");     // below 0 and below its minimum
    AddGoods("食品", "700", "酸奶", "0");      // at a minimum of 0
    for (const auto& [barcode, name, minimum] : {std::tuple{"690", "可乐", "5"},
                                                 {"691", "雪碧", "5"},
                                                 {"692", "芬达", "5"},
                                                 {"695", "牛奶", "2"},
                                                 {"695", "牛奶大盒", "4"},
                                                 {"696", "薯片", "1"},
                                                 {"697", "糖果", "abc"},
                                                 {"698", "橙汁", "0"},
                                                 {"699", "没有库存的商品", "9"},
                                                 {"700", "酸奶", "0"}}) {
        AddMinimum(barcode, name, minimum);
    }
    AddMinimum("692", "芬达", "8");  // a second record of the goods: the first counts

    EXPECT_EQ(LowNames(), QStringList({"可乐/5/5", "雪碧/4/5", "饼干/-2/-", "牛奶大盒/3/4",
                                       "薯片/0/1", "橙汁/-1/0", "酸奶/0/0"}));
    EXPECT_EQ(LowNames("食品"), QStringList({"饼干/-2/-", "薯片/0/1", "酸奶/0/0"}));
    EXPECT_EQ(LowNames("日用品"), QStringList());
}

TEST_F(StockMinimumsTest, AFailedReadIsNoEmptyList) {
    ASSERT_TRUE(store_.Connection().Execute("DROP TABLE 库存下限"));
    EXPECT_FALSE(FindLowStock(store_));
    EXPECT_FALSE(StockMinimumOf(store_, "690", "可乐"));
    EXPECT_FALSE(SetStockMinimum(store_, {"690", "可乐", "", ""}, 1));
}

// Goods sold by weight are low by their kilograms to the gram; goods counted in pieces keep
// whole minimums and whole quantities.
TEST_F(StockMinimumsTest, WeighedGoodsAreLowByTheirKilograms) {
    const auto addWeighed = [this](const char* code, const char* name, const char* quantity) {
        AddStock({{"商品类别", "生鲜"},
                  {"代码", code},
                  {"条码", code},
                  {"商品名称", name},
                  {"数量", quantity}});
    };
    addWeighed("12", "香蕉", "2.345");    // below 2.5
    addWeighed("13", "猪肉", "0.524");    // above 0, no longer taken for 0 pieces
    addWeighed("14", "牛肉", "3.000");    // at its minimum
    AddGoods("生鲜", "15", "散糖", "2");  // pieces: a minimum with decimals sets none
    for (const auto& [barcode, name, minimum] : {std::tuple{"12", "香蕉", "2.5"},
                                                 {"13", "猪肉", "0"},
                                                 {"14", "牛肉", "3.0"},
                                                 {"15", "散糖", "2.5"}}) {
        AddMinimum(barcode, name, minimum);
    }
    EXPECT_EQ(LowNames(), QStringList({"香蕉/2.345/2.5", "牛肉/3/3"}));

    const struct {
        const char* typed;
        const char* minimum;  // "-" when none, nothing when refused
    } entries[] = {{"2.5", "2.5"},      {" 0.250 ", "0.25"}, {"３", "3"},        {"", "-"},
                   {"2.5555", nullptr}, {"-1", nullptr},     {"100000", nullptr}};
    for (const auto& e : entries) {
        const Result<std::optional<Decimal>> read =
            ReadWeightMinimumEntry(QString::fromUtf8(e.typed));
        ASSERT_EQ(read.Ok(), e.minimum != nullptr) << e.typed;
        if (read) {
            EXPECT_EQ(*read ? (*read)->ToText().value_or("?") : QString("-"),
                      QString::fromUtf8(e.minimum))
                << e.typed;
        } else {
            EXPECT_EQ(read.Reason(), "库存下限只能是0到99999的数，最多3位小数。");
        }
    }
    ASSERT_TRUE(SetWeightMinimum(store_, {"13", "猪肉", "", ""}, Decimal::FromText("0.6")));
    EXPECT_EQ(Minimums().at(1), "13/猪肉///0.600");
    EXPECT_EQ(WeightMinimumOf(store_, "13", "猪肉").Value(), Decimal::FromText("0.6"));
    EXPECT_EQ(LowNames(), QStringList({"香蕉/2.345/2.5", "猪肉/0.524/0.6", "牛肉/3/3"}));
}

}  // namespace
}  // namespace varnhold
