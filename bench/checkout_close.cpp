// The day's close on a store that holds a busy year: 100,000 sales with their payments, 1,000
// returns and 500 cancelled baskets. The first close of a store covers all of it; a close
// after an earlier one covers one day, 300 sales, behind 100,000 covered ones. The close
// window collects its figures when it opens, so they are read on the counter's thread.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include "BenchStores.h"
#include "checkout/DayClose.h"
#include "common/Convert.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

constexpr int kYearOfSales = 100000;
constexpr int kDayOfSales = 300;
const QStringList kMethods = {"现金", "微信", "支付宝", "银行卡"};

QString SaleNumber(int i) { return QStringLiteral("2024030509%1").arg(i, 6, 10, QChar('0')); }

void AddSales(StoreDatabase& store, int from, int count) {
    SalesDocumentTable sales(store, 2024);
    PaymentTable payments(store, 2024);
    for (int i = from; i < from + count; ++i) {
        SalesDocument sale;
        sale.number = SaleNumber(i);
        sale.kinds = "3";
        sale.totalAmount = "12.5";
        sale.time = "2024年3月5日9时30分";
        sale.valid = "真";
        if (!sales.Append(sale)) qFatal("cannot fill the benchmark store");
        if (!payments.Append({0, sale.number, kMethods[i % 4], "12.5", sale.time})) {
            qFatal("cannot fill the benchmark store");
        }
    }
}

// Run directory of a cached store with a year of documents; with `closed`, the first close
// has been booked and a day's sales follow it.
QString PreparedStore(bool closed) {
    const QString cache = QStringLiteral("/tmp/varnhold_bench_close_%1").arg(closed ? 1 : 0);
    if (!QFile::exists(cache + QStringLiteral("/data1.db"))) {
        QDir().mkpath(cache);
        StoreDatabase store;
        if (!store.Prepare(cache) || !store.EnsureYearTables(2024)) {
            qFatal("cannot create the benchmark store");
        }
        store.RunInTransaction([&] {
            AddSales(store, 1, kYearOfSales);
            ReturnDocumentTable returns(store, 2024);
            for (int i = 1; i <= 1000; ++i) {
                returns.Append({0, "20240305" + ToText(1000 + i), SaleNumber(i * 7), "1", "2.5",
                                "2024年3月5日10时", "", kMethods[i % 4]});
            }
            VoidTable voids(store);
            for (int i = 1; i <= 500; ++i) {
                voids.Append({0, "2024年3月5日10时", SaleNumber(i), "2", "5", ""});
            }
            return true;
        });
        if (closed) {
            if (!BookClose(store, Money(), Money(), Money(), Now())) {
                qFatal("cannot close the benchmark store");
            }
            store.RunInTransaction([&] {
                AddSales(store, kYearOfSales + 1, kDayOfSales);
                return true;
            });
        }
    }
    return WorkingCopy(cache);
}

void CollectTheClose(benchmark::State& state, bool closed) {
    StoreDatabase store;
    if (!store.Prepare(PreparedStore(closed))) state.SkipWithError("no store");
    for (auto _ : state) {
        const Result<CloseFigures> figures = CollectClose(store, Now());
        if (!figures) state.SkipWithError(figures.Reason().toStdString().c_str());
        benchmark::DoNotOptimize(figures->salesCount);
    }
}

void BM_FirstCloseOfAYearOfSales(benchmark::State& state) { CollectTheClose(state, false); }
BENCHMARK(BM_FirstCloseOfAYearOfSales)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_CloseOfADayAfterAYearOfSales(benchmark::State& state) { CollectTheClose(state, true); }
BENCHMARK(BM_CloseOfADayAfterAYearOfSales)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace varnhold
