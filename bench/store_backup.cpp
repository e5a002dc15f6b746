// The daily copy of a large store: 1,000,000 stock records and 1,000,000 catalogue records,
// every field filled as a busy shop fills it. The copy runs on a worker thread with its own
// connection while the counter keeps scanning barcodes (and now and then settles a sale) on
// the program's connection; the worst wait of a scan and of a sale is reported.
// The store is built once into a cache directory (VARNHOLD_BENCH_BACKUP_DIR, default
// /tmp/varnhold_bench_backup) and reused.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "BenchStores.h"
#include "store/DocumentNumbers.h"
#include "store/StoreBackup.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"
#include "support/StoreRecords.h"

namespace varnhold {
namespace {

constexpr int kRecords = 1'000'000;

QString CacheDirectory() {
    return BenchCacheDirectory("VARNHOLD_BENCH_BACKUP_DIR",
                               QStringLiteral("/tmp/varnhold_bench_backup"));
}

QStringList StockValues(int i) {
    return {QStringLiteral("食品"),
            QStringLiteral("品牌%1").arg(i % 100),
            BenchBarcode(i),
            QString::number(i),
            QStringLiteral("商品%1").arg(i),
            QStringLiteral("个"),
            QStringLiteral("500g"),
            QStringLiteral("袋装"),
            QStringLiteral("原味"),
            QStringLiteral("3.5"),
            QStringLiteral("5"),
            QStringLiteral("4.5"),
            QStringLiteral("100"),
            QStringLiteral("350"),
            QStringLiteral("3.5"),
            QString()};
}

QStringList CatalogueValues(int i) {
    return {QStringLiteral("食品"),
            QStringLiteral("品牌%1").arg(i % 100),
            BenchBarcode(i),
            QStringLiteral("商品%1").arg(i),
            QStringLiteral("个"),
            QStringLiteral("500g"),
            QStringLiteral("某某食品有限公司第%1分厂").arg(i % 50),
            QStringLiteral("山东省临沂市"),
            QStringLiteral("12个月"),
            QStringLiteral("阴凉干燥处保存"),
            QStringLiteral("蛋白质"),
            QStringLiteral("≥6g/100g"),
            QStringLiteral("小麦粉、白砂糖、植物油、食用盐"),
            QStringLiteral("0539-1234567"),
            QString(),
            QString(),
            QString()};
}

// The cached store, open as the program holds it; built when missing or incomplete.
StoreDatabase& Store() {
    static const std::unique_ptr<StoreDatabase> store = OpenCachedStore(
        CacheDirectory(),
        [](StoreDatabase& s) {
            return test::CountRecords(s, "库存表") == kRecords &&
                   test::CountRecords(s, "商品基本信息") == kRecords;
        },
        [](StoreDatabase& s) {
            return AppendGeneratedRecords(s, QStringLiteral("库存表"), kRecords, StockValues) &&
                   AppendGeneratedRecords(s, QStringLiteral("商品基本信息"), kRecords,
                                          CatalogueValues);
        });
    return *store;
}

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The counter at work on the program's connection until `done`: a scan of a random barcode
// every `pause` (a cashier scans about one a second; a scan after scan without pause keeps a
// whole processor busy, which makes the copy wait for the processor rather than the disk),
// and a small sale settled after every 20th scan. Keeps the worst wait of each.
struct CounterWork {
    double worstScan = 0;
    double worstSale = 0;
    long long scans = 0;
    int sales = 0;
    bool ok = true;

    std::chrono::milliseconds pause{0};

    void RunUntil(StoreDatabase& store, const std::atomic<bool>& done) {
        static std::mt19937 random(7);
        std::uniform_int_distribution<int> pick(0, kRecords - 1);
        const QString salesTable = YearTable(QStringLiteral("出库单"));
        while (!done) {
            const Clock::time_point scanned = Clock::now();
            const Result<std::vector<StockRecord>> found =
                StockTable(store).FindEvery({{&StockRecord::barcode, BenchBarcode(pick(random))}});
            worstScan = std::max(worstScan, Milliseconds(Clock::now() - scanned));
            ok = ok && found && found->size() == 1;
            if (++scans % 20 == 0 && found && !found->empty()) {
                const Clock::time_point settled = Clock::now();
                ok = ok && store.RunInTransaction([&] {
                    return test::AppendRecord(store, salesTable, {"自动单号", "总金额"},
                                              {QStringLiteral("B%1").arg(++sales), "3.5"}) &&
                           StockTable(store)
                               .Set(found->front().rowId, {{&StockRecord::quantity, "99"}})
                               .Ok();
                });
                worstSale = std::max(worstSale, Milliseconds(Clock::now() - settled));
            }
            std::this_thread::sleep_for(pause);
        }
        store.Connection().Execute(QStringLiteral("DELETE FROM ") + QuoteIdentifier(salesTable));
    }
    void Report(benchmark::State& state) const {
        state.counters["worst_scan_ms"] = worstScan;
        state.counters["worst_sale_ms"] = worstSale;
        state.counters["scans"] = static_cast<double>(scans);
    }
};

// One iteration: the copy on a worker thread while the counter works on this one.
void BM_BackupWhileTheCounterWorks(benchmark::State& state) {
    StoreDatabase& store = Store();
    const QString copy = CacheDirectory() + QStringLiteral("/备份/data1-20240305.db");
    QDir().mkpath(QFileInfo(copy).absolutePath());
    CounterWork counter;
    counter.pause = std::chrono::milliseconds(state.range(0));
    double longestBackup = 0;
    for (auto _ : state) {
        QFile::remove(copy);
        std::atomic<bool> done{false};
        QString error;
        const Clock::time_point begin = Clock::now();
        std::thread worker([&] {
            error = CopyStoreChecked(store.FilePath(), copy);
            done = true;
        });
        counter.RunUntil(store, done);
        worker.join();
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        longestBackup = std::max(longestBackup, seconds);
        state.SetIterationTime(seconds);
        if (!error.isEmpty()) state.SkipWithError(qPrintable(error));
        if (!counter.ok) state.SkipWithError("the counter failed");
    }
    counter.Report(state);
    state.counters["longest_backup_s"] = longestBackup;
    state.counters["store_MB"] = static_cast<double>(QFileInfo(store.FilePath()).size()) / 1e6;
}
BENCHMARK(BM_BackupWhileTheCounterWorks)
    ->ArgName("pause_ms")
    ->Arg(0)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// The same counter work for two seconds without a copy: the waits the disk gives anyway.
void BM_CounterWithoutBackup(benchmark::State& state) {
    StoreDatabase& store = Store();
    CounterWork counter;
    for (auto _ : state) {
        std::atomic<bool> done{false};
        std::thread timer([&] {
            std::this_thread::sleep_for(std::chrono::seconds(2));
            done = true;
        });
        counter.RunUntil(store, done);
        timer.join();
        if (!counter.ok) state.SkipWithError("the counter failed");
    }
    counter.Report(state);
}
BENCHMARK(BM_CounterWithoutBackup)->Unit(benchmark::kMillisecond)->Iterations(3);

// The copy alone, for comparison.
void BM_BackupAlone(benchmark::State& state) {
    StoreDatabase& store = Store();
    const QString copy = CacheDirectory() + QStringLiteral("/备份/data1-20240306.db");
    QDir().mkpath(QFileInfo(copy).absolutePath());
    for (auto _ : state) {
        QFile::remove(copy);
        const QString error = CopyStoreChecked(store.FilePath(), copy);
        if (!error.isEmpty()) state.SkipWithError(qPrintable(error));
    }
}
BENCHMARK(BM_BackupAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace varnhold
