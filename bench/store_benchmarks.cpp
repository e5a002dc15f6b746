// Store speed on a shop with a very large stock table. The 1,000,000-record store is built once
// into a cache directory (VARNHOLD_BENCH_DIR, default /tmp/varnhold_bench_store) and reused.
#include <benchmark/benchmark.h>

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
        [](StoreDatabase& s) { return s.CountRecords("库存表") == kStockRecords; },
        [](StoreDatabase& s) {
            return AppendGeneratedRecords(s, QStringLiteral("库存表"), kStockRecords, StockValues);
        });
    return *store;
}

void BM_FullScanReadingThreeFields(benchmark::State& state) {
    RecordSet& r = Store().Records();
    for (auto _ : state) {
        long long bytes = 0;
        r.Open("库存表");
        r.MoveFirst();
        const int n = r.RecordCount();
        for (int i = 0; i < n; ++i) {
            bytes += r.Read("条码").size() + r.Read("商品名称").size() + r.Read("售价").size();
            r.MoveNext();
        }
        r.Close();
        benchmark::DoNotOptimize(bytes);
        if (n != kStockRecords) state.SkipWithError("wrong record count");
    }
}
BENCHMARK(BM_FullScanReadingThreeFields)->Unit(benchmark::kMillisecond)->Iterations(3);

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

void BM_FindOneBarcode(benchmark::State& state) {
    StoreDatabase& store = Store();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, kStockRecords - 1);
    for (auto _ : state) {
        const auto found =
            store.FindRecords("库存表", {"条码"}, {BenchBarcode(pick(random))}, true);
        if (found.size() != 1) state.SkipWithError("barcode not found");
    }
}
BENCHMARK(BM_FindOneBarcode)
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

// As a purchase saving would: AddNew, Write every field, Update, inside one transaction.
void BM_Append1000RecordsInOneTransaction(benchmark::State& state) {
    StoreDatabase& store = Store();
    RecordSet& r = store.Records();
    for (auto _ : state) {
        const bool ok = store.RunInTransaction([&] {
            bool stored = r.Open("库存表");
            for (int i = 0; stored && i < 1000; ++i) {
                const QStringList values = StockValues(kStockRecords + i);
                stored = r.AddNew();
                for (int f = 0; f < values.size(); ++f) stored = stored && r.Write(f, values[f]);
                stored = stored && r.Update();
            }
            r.Close();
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
