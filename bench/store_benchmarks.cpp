// Store speed on a shop with a very large stock table. The 1,000,000-record store is built once
// into a cache directory (VARNHOLD_BENCH_DIR, default /tmp/varnhold_bench_store) and reused.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <random>

#include "BenchStores.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

constexpr int kStockRecords = 1'000'000;

// Sixteen stock fields of a plausible goods item.
QStringList StockValues(int i) {
    return {QStringLiteral("食品"),
            QStringLiteral("品牌%1").arg(i % 100),
            BenchBarcode(i),
            QString::number(i),
            QStringLiteral("商品%1").arg(i),
            QStringLiteral("个"),
            QStringLiteral("500g"),
            QString(),
            QString(),
            QStringLiteral("3.5"),
            QStringLiteral("5"),
            QStringLiteral("4.5"),
            QStringLiteral("100"),
            QStringLiteral("350"),
            QStringLiteral("3.5"),
            QString()};
}

QString CacheDirectory() {
    return BenchCacheDirectory("VARNHOLD_BENCH_DIR", QStringLiteral("/tmp/varnhold_bench_store"));
}

// The cached store, prepared and ready; built when missing or incomplete.
StoreDatabase& Store() {
    static const std::unique_ptr<StoreDatabase> store = OpenCachedStore(
        CacheDirectory(),
        [](StoreDatabase& s) { return StockTable(s).Count().ValueOr(0) == kStockRecords; },
        [](StoreDatabase& s) {
            return AppendGeneratedRecords(s, QStringLiteral("库存表"), kStockRecords, StockValues);
        });
    return *store;
}

// A pass over every record through the typed table, as the stock view and the reports read long
// tables: one statement stepped through the table, only the three fields asked for read.
void BM_TypedScanReadingThreeFields(benchmark::State& state) {
    StockTable stock(Store());
    for (auto _ : state) {
        long long bytes = 0;
        long long rows = 0;
        const bool ok = stock
                            .ForEach(
                                [&](const StockRecord& row) {
                                    bytes +=
                                        row.barcode.size() + row.name.size() + row.price.size();
                                    ++rows;
                                    return true;
                                },
                                {&StockRecord::barcode, &StockRecord::name, &StockRecord::price})
                            .Ok();
        benchmark::DoNotOptimize(bytes);
        if (!ok || rows != kStockRecords) state.SkipWithError("wrong record count");
    }
}
BENCHMARK(BM_TypedScanReadingThreeFields)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference for the scans above: the engine alone, one prepared statement stepped through
// the table, the three texts taken as the engine holds them.
void BM_BareSqliteScanReadingThreeFields(benchmark::State& state) {
    sqlite3* db = Store().Connection().Handle();
    sqlite3_stmt* scan = nullptr;
    sqlite3_prepare_v2(db, "SELECT 条码, 商品名称, 售价 FROM 库存表 ORDER BY rowid", -1, &scan,
                       nullptr);
    for (auto _ : state) {
        long long bytes = 0;
        long long rows = 0;
        while (sqlite3_step(scan) == SQLITE_ROW) {
            for (int c = 0; c < 3; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(scan, c));
                bytes += sqlite3_column_bytes(scan, c);
            }
            ++rows;
        }
        sqlite3_reset(scan);
        benchmark::DoNotOptimize(bytes);
        if (rows != kStockRecords) state.SkipWithError("wrong record count");
    }
    sqlite3_finalize(scan);
}
BENCHMARK(BM_BareSqliteScanReadingThreeFields)->Unit(benchmark::kMillisecond)->Iterations(3);

// Whole typed rows of the whole stock in table order, as the lists of the stock and the
// catalogue are filled.
void BM_TypedScanOfWholeRows(benchmark::State& state) {
    StockTable stock(Store());
    for (auto _ : state) {
        long long rows = 0;
        stock.ForEach([&rows](const StockRecord& row) {
            rows += row.barcode.isEmpty() ? 0 : 1;
            return true;
        });
        if (rows != kStockRecords) state.SkipWithError("wrong record count");
    }
}
BENCHMARK(BM_TypedScanOfWholeRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// The lookup of the counter: the typed stock table, every field of the goods.
void BM_FindOneBarcodeTyped(benchmark::State& state) {
    StockTable stock(Store());
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, kStockRecords - 1);
    for (auto _ : state) {
        const Result<std::vector<StockRecord>> found =
            stock.FindEvery({{&StockRecord::barcode, BenchBarcode(pick(random))}});
        if (!found || found->size() != 1) state.SkipWithError("barcode not found");
    }
}
BENCHMARK(BM_FindOneBarcodeTyped)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The reference for the lookups above: one statement prepared once, the barcode bound as UTF-8,
// every field of each match taken as text, as the engine holds it.
void BM_FindOneBarcodeBareSqlite(benchmark::State& state) {
    sqlite3* db = Store().Connection().Handle();
    sqlite3_stmt* find = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT rowid, 商品类别, 品牌商标, 条码, 代码, 商品名称, 单位, 规格型号, "
                       "主要参数, 参数, 进价, 售价, 批发价, 数量, 小计, 综合进价, 自拆分 "
                       "FROM 库存表 WHERE 条码 = ? ORDER BY rowid",
                       -1, &find, nullptr);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, kStockRecords - 1);
    for (auto _ : state) {
        const QByteArray barcode = BenchBarcode(pick(random)).toUtf8();
        sqlite3_bind_text(find, 1, barcode.constData(), static_cast<int>(barcode.size()),
                          SQLITE_TRANSIENT);
        int found = 0;
        long long bytes = 0;
        while (sqlite3_step(find) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int64(find, 0));
            for (int c = 1; c <= 16; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(find, c));
                bytes += sqlite3_column_bytes(find, c);
            }
            ++found;
        }
        sqlite3_reset(find);
        benchmark::DoNotOptimize(bytes);
        if (found != 1) state.SkipWithError("barcode not found");
    }
    sqlite3_finalize(find);
}
BENCHMARK(BM_FindOneBarcodeBareSqlite)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PrepareExistingStore(benchmark::State& state) {
    Store();
    for (auto _ : state) {
        StoreDatabase store;
        if (!store.Prepare(CacheDirectory())) state.SkipWithError("prepare failed");
    }
}
BENCHMARK(BM_PrepareExistingStore)->Unit(benchmark::kMillisecond);

// As a purchase saving would: every field of each record, inside one transaction.
void BM_Append1000RecordsInOneTransaction(benchmark::State& state) {
    StoreDatabase& store = Store();
    StockTable stock(store);
    for (auto _ : state) {
        const bool ok = store.RunInTransaction([&] {
            bool stored = true;
            for (int i = 0; stored && i < 1000; ++i) {
                stored = bool(stock.Append(StockTable::RowOf(StockValues(kStockRecords + i))));
            }
            return stored;
        });
        state.PauseTiming();
        if (!ok) state.SkipWithError("append failed");
        store.Connection().Execute(
            QStringLiteral("DELETE FROM 库存表 WHERE rowid > %1").arg(kStockRecords));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Append1000RecordsInOneTransaction)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnhold
