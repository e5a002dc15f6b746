// Low stock on a large store: 100,000 stock records, one in ten with a minimum. The list the
// stock page shows with 只看低库存 ticked and no category chosen (every category), and the
// purchase lines of 按下限补货. The store is built once and cached under /tmp.
#include <benchmark/benchmark.h>

#include <optional>

#include "BenchStores.h"
#include "common/Convert.h"
#include "purchasing/Restock.h"
#include "stock/StockList.h"
#include "store/StockMinimums.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

constexpr int kStockRecords = 100000;
constexpr int kMinimumEvery = 10;  // goods 0, 10, 20, … have a minimum
constexpr int kMinimum = 20;

// Quantities from -10 to 109: one goods in twelve is below 0.
int QuantityOf(int i) { return i % 120 - 10; }

QStringList StockValues(int i) {
    return {QStringLiteral("类别%1").arg(i % 20),
            QStringLiteral("某牌"),
            BenchBarcode(i),
            QString(),
            QStringLiteral("商品%1").arg(i),
            QStringLiteral("瓶"),
            QStringLiteral("500ml"),
            QString(),
            QString(),
            QStringLiteral("2.8"),
            QStringLiteral("3.5"),
            QStringLiteral("3.2"),
            ToText(QuantityOf(i)),
            QStringLiteral("280"),
            QStringLiteral("2.75"),
            QString()};
}

QStringList MinimumValues(int m) {
    const int i = m * kMinimumEvery;
    return {BenchBarcode(i), QStringLiteral("商品%1").arg(i), QStringLiteral("瓶"),
            QStringLiteral("500ml"), ToText(kMinimum)};
}

StoreDatabase& Store() {
    static const std::unique_ptr<StoreDatabase> store = OpenCachedStore(
        BenchCacheDirectory("VARNHOLD_BENCH_LOW_STOCK_STORE",
                            QStringLiteral("/tmp/varnhold_bench_low_stock")),
        [](StoreDatabase& s) {
            return StockTable(s).Count().ValueOr(0) == kStockRecords &&
                   StockMinimumTable(s).Count().ValueOr(0) == kStockRecords / kMinimumEvery;
        },
        [](StoreDatabase& s) {
            return AppendGeneratedRecords(s, QStringLiteral("库存表"), kStockRecords,
                                          StockValues) &&
                   AppendGeneratedRecords(s, QStringLiteral("库存下限"),
                                          kStockRecords / kMinimumEvery, MinimumValues);
        });
    return *store;
}

// What the generated store holds: low goods (below 0, or at or below their minimum) and the
// goods to restock (with a minimum, at or below it).
struct Expected {
    int low = 0;
    int restock = 0;
};
Expected Counted() {
    Expected expected;
    for (int i = 0; i < kStockRecords; ++i) {
        const bool minimum = i % kMinimumEvery == 0;
        const int quantity = QuantityOf(i);
        if (quantity < 0 || (minimum && quantity <= kMinimum)) ++expected.low;
        if (minimum && quantity <= kMinimum) ++expected.restock;
    }
    return expected;
}

// The rows of the stock list with 只看低库存 ticked and no category chosen.
void BM_LowStockListOfEveryCategory(benchmark::State& state) {
    StoreDatabase& store = Store();
    std::size_t rows = 0;
    for (auto _ : state) {
        const Result<std::vector<ListRow>> low = LowGoodsRows(store, std::nullopt);
        if (!low) state.SkipWithError("the store failed to read");
        rows = low.ValueOr({}).size();
        benchmark::DoNotOptimize(rows);
    }
    if (static_cast<int>(rows) != Counted().low) state.SkipWithError("wrong number of low goods");
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LowStockListOfEveryCategory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The lines of 按下限补货.
void BM_RestockLines(benchmark::State& state) {
    StoreDatabase& store = Store();
    std::size_t lines = 0;
    for (auto _ : state) {
        const Result<std::vector<PurchaseLineValues>> restock = RestockLines(store);
        if (!restock) state.SkipWithError("the store failed to read");
        lines = restock.ValueOr({}).size();
        benchmark::DoNotOptimize(lines);
    }
    if (static_cast<int>(lines) != Counted().restock) state.SkipWithError("wrong restock lines");
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_RestockLines)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace varnhold
