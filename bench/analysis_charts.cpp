// Chart speed on a year of business: 20,000 sales documents with 200,000 lines, 20,000 goods
// in stock. The store is built once and cached under /tmp.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <random>

#include "BenchStores.h"
#include "analysis/BusinessChartData.h"
#include "analysis/ShareData.h"
#include "common/Convert.h"
#include "store/StoreDatabase.h"
#include "support/StoreRecords.h"

namespace varnhold {
namespace {

// Times the business bar chart and the category share pie chart over one year of sales.
// PreparedStore builds the store once and reuses it from its cache directory. Each benchmark opens
// its own StoreDatabase there and keeps one chart settings object across rounds. Every round
// redraws the whole year, so the timing covers the reading and the chart data, not the store's
// construction.
constexpr int kYear = 2020;
constexpr int kDocuments = 20000;
constexpr int kLinesPerDocument = 10;
constexpr int kGoods = 20000;

// Names and barcodes both come from the goods index, so a stock record and a sales line that use
// the same index agree: index 53 is 商品53 in both.
QString Name(int i) { return QStringLiteral("商品") + ToText(i); }
QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString PreparedStore() {
    const QString dir = QStringLiteral("/tmp/varnhold_bench_analysis_charts");
    // Only data1.db is checked, so a store built with other constants stays in use until the
    // directory is removed.
    if (QFile::exists(dir + QStringLiteral("/data1.db"))) return dir;
    QDir().mkpath(dir);
    StoreDatabase store;
    if (!store.Prepare(dir) || !store.EnsureYearTables(kYear)) {
        qFatal("cannot create the benchmark store");
    }
    // The fixed seed gives every fresh build the same documents and lines.
    std::mt19937 random(42);
    const bool ok = store.RunInTransaction([&] {
        // With &&, the first failed append skips all later ones. The lambda's false result then
        // makes qFatal end the run.
        bool stored = true;
        for (int i = 0; i < kGoods; ++i) {
            stored =
                stored && test::AppendRecord(store, "库存表",
                                             {"商品类别", "条码", "商品名称", "进价", "售价"},
                                             {"类别" + ToText(i % 40), BenchBarcode(i), Name(i),
                                              ToText(1 + i % 50) + ".35", ToText(2 + i % 50)});
        }
        for (int d = 1; d <= kDocuments; ++d) {
            const int month = 1 + static_cast<int>(random() % 12);
            const int day = 1 + static_cast<int>(random() % 28);
            const int hour = static_cast<int>(random() % 24);
            // Year, month, day and hour, two digits each, then d in five digits: month 3, day 9,
            // hour 14 and d = 7 give 202003091400007.
            const QString number = ToText(kYear) + TwoDigits(month) + TwoDigits(day) +
                                   TwoDigits(hour) +
                                   QStringLiteral("%1").arg(d, 5, 10, QLatin1Char('0'));
            stored = stored &&
                     test::AppendRecord(store, QStringLiteral("%1出库单").arg(kYear),
                                        {"自动单号", "总金额", "录入时间"},
                                        {number, "123.45",
                                         DateTimeText(MakeDateTime(kYear, month, day, hour, 7))});
            for (int l = 0; l < kLinesPerDocument; ++l) {
                // Each line sells 2 of a random goods at 2 + goods % 50. Goods 53 thus gets
                // category 类别13, price 5 and line total 10.
                const int goods = static_cast<int>(random() % kGoods);
                stored = stored &&
                         test::AppendRecord(
                             store, QStringLiteral("%1出库详单").arg(kYear),
                             {"单号", "商品类别", "条码", "商品名称", "单价", "数量", "单项合计"},
                             {number, "类别" + ToText(goods % 40), BenchBarcode(goods), Name(goods),
                              ToText(2 + goods % 50), "2", ToText(2 * (2 + goods % 50))});
            }
        }
        return stored;
    });
    if (!ok) qFatal("cannot fill the benchmark store");
    return dir;
}

Period YearPeriod() { return PeriodOf(MakeDateTime(kYear, 6, 15), PeriodSpan::Year); }

// The year's gross-profit chart as the page draws it: every sales line of the year valued
// against the stock.
void BM_YearGrossProfitChart(benchmark::State& state) {
    StoreDatabase store;
    store.Prepare(PreparedStore());
    BarChartSettings chart;
    for (auto _ : state) {
        if (!DrawBusinessChart(store, {YearPeriod(), true, true, false, true, false}, chart))
            state.SkipWithError("not drawn");
        benchmark::DoNotOptimize(chart);
    }
}
BENCHMARK(BM_YearGrossProfitChart)->Unit(benchmark::kMillisecond);

// All three series of the year at once.
void BM_YearChartOfAllSeries(benchmark::State& state) {
    StoreDatabase store;
    store.Prepare(PreparedStore());
    BarChartSettings chart;
    for (auto _ : state) {
        // Compared with BM_YearGrossProfitChart, the third and fifth of the booleans are also set
        // here.
        if (!DrawBusinessChart(store, {YearPeriod(), true, true, true, true, true}, chart))
            state.SkipWithError("not drawn");
        benchmark::DoNotOptimize(chart);
    }
}
BENCHMARK(BM_YearChartOfAllSeries)->Unit(benchmark::kMillisecond);

// The year's sales shared among the categories: every sales line once.
void BM_YearCategorySalesShares(benchmark::State& state) {
    StoreDatabase store;
    store.Prepare(PreparedStore());
    PieChartSettings chart;
    for (auto _ : state) {
        // The result of DrawShareChart is only kept from being optimised away; unlike the bar
        // charts, a failed draw is not reported as an error.
        benchmark::DoNotOptimize(
            DrawShareChart(store, ShareKind::CategorySales, YearPeriod(), chart));
    }
}
BENCHMARK(BM_YearCategorySalesShares)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnhold
