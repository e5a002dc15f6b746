/*
 * Fills a store with one catalogue record and 300 stock records, damages the stock table in the
 * file, then reopens the store. Every kind of stock lookup, a full pass and a write must fail with
 * the damaged-file reason. The catalogue and sales tables must still answer normally. The first
 * store lives in its own scope, so it is gone before the file is damaged.
 */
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
                // The appends are chained with &&, so after one failure the rest are skipped and
                // the transaction reports false.
                ok = ok && test::AppendRecord(store, "库存表", {"条码", "商品名称", "商品类别"},
                                              {QString::number(690 + i), "红茶", "饮料"});
            }
            return ok;
        }));
    }
    ASSERT_TRUE(test::DamageTable(dir.File("data1.db"), "库存表"));

    StoreDatabase store;
    ASSERT_TRUE(store.Prepare(dir.Path())) << "start-up reads only the table layouts";
    StockTable stock(store);
    const std::pair<const char*, std::function<QString()>> reads[] = {
        {"lookup by barcode",
         [&] {
             return stock.FindEvery({{&StockRecord::barcode, "690"}}).Reason();
         }},
        {"lookup by name",
         [&] {
             return stock.FindFirst({{&StockRecord::name, "红茶"}}).Reason();
         }},
        {"lookup by part of the name",
         [&] { return stock.FindContaining(&StockRecord::name, "红").Reason(); }},
        {"a pass over every record",
         [&] { return stock.ForEach([](const StockRecord&) { return true; }).Reason(); }},
        {"a write",
         [&] {
             // The status is kept outside the transaction so that its reason can be compared after
             // the rollback.
             Status set;
             EXPECT_FALSE(store.RunInTransaction([&] {
                 set = stock.Set(1, {{&StockRecord::quantity, "9"}});
                 return set.Ok();
             }));
             return set.Reason();
         }},
    };
    // Each read carries its name, so a failing expectation shows which one answered differently.
    for (const auto& [name, read] : reads) EXPECT_EQ(read(), "数据库文件已损坏。") << name;

    // The catalogue record written before the damage must still be found, and the 2021 sales table
    // must count 0 rather than fail.
    const Result<std::optional<CatalogueRecord>> goods =
        CatalogueTable(store).FindFirst({{&CatalogueRecord::barcode, "690"}});
    ASSERT_TRUE(goods) << goods.Reason().toStdString();
    EXPECT_TRUE(goods->has_value());
    EXPECT_EQ(SalesDocumentTable(store, 2021).Count().Value(), 0);
}

}  // namespace
}  // namespace varnhold
