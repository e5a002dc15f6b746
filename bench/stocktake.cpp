// Stock count speed on a store of 100,000 stock records: a scan into a count under way, and
// finishing a count of 10,000 goods. The store is built once and cached under /tmp.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <random>

#include "BenchStores.h"
#include "common/Convert.h"
#include "stocktake/StockCount.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

constexpr int kStock = 100000;
constexpr int kCounted = 10000;

// Run directory of a copy of the cached store.
QString PreparedStore() {
    const QString cache = BenchCacheDirectory("VARNHOLD_BENCH_STOCKTAKE_STORE",
                                              QStringLiteral("/tmp/varnhold_bench_stocktake"));
    OpenCachedStore(
        cache, [](StoreDatabase& store) { return StockTable(store).Count().ValueOr(0) == kStock; },
        [](StoreDatabase& store) {
            return AppendGeneratedRecords(store, QStringLiteral("库存表"), kStock, [](int i) {
                // 商品类别 … 自拆分 in table order.
                return QStringList{"食品",
                                   "",
                                   BenchBarcode(i),
                                   "",
                                   "商品" + ToText(i),
                                   "个",
                                   "500g",
                                   "",
                                   "",
                                   "2.35",
                                   "3.3",
                                   "",
                                   "100",
                                   "235",
                                   "2.4",
                                   ""};
            });
        });
    return WorkingCopy(cache);
}

// Counts `goods` stock records (every tenth of the store) into the count under way, in one
// transaction.
void CountGoods(StoreDatabase& store, int goods, benchmark::State& state) {
    store.RunInTransaction([&] {
        for (int i = 0; i < goods; ++i) {
            const Result<std::vector<StockRecord>> found =
                FindCountGoods(store, BenchBarcode(i * (kStock / goods)));
            if (!found || !AddToCount(store, found->front(), Decimal::FromText("98"))) {
                state.SkipWithError("cannot count");
                return false;
            }
        }
        return true;
    });
}

// One scan as the page makes it: the typed text read, the barcode looked up, the goods counted,
// into a count that holds 10,000 goods already.
void BM_ScanIntoOpenCount(benchmark::State& state) {
    StoreDatabase store;
    if (!store.Prepare(PreparedStore()) || !StartCount(store, Now())) {
        state.SkipWithError("no store");
        return;
    }
    CountGoods(store, kCounted, state);
    std::mt19937 random(7);
    for (auto _ : state) {
        const CountScan scan = ReadCountScan("2*" + BenchBarcode(random() % kStock));
        const Result<std::vector<StockRecord>> found = FindCountGoods(store, scan.barcode);
        if (!found) state.SkipWithError("barcode not found");
        const Result<CountRow> row =
            AddToCount(store, found->front(), Decimal::FromText(ToText(scan.pieces)));
        if (!row) state.SkipWithError(row.Reason().toStdString().c_str());
        benchmark::DoNotOptimize(row->counted);
    }
}
BENCHMARK(BM_ScanIntoOpenCount)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Finishing a count of 10,000 goods: every counted stock record set, 10,000 lines and the
// document written, the count under way removed, in one transaction.
void BM_FinishCountOfTenThousandGoods(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        StoreDatabase store;
        if (!store.Prepare(PreparedStore()) || !StartCount(store, Now())) {
            state.SkipWithError("no store");
            break;
        }
        CountGoods(store, kCounted, state);
        state.ResumeTiming();
        const Result<FinishedCount> done = FinishCount(store, false, Now());
        if (!done) state.SkipWithError(done.Reason().toStdString().c_str());
        if (done && done->kinds != kCounted) state.SkipWithError("not every goods booked");
    }
}
BENCHMARK(BM_FinishCountOfTenThousandGoods)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace varnhold
