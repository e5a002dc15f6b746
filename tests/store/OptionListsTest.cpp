/*
 * Checks RememberOption and OptionValues against the raw 参数表 records, where each record carries
 * one cell per option list, and checks how stored adjustment reason numbers map to their texts.
 */
#include <gtest/gtest.h>

#include "store/OptionLists.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

class OptionListsTest : public test::StoreTest {
protected:
    // Reads one field of every 参数表 record in the order Records gives them, so a cell that was
    // never written shows as an empty string.
    QStringList Column(const QString& field) {
        QStringList cells;
        for (const test::Fields& record : Records(QStringLiteral("参数表"))) cells << record[field];
        return cells;
    }
};

TEST_F(OptionListsTest, AValueFillsTheFirstEmptyCellOfItsListOrANewRecordAndIsKeptOnce) {
    Add(QStringLiteral("参数表"), {{QStringLiteral("商品类别"), QStringLiteral("饮料")},
                                   {QStringLiteral("单位"), QStringLiteral("瓶")}});
    Add(QStringLiteral("参数表"), {{QStringLiteral("商品类别"), QStringLiteral("零食")}});

    // Traced: "袋" fills the empty 单位 cell of the 零食 record, "瓶" is already in the list and changes
    // nothing, and "盒" finds no empty cell, so it adds a third record whose 商品类别 stays empty.
    ASSERT_TRUE(RememberOption(store_, &OptionRecord::unit, QStringLiteral("袋")));
    ASSERT_TRUE(RememberOption(store_, &OptionRecord::unit, QStringLiteral("瓶")));
    ASSERT_TRUE(RememberOption(store_, &OptionRecord::unit, QStringLiteral("盒")));
    ASSERT_TRUE(RememberOption(store_, &OptionRecord::category, QStringLiteral("饮料")));

    EXPECT_EQ(Column(QStringLiteral("单位")),
              (QStringList{QStringLiteral("瓶"), QStringLiteral("袋"), QStringLiteral("盒")}));
    EXPECT_EQ(Column(QStringLiteral("商品类别")),
              (QStringList{QStringLiteral("饮料"), QStringLiteral("零食"), QString()}));
    // The empty category cell of the third record is not returned as an option value.
    EXPECT_EQ(OptionValues(store_, &OptionRecord::category),
              (QStringList{QStringLiteral("饮料"), QStringLiteral("零食")}));
    EXPECT_EQ(OptionValues(store_, &OptionRecord::unit),
              (QStringList{QStringLiteral("瓶"), QStringLiteral("袋"), QStringLiteral("盒")}));
}

TEST_F(OptionListsTest, ValuesAreComparedByteForByte) {
    ASSERT_TRUE(RememberOption(store_, &OptionRecord::category, QStringLiteral("饮料")));
    ASSERT_TRUE(RememberOption(store_, &OptionRecord::category, QStringLiteral("饮料 ")));
    ASSERT_TRUE(RememberOption(store_, &OptionRecord::category, QStringLiteral("Snack")));
    // A trailing blank or a change of letter case makes a new value, so all four are kept.
    ASSERT_TRUE(RememberOption(store_, &OptionRecord::category, QStringLiteral("snack")));
    EXPECT_EQ(OptionValues(store_, &OptionRecord::category).size(), 4);
}

TEST(AdjustmentReasons, StoredNumbersNameTheirReason) {
    EXPECT_EQ(AdjustmentReasonText(QStringLiteral("0")), QStringLiteral("修正录入时的错误"));
    EXPECT_EQ(AdjustmentReasonText(QStringLiteral("1")), QStringLiteral("程序问题"));
    EXPECT_EQ(AdjustmentReasonText(QStringLiteral("2")), QStringLiteral("根据市场调整价格"));
    // Only 0, 1 and 2 name a reason; any other number gives the empty text.
    EXPECT_EQ(AdjustmentReasonText(QStringLiteral("3")), QString());
    EXPECT_EQ(AdjustmentReasonText(QStringLiteral("-1")), QString());
}

}  // namespace
}  // namespace varnhold
