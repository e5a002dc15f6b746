#include <gtest/gtest.h>

#include "store/ScaleGoods.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

class ScaleGoodsTest : public test::StoreTest {
protected:
    void SetUp() override {
        test::StoreTest::SetUp();
        AddStock({{"条码", "2001"}, {"商品名称", "香蕉"}, {"代码", "123"}, {"数量", "8.250"}});
        AddStock({{"条码", "2002"}, {"商品名称", "猪肉"}, {"数量", "12"}});
        AddStock({{"条码", "2003"}, {"商品名称", "苹果"}, {"数量", "-3"}});
        AddStock({{"条码", "2004"}, {"商品名称", "散糖"}, {"数量", "旧数据"}});
    }
    // 代码 and 数量 of the record with this barcode.
    QString CodeAndQuantity(const QString& barcode) {
        for (const test::Fields& r : Records("库存表")) {
            if (r["条码"] == barcode) return r["代码"] + '/' + r["数量"];
        }
        return "missing";
    }
};

TEST_F(ScaleGoodsTest, GivesCodesOfDigitsOnceAndKeepsTheStockAsWeights) {
    const struct {
        const char* barcode;
        const char* name;
        const char* typed;
        const char* reason;  // empty when the code is taken
        const char* after;   // 代码/数量 of the record after it
    } cases[] = {
        {"2002", "猪肉", "0123", "秤码0123已用于：香蕉", "/12"},  // leading zeros: the same code
        {"2002", "猪肉", "12a", "秤码只能是1到10位数字。", "/12"},
        {"2002", "猪肉", "12345678901", "秤码只能是1到10位数字。", "/12"},
        {"2002", "猪肉", "-5", "秤码只能是1到10位数字。", "/12"},
        {"2002", "猪肉", " ４５ ", "", "45/12.000"},              // a whole stock becomes kg
        {"2003", "猪肉", "46", "库存中没有商品“猪肉”。", "/-3"},  // barcode and name together
        {"2003", "苹果", "0000000046", "", "0000000046/-3.000"},
        {"2004", "散糖", "47", "", "47/旧数据"},   // no number: left as it is
        {"2001", "香蕉", "123", "", "123/8.250"},  // its own code again
        {"2001", "香蕉", "045", "秤码045已用于：猪肉", "123/8.250"},
        {"2001", "香蕉", "", "", "/8.250"},         // cleared: the weight stays
        {"2002", "猪肉", "123", "", "123/12.000"},  // free again once cleared
    };
    for (const auto& c : cases) {
        const Status set = SetScaleCode(store_, QString::fromUtf8(c.barcode),
                                        QString::fromUtf8(c.name), QString::fromUtf8(c.typed));
        EXPECT_EQ(set.Ok() ? QString() : set.Reason(), QString::fromUtf8(c.reason)) << c.typed;
        EXPECT_EQ(CodeAndQuantity(QString::fromUtf8(c.barcode)), QString::fromUtf8(c.after))
            << c.typed;
    }
}

TEST_F(ScaleGoodsTest, FindsGoodsByTheCodeAsANumber) {
    const struct {
        const char* code;
        const char* name;  // empty when none is found
    } cases[] = {{"123", "香蕉"}, {"00123", "香蕉"}, {"1230", ""}, {"23", ""}, {"", ""}};
    for (const auto& c : cases) {
        const Result<std::optional<StockRecord>> found =
            FindScaleGoods(store_, QString::fromUtf8(c.code));
        ASSERT_TRUE(found) << c.code;
        EXPECT_EQ(*found ? (*found)->name : QString(), QString::fromUtf8(c.name)) << c.code;
    }
}

}  // namespace
}  // namespace varnhold
