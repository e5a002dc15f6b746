// Store speed on a shop with a very large stock table. The 1,000,000-record store is built once
// into a cache directory (VARNHOLD_BENCH_DIR, default /tmp/varnhold_bench_store) and reused.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <cstdio>
#include <random>

#include "store/StoreDatabase.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

constexpr int kStockRecords = 1'000'000;

QString Barcode(int i) { return QStringLiteral("69%1").arg(i, 11, 10, QLatin1Char('0')); }

QString CacheDirectory() {
    const QByteArray configured = qgetenv("VARNHOLD_BENCH_DIR");
    return configured.isEmpty() ? QStringLiteral("/tmp/varnhold_bench_store")
                                : QString::fromLocal8Bit(configured);
}

// Sixteen stock fields of a plausible goods item.
QStringList StockValues(int i) {
    return {QStringLiteral("食品"),
            QStringLiteral("品牌%1").arg(i % 100),
            Barcode(i),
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

bool FillStock(StoreDatabase& store) {
    sqlite3* db = store.Connection().Handle();
    return store.RunInTransaction([&] {
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO 库存表 VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1,
                           &insert, nullptr);
        bool ok = insert != nullptr;
        for (int i = 0; ok && i < kStockRecords; ++i) {
            const QStringList values = StockValues(i);
            for (int f = 0; f < values.size(); ++f) {
                const QByteArray utf8 = values[f].toUtf8();
                if (values[f].isEmpty()) {
                    sqlite3_bind_null(insert, f + 1);
                } else {
                    sqlite3_bind_text(insert, f + 1, utf8.constData(), utf8.size(),
                                      SQLITE_TRANSIENT);
                }
            }
            ok = sqlite3_step(insert) == SQLITE_DONE;
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        return ok;
    });
}

// The cached store, prepared and ready; built when missing or incomplete.
StoreDatabase& Store() {
    static StoreDatabase* store = [] {
        auto* s = new StoreDatabase;
        const QString dir = CacheDirectory();
        QDir().mkpath(dir);
        if (s->Prepare(dir) && s->CountRecords("库存表") == kStockRecords) return s;
        std::fprintf(stderr, "building the %d-record store in %s ...\n", kStockRecords,
                     qPrintable(dir));
        delete s;
        for (const QString& name : {"data1.db", "data1.db-wal", "data1.db-shm"}) {
            QFile::remove(QDir(dir).filePath(name));
        }
        s = new StoreDatabase;
        if (!s->Prepare(dir) || !FillStock(*s)) {
            std::fprintf(stderr, "cannot build the store: %s\n", qPrintable(s->ErrorText()));
            std::exit(1);
        }
        // Move the big load out of the write-ahead log, as a shop's file would be after a while.
        s->Connection().Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        return s;
    }();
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
        const auto found = store.FindRecords("库存表", {"条码"}, {Barcode(pick(random))}, true);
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
