// Loading a million-barcode library: the load on its own (time and memory), the load on the
// worker while the user-interface thread goes on answering, and stopping a load under way. The
// store with 1,000,000 library records is built once under /tmp and reused.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <fstream>

#include "app/BarcodeLibrary.h"
#include "store/StoreDatabase.h"

namespace varnhold {
namespace {

constexpr int kRecords = 1'000'000;

// Run directory of a store whose 商品基本信息2 holds kRecords goods laid out as the library files
// of the shops: an index, the five fields the program keeps, a price, a weight, a date, a flag.
QString PreparedStore() {
    const QString dir = QStringLiteral("/tmp/varnhold_bench_barcode_library");
    if (QFile::exists(dir + QStringLiteral("/data1.db"))) return dir;
    QDir().mkpath(dir);
    StoreDatabase store;
    if (!store.Prepare(dir)) qFatal("cannot create the benchmark store");
    const QString create = QStringLiteral(
        "CREATE TABLE 商品基本信息2 (序号 INTEGER, 商品条码 text(20), 商品名称 text(50), "
        "规格型号 text(20), 单位 text(12), 生产厂家 text(100), 参考售价 REAL, 净重 REAL, "
        "收录日期 text, 已核实 text);");
    const QString records = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    const QString fill = QStringLiteral(
        "INSERT INTO 商品基本信息2 SELECT i, printf('69%011d', i), "
        "substr('康师傅统一娃哈哈农夫山泉蒙牛伊利旺旺达利园', 1 + i % 13, 4) || '牌' || "
        "substr('红烧牛肉面矿泉水纯牛奶酸奶饼干薯片火腿肠', 1 + i % 17, 4) || (i % 1000), "
        "(100 + i % 900) || 'g', substr('袋瓶盒箱包', 1 + i % 5, 1), "
        "substr('杭州上海广州北京成都', 1 + 2 * (i % 5), 2) || '食品有限公司', "
        "(i % 500) / 10.0, 0.5, '2019-05-01 00:00:00', 'TRUE' FROM n");
    const bool made = store.Connection().Execute(create + records.arg(kRecords) + fill);
    if (!made) qFatal("cannot fill the benchmark library");
    return dir;
}

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The load alone: reading 1,000,000 records into the five arrays.
void BM_LoadMillionRecords(benchmark::State& state) {
    StoreDatabase store;
    if (!store.ConnectTo(PreparedStore() + QStringLiteral("/data1.db"))) {
        state.SkipWithError("no store");
        return;
    }
    double libraryBytes = 0;
    double residentGrowth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto arrays = std::make_unique<LibraryArrays>();
        const long before = ResidentBytes();
        state.ResumeTiming();
        const LibraryLoad load = LoadBarcodeLibrary(store, *arrays);
        state.PauseTiming();
        if (load.outcome != LibraryLoad::Outcome::Loaded || load.records != kRecords) {
            state.SkipWithError("the library did not load");
        }
        libraryBytes = static_cast<double>(arrays->MemoryBytes());
        residentGrowth = static_cast<double>(ResidentBytes() - before);
        arrays.reset();
        state.ResumeTiming();
    }
    state.counters["library_MB"] = libraryBytes / 1e6;
    state.counters["resident_growth_MB"] = residentGrowth / 1e6;
}
BENCHMARK(BM_LoadMillionRecords)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The load as the options page starts it: on the worker, while the user-interface thread runs
// its events. A timer asks for the user-interface thread every 5 ms; the longest wait for it
// tells how the program answers meanwhile.
void BM_LoadWhileTheUserInterfaceAnswers(benchmark::State& state) {
    const QString file = PreparedStore() + QStringLiteral("/data1.db");
    double longestWait = 0;
    double progressReports = 0;
    for (auto _ : state) {
        BarcodeLibrary library;
        bool done = false;
        int reports = 0;
        QObject::connect(&library, &BarcodeLibrary::Finished, [&done] { done = true; });
        QObject::connect(&library, &BarcodeLibrary::Progress, [&reports] { ++reports; });
        QElapsedTimer sinceTick;
        qint64 longest = 0;
        QTimer tick;
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout,
                         [&] { longest = std::max(longest, sinceTick.restart()); });
        tick.start();
        sinceTick.start();
        library.StartLoading(file);
        while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (library.CurrentState() != BarcodeLibrary::State::Loaded) {
            state.SkipWithError("the library did not load");
        }
        longestWait = static_cast<double>(longest);
        progressReports = reports;
    }
    state.counters["longest_ui_wait_ms"] = longestWait;
    state.counters["progress_reports"] = progressReports;
}
BENCHMARK(BM_LoadWhileTheUserInterfaceAnswers)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Closing the program while the library loads: Release stops the worker where it reads and
// waits for it. This is what the user waits for at shutdown.
void BM_ReleaseDuringLoad(benchmark::State& state) {
    const QString file = PreparedStore() + QStringLiteral("/data1.db");
    for (auto _ : state) {
        state.PauseTiming();
        BarcodeLibrary library;
        bool reading = false;
        QObject::connect(&library, &BarcodeLibrary::Progress, [&reading] { reading = true; });
        library.StartLoading(file);
        while (!reading) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.ResumeTiming();
        library.Release();
    }
}
BENCHMARK(BM_ReleaseDuringLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

// A lookup once the library is loaded (what the goods entry page will ask).
void BM_FindInMillionRecords(benchmark::State& state) {
    StoreDatabase store;
    store.ConnectTo(PreparedStore() + QStringLiteral("/data1.db"));
    LibraryArrays arrays;
    LoadBarcodeLibrary(store, arrays);
    int i = 0;
    for (auto _ : state) {
        i = (i * 7919 + 1) % kRecords;
        const auto found = arrays.Find(QStringLiteral("69%1").arg(i + 1, 11, 10, QLatin1Char('0')));
        if (!found) state.SkipWithError("barcode not found");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindInMillionRecords)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnhold
