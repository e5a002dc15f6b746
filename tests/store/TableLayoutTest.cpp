/*
 * Checks that the store works with tables whose columns differ from its own layout. A reordered
 * stock table with an extra leading column is read and updated by field name, and a table that
 * lacks a field makes Prepare fail with a reason naming that field, leaving the file as it was.
 * Each test makes a fresh store in a run directory, reshapes the file over a separate connection,
 * then prepares a second StoreDatabase on it.
 */
#include <gtest/gtest.h>

#include "store/Tables.h"
#include "support/StoreFiles.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"

namespace varnhold {
namespace {

// 库存表 as another program may have made it: an extra leading column and the fields in
// reverse order.
constexpr const char* kReorderedStock =
    "DROP TABLE 库存表;"
    "CREATE TABLE 库存表 (序号 INTEGER, 自拆分 text, 综合进价 text, 小计 text, 数量 text, "
    "批发价 text, 售价 text, 进价 text, 参数 text, 主要参数 text, 规格型号 text, 单位 text, "
    "商品名称 text, 代码 text, 条码 text, 品牌商标 text, 商品类别 text)";

// Fields are read and written in the order of our layout, chosen by name; extra columns follow
// and are kept.
TEST(TableLayout, OtherColumnOrdersAndExtraColumnsReadInOurOrder) {
    // The fixed clock makes 2021 the current year, which the yearly table names in these tests
    // depend on.
    const test::FixedClock clock(2021, 3, 1, 9, 30);
    const test::RunDirectory dir;
    const QString file = dir.File("data1.db");
    // The first Prepare writes the file in our own layout, and its temporary StoreDatabase ends
    // before the file is reshaped underneath.
    ASSERT_TRUE(StoreDatabase().Prepare(dir.Path()));
    ASSERT_TRUE(test::ExecuteOnFile(file, kReorderedStock));
    StoreDatabase store;
    const Status prepared = store.Prepare(dir.Path());
    ASSERT_TRUE(prepared) << prepared.Reason().toStdString();
    // Written by field name, so the extra 序号 column, which StockRecord has no member for, gets 7
    // as well.
    ASSERT_TRUE(test::AppendRecord(store, "库存表", {"序号", "条码", "商品名称", "售价", "数量"},
                                   {"7", "690", "红茶", "3.3", "10"}));
    // Sixteen values in the order of our layout rather than the file's, with 序号 not among them.
    const QStringList expected{"", "", "690", "", "红茶", "", "", "",
                               "", "", "3.3", "", "10",   "", "", ""};

    StockTable stock(store);
    std::optional<StockRecord> row = stock.FindFirst({{&StockRecord::barcode, "690"}}).Value();
    ASSERT_TRUE(row);
    EXPECT_EQ(StockTable::ValuesOf(*row), expected);
    row->quantity = "9";
    // Update writes back only our fields, so the check below also shows 序号 still holds 7 in the
    // single row.
    EXPECT_TRUE(stock.Update(*row));
    EXPECT_EQ(test::QueryFile(file, "SELECT 序号, 条码, 数量 FROM 库存表"),
              (std::vector<QStringList>{{"7", "690", "9"}}));
}

// A table without a field of our layout is refused at start-up before anything is written.
struct MissingField {
    // Printed by PrintTo as the case's label in test output.
    const char* name;
    const char* sql;  // run on a prepared store
    // The exact reason Prepare is expected to give.
    const char* error;
};

// Every case drops 参数表, so the end of the test can tell whether Prepare made it again before
// refusing.
const MissingField kMissingFields[] = {
    {"库存表 without 代码",
     "DROP TABLE 库存表; DROP TABLE 参数表;"
     "CREATE TABLE 库存表 (商品类别, 品牌商标, 条码, 商品名称, 单位, 规格型号, 主要参数, 参数, "
     "进价, 售价, 批发价, 数量, 小计, 综合进价, 自拆分)",
     "数据表“库存表”缺少字段“代码”。"},
    {"an earlier year's sales lines without 单价",
     "DROP TABLE 参数表;"
     "CREATE TABLE \"2020出库详单\" (单号, 商品类别, 品牌商标, 条码, 商品名称, 单位, 规格型号, "
     "主要参数, 参数, 数量, 单项合计, 自拆分, 进价, 备注)",
     "数据表“2020出库详单”缺少字段“单价”。"},
    {"this year's returns without 原销售单号",
     "DROP TABLE 参数表; DROP TABLE \"2021退货单\";"
     "CREATE TABLE \"2021退货单\" (退货单号, 品类数, 总金额, 录入时间, 操作员, 支付方式)",
     "数据表“2021退货单”缺少字段“原销售单号”。"},
    {"the closes without their figures",
     "DROP TABLE 参数表; DROP TABLE 交班记录;"
     "CREATE TABLE 交班记录 (交班号, 开始时间, 结束时间)",
     "数据表“交班记录”缺少字段“销售笔数”。"},
};

// Found by gtest through argument-dependent lookup, so a failing case shows its label instead of
// raw bytes.
void PrintTo(const MissingField& c, std::ostream* os) { *os << c.name; }

class MissingFieldTest : public ::testing::TestWithParam<MissingField> {};

TEST_P(MissingFieldTest, RefusesTheStoreAndSaysWhichField) {
    const test::FixedClock clock(2021, 3, 1, 9, 30);
    const test::RunDirectory dir;
    const QString file = dir.File("data1.db");
    ASSERT_TRUE(StoreDatabase().Prepare(dir.Path()));
    ASSERT_TRUE(test::ExecuteOnFile(file, GetParam().sql));
    const QString tablesSql = "SELECT name FROM sqlite_master ORDER BY name";
    // The table list before Prepare, compared afterwards to show that nothing was created or
    // dropped.
    const QStringList tables = test::QueryColumn(file, tablesSql);

    StoreDatabase store;
    EXPECT_EQ(store.Prepare(dir.Path()).Reason(), QString::fromUtf8(GetParam().error));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(test::QueryColumn(file, tablesSql), tables) << "参数表 is not made again";
}

// Test names become case0, case1 and so on, because the labels hold spaces and non-ASCII letters,
// which gtest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(Stores, MissingFieldTest, ::testing::ValuesIn(kMissingFields),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace varnhold
