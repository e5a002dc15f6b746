/*
 * Tests the pack-splitting rules: the checks on the split dialog's input, the writing of split
 * fields into catalogue records, and the filters over catalogue list rows. Row builds a 17-cell
 * list row holding only the category, barcode, name, specification and split barcode, and Names
 * reads back the name cell so that a filter's result can be compared in order. The store tests run
 * on the shared fixture, whose Records reads the table back after each write.
 */
#include <gtest/gtest.h>

#include "catalogue/GoodsSplit.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

// A list row of the catalogue: category, barcode, name, specification and the split barcode.
ListRow Row(const QString& category, const QString& barcode, const QString& name,
            const QString& spec = {}, const QString& splitBarcode = {}) {
    // Cells not named here stay empty; the returned row carries 0 as its second member.
    QStringList cells(17);
    cells[0] = category;
    cells[2] = barcode;
    cells[3] = name;
    cells[5] = spec;
    cells[15] = splitBarcode;
    return {cells, 0};
}

QStringList Names(const std::vector<ListRow>& rows) {
    QStringList names;
    // value() gives an empty name for a row shorter than four cells instead of reading past its
    // end.
    for (const ListRow& row : rows) names << row.cells.value(3);
    return names;
}

// A missing parent is reported first, whatever the child or count. A missing child comes next,
// except under SelfBarcode, which needs none. Last comes the count, whose whole part must exceed
// 1: "2.5" passes as 2, while "1", "0", "-5", "abc" and "" fail.
TEST(GoodsSplitChecksTest, ParentThenChildThenAtLeastTwoPieces) {
    const SplitGoods goods{"饮料", "", "690", "红茶", "箱", "24*500ml"};
    const QString noParent = "没有可供修改的数据。";
    const QString noChild = "没有选中子项。";
    const QString tooFew = "拆出数量必需大于1。";
    struct Case {
        SplitRule rule;
        bool parent;
        bool child;
        const char* count;
        QString error;
    };
    const Case cases[] = {
        {SplitRule::NewBarcode, false, true, "10", noParent},
        {SplitRule::NewBarcode, false, false, "abc", noParent},
        {SplitRule::NewBarcode, true, false, "10", noChild},
        {SplitRule::SelfBarcode, true, false, "12", ""},
        {SplitRule::NewBarcode, true, true, "1", tooFew},
        {SplitRule::NewBarcode, true, true, "0", tooFew},
        {SplitRule::NewBarcode, true, true, "abc", tooFew},
        {SplitRule::NewBarcode, true, true, "", tooFew},
        {SplitRule::SelfBarcode, true, false, "-5", tooFew},
        {SplitRule::NewBarcode, true, true, "2.5", ""},  // its whole part is 2
        {SplitRule::NewBarcode, true, true, "10", ""},
    };
    for (const Case& c : cases) {
        // A missing parent or child is passed as std::nullopt and a present one as the same sample
        // goods.
        const Status checked = CheckSplit(c.rule, c.parent ? std::optional(goods) : std::nullopt,
                                          c.child ? std::optional(goods) : std::nullopt, c.count);
        EXPECT_EQ(checked.Ok(), c.error.isEmpty()) << c.count;
        EXPECT_EQ(checked.Reason(), c.error) << c.count;
    }
}

class GoodsSplitTest : public test::StoreTest {};

// The split is written to every record whose barcode and name both match the parent. Records 0 and
// 2 (690 红茶箱) take it, while 691 and 690 绿茶箱 are left alone.
TEST_F(GoodsSplitTest, EveryRecordOfTheParentsBarcodeAndNameGetsTheSplit) {
    AddCatalogue({{"商品条码", "690"}, {"商品名称", "红茶箱"}});
    AddCatalogue({{"商品条码", "691"}, {"商品名称", "红茶"}});
    AddCatalogue({{"商品条码", "690"}, {"商品名称", "红茶箱"}});
    AddCatalogue({{"商品条码", "690"}, {"商品名称", "绿茶箱"}});
    const SplitGoods child{"", "", "691", "红茶", "", ""};

    // NewBarcode takes the child's barcode and name, and it stores the count text unchanged.
    const SplitFields newBarcode = SplitFieldsOf(SplitRule::NewBarcode, "2.5", child);
    ASSERT_TRUE(WriteSplitToCatalogue(store_, "690", "红茶箱", newBarcode));
    auto records = Records("商品基本信息");
    for (int r : {0, 2}) {
        EXPECT_EQ(records[r]["拆分数量"], "2.5") << "stored as typed";
        EXPECT_EQ(records[r]["条码"], "691");
        EXPECT_EQ(records[r]["拆分名称"], "红茶");
    }
    EXPECT_EQ(records[1]["条码"], "");
    EXPECT_EQ(records[3]["条码"], "") << "same barcode, other name";

    // SelfBarcode writes the 自条码 and 自名称 markers in place of a child's barcode and name.
    const SplitFields self = SplitFieldsOf(SplitRule::SelfBarcode, "12", child);
    ASSERT_TRUE(WriteSplitToCatalogue(store_, "690", "绿茶箱", self));
    records = Records("商品基本信息");
    EXPECT_EQ(records[3]["拆分数量"], "12");
    EXPECT_EQ(records[3]["条码"], "自条码");
    EXPECT_EQ(records[3]["拆分名称"], "自名称");

    // Cancelling empties the split of every record of the goods.
    ASSERT_TRUE(WriteSplitToCatalogue(store_, "690", "红茶箱", {}));
    records = Records("商品基本信息");
    EXPECT_EQ(records[0]["拆分数量"] + records[0]["条码"] + records[2]["拆分名称"], "");
    // The clear reached only 红茶箱, so 绿茶箱 keeps its self-barcode split.
    EXPECT_EQ(records[3]["条码"], "自条码");
}

TEST(GoodsSplitFiltersTest, FiltersKeepTheirRowsInOrder) {
    const std::vector<ListRow> rows = {
        Row("饼干", "100", "苏打饼干"),                        // unrelated, first row
        Row("饮料", "690", "红茶箱", "24*500ml", "691"),       // parent of 红茶
        Row("", "692", "无类别"),                              //
        Row("饮料", "691", "红茶", "500ml"),                   // child of 红茶箱
        Row("冷饮料", "693", "冰茶箱", "12*330ml", "自条码"),  // self-barcode pack
        Row("饮料", "", "无条码", "", ""),                     // no barcode: never a child
    };
    // The match is on a part of the category, so 冷饮料 is kept.
    EXPECT_EQ(Names(KeepCategoryContaining(rows, "饮料")),
              QStringList({"红茶箱", "红茶", "冰茶箱", "无条码"}));
    // An empty filter text keeps every row except the one with an empty category.
    EXPECT_EQ(Names(KeepCategoryContaining(rows, "")),
              QStringList({"苏打饼干", "红茶箱", "红茶", "冰茶箱", "无条码"}));
    // Pack goods are the rows with a split barcode, whether a child's or the self-barcode marker.
    EXPECT_EQ(Names(KeepPackGoods(rows)), QStringList({"红茶箱", "冰茶箱"}));
    // A parent is dropped together with the child its split barcode names. The self-barcode pack
    // and the row without a barcode stay.
    EXPECT_EQ(Names(DropSplitPairs(rows)), QStringList({"苏打饼干", "无类别", "冰茶箱", "无条码"}));
    // Filters narrow one after another.
    EXPECT_EQ(Names(DropSplitPairs(KeepPackGoods(rows))), QStringList({"红茶箱", "冰茶箱"}));
}

}  // namespace
}  // namespace varnhold
