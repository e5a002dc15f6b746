#include <gtest/gtest.h>

#include <functional>

#include "store/Tables.h"
#include "support/StoreFiles.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"

namespace varnhold {
namespace {

// A damaged page is an error with its reason, never an empty answer; the rest of the store
// answers as before.
TEST(DamagedStore, EveryReadOfADamagedTableFailsWithItsReason) {
    const test::FixedClock clock(2021, 3, 1, 9, 30);
    const test::RunDirectory dir;
    {
        StoreDatabase store;
        ASSERT_TRUE(store.Prepare(dir.Path()));
        ASSERT_TRUE(store.RunInTransaction([&] {
            bool ok = test::AppendRecord(store, "商品基本信息", {"商品条码"}, {"690"});
            for (int i = 0; i < 300; ++i) {
                ok = ok && test::AppendRecord(store, "库存表", {"条码", "商品名称", "商品类别"},
                                             {QString::number(690 + i), "红茶", "饮料"});
            }
            return ok;
        }));
    }
    ASSERT_TRUE(test::DamageTable(dir.File("data1.db"), "库存表"));

    StoreDatabase store;
    ASSERT_TRUE(store.Prepare(dir.Path())) << "start-up reads only the table layouts";
    const std::pair<const char*, std::function<void()>> reads[] = {
        {"lookup by barcode",
         [&] { EXPECT_TRUE(StockTable(store).FindEvery({{&StockRecord::barcode, "690"}}).empty()); }},
        {"lookup by name",
         [&] { EXPECT_FALSE(StockTable(store).FindFirst({{&StockRecord::name, "红茶"}})); }},
        {"a pass over every record",
         [&] { EXPECT_FALSE(StockTable(store).ForEach([](const StockRecord&) { return true; })); }},
        {"a write",
         [&] {
             EXPECT_FALSE(store.RunInTransaction(
                 [&] { return bool(StockTable(store).Set(1, {{&StockRecord::quantity, "9"}})); }));
         }},
    };
    for (const auto& [name, read] : reads) {
        store.Connection().ClearLastError();
        read();
        EXPECT_EQ(store.Connection().LastError(), "数据库文件已损坏。") << name;
    }

    store.Connection().ClearLastError();
    EXPECT_TRUE(CatalogueTable(store).FindFirst({{&CatalogueRecord::barcode, "690"}}));
    EXPECT_EQ(SalesDocumentTable(store, 2021).Count(), 0);
    EXPECT_EQ(store.Connection().LastError(), "");
}

}  // namespace
}  // namespace varnhold
