#include <gtest/gtest.h>

#include <functional>

#include "store/StoreDatabase.h"
#include "support/StoreFiles.h"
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
            bool ok = store.AppendRecord("商品基本信息", {"商品条码"}, {"690"});
            for (int i = 0; i < 300; ++i) {
                ok = ok && store.AppendRecord("库存表", {"条码", "商品名称", "商品类别"},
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
         [&] { EXPECT_TRUE(store.FindRecords("库存表", {"条码"}, {"690"}, true).empty()); }},
        {"lookup by name",
         [&] { EXPECT_TRUE(store.FindRecords("库存表", {"商品名称"}, {"红茶"}, false).empty()); }},
        {"record set", [&] { EXPECT_FALSE(store.Records().Open("库存表")); }},
        {"a write",
         [&] {
             EXPECT_FALSE(store.RunInTransaction(
                 [&] { return store.UpdateRecord("库存表", 1, {"数量"}, {"9"}); }));
         }},
    };
    for (const auto& [name, read] : reads) {
        store.ClearLastError();
        read();
        EXPECT_EQ(store.LastError(), "数据库文件已损坏。") << name;
    }

    store.ClearLastError();
    EXPECT_EQ(store.FindRecords("商品基本信息", {"商品条码"}, {"690"}, false).size(), 1u);
    EXPECT_EQ(store.CountRecords("2021出库单"), 0);
    EXPECT_EQ(store.LastError(), "");
}

}  // namespace
}  // namespace varnhold
