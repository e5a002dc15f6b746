// Speed of bringing an old shop's Access store over into a new store.
// BM_ImportLargeStock imports a Jet 4 file whose 库存表 holds 200,000 records. The file is made
// once from the empty fixture into a cache directory (VARNHOLD_BENCH_DIR, default
// /tmp/varnhold_bench_store) by appending data pages and pointing the table's page map at them.
// BM_ImportSmallStore imports the small fixture (83 records in 18 tables) again and again, so
// that it counts what a whole import costs besides its records.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QtEndian>

#include "access/AccessImport.h"

namespace varnhold {
namespace {

constexpr int kPage = 4096;
constexpr int kLargeStock = 200'000;

QString CacheDirectory() {
    const QByteArray configured = qgetenv("VARNHOLD_BENCH_DIR");
    return configured.isEmpty() ? QStringLiteral("/tmp/varnhold_bench_store")
                                : QString::fromLocal8Bit(configured);
}

QString Fixture(const char* name) {
    return QStringLiteral(VARNHOLD_TEST_DATA_DIR "/legacy/") + QLatin1String(name);
}

// A text value as Jet 4 stores it: one byte a character after FF FE when every character
// fits one byte, else UTF-16LE.
QByteArray JetText(const QString& text) {
    const bool oneByte =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() - 1u < 0xffu; });
    if (oneByte) return QByteArray("\xff\xfe") + text.toLatin1();
    QByteArray bytes(text.size() * 2, '\0');
    qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

// One 库存表 record of sixteen text columns: column count, the values, the end of the values,
// the value offsets from the last column to the first, the number of variable columns and the
// mask of columns that are not NULL.
QByteArray StockRecord(int i) {
    const QString values[16] = {QStringLiteral("食品"),
                                QStringLiteral("品牌%1").arg(i % 100),
                                QStringLiteral("69%1").arg(i, 11, 10, QLatin1Char('0')),
                                QString::number(i),
                                QStringLiteral("商品%1号").arg(i),
                                QStringLiteral("个"),
                                QStringLiteral("500g"),
                                QString(),
                                QString(),
                                QStringLiteral("3.5"),
                                QStringLiteral("5"),
                                QStringLiteral("4.5"),
                                QString::number(i % 300),
                                QStringLiteral("350"),
                                QStringLiteral("3.5"),
                                QString()};
    QByteArray record(2, '\0');
    qToLittleEndian<quint16>(16, record.data());
    quint16 offsets[17];
    quint16 present = 0;
    for (int c = 0; c < 16; ++c) {
        offsets[c] = static_cast<quint16>(record.size());
        if (values[c].isNull()) continue;
        present |= 1u << c;
        record += JetText(values[c]);
    }
    offsets[16] = static_cast<quint16>(record.size());
    const auto append16 = [&record](quint16 v) {
        record.append(static_cast<char>(v & 0xff)).append(static_cast<char>(v >> 8));
    };
    for (int c = 16; c >= 0; --c) append16(offsets[c]);
    append16(16);
    append16(present);
    return record;
}

// The empty fixture with `records` stock records added.
bool MakeLargeAccessStore(const QString& path, int records) {
    QFile empty(Fixture("data1-empty.mdb"));
    if (!empty.open(QIODevice::ReadOnly)) return false;
    QByteArray file = empty.readAll();
    auto* bytes = reinterpret_cast<uchar*>(file.data());
    // 库存表's definition is the only one with sixteen columns, all of variable length.
    int definition = -1;
    for (int page = 0; page < file.size() / kPage; ++page) {
        const uchar* p = bytes + page * kPage;
        if (p[0] == 0x02 && qFromLittleEndian<quint16>(p + 43) == 16 &&
            qFromLittleEndian<quint16>(p + 45) == 16) {
            definition = page;
        }
    }
    if (definition < 0) return false;

    QByteArray pages;
    QByteArray page(kPage, '\0');
    int rows = 0;
    int top = kPage;
    const auto flush = [&] {
        auto* p = reinterpret_cast<uchar*>(page.data());
        p[0] = 0x01;
        p[1] = 0x01;
        qToLittleEndian<quint16>(top - (14 + 2 * rows), p + 2);
        qToLittleEndian<quint32>(definition, p + 4);
        qToLittleEndian<quint16>(rows, p + 12);
        pages += page;
        page.fill('\0');
        rows = 0;
        top = kPage;
    };
    for (int i = 0; i < records; ++i) {
        const QByteArray record = StockRecord(i);
        if (top - record.size() < 14 + 2 * (rows + 1)) flush();
        top -= record.size();
        std::memcpy(page.data() + top, record.constData(), record.size());
        qToLittleEndian<quint16>(top, page.data() + 14 + 2 * rows);
        ++rows;
    }
    if (rows > 0) flush();

    // The table's page map refers to map pages; the first one covers the pages 0 to 32,735.
    const int firstData = file.size() / kPage;
    const int dataPages = pages.size() / kPage;
    const int mapPage = firstData + dataPages;
    if (mapPage >= (kPage - 4) * 8) return false;
    QByteArray map(kPage, '\0');
    map[0] = 0x05;
    map[1] = 0x01;
    for (int p = firstData; p < mapPage; ++p) map[4 + p / 8] = map[4 + p / 8] | (1 << (p % 8));
    uchar* tdef = bytes + definition * kPage;
    const quint32 mapPlace = qFromLittleEndian<quint32>(tdef + 55);
    uchar* mapRows = bytes + (mapPlace >> 8) * kPage;
    const int mapRow = mapPlace & 0xff;
    const int mapStart = qFromLittleEndian<quint16>(mapRows + 14 + 2 * mapRow) & 0x1fff;
    if (mapRows[mapStart] != 0x01) return false;
    qToLittleEndian<quint32>(mapPage, mapRows + mapStart + 1);
    qToLittleEndian<quint32>(records, tdef + 16);

    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(file + pages + map) > 0;
}

QString LargeAccessStore() {
    const QString path = QDir(CacheDirectory()).filePath(QStringLiteral("large-stock.mdb"));
    if (!QFile::exists(path)) {
        QDir().mkpath(CacheDirectory());
        const QString partial = path + QStringLiteral(".partial");
        if (!MakeLargeAccessStore(partial, kLargeStock) || !QFile::rename(partial, path)) {
            return {};
        }
    }
    return path;
}

void RunImports(benchmark::State& state, const QString& source) {
    if (source.isEmpty()) {
        state.SkipWithError("no Access file to import");
        return;
    }
    const QString store = QDir(CacheDirectory()).filePath(QStringLiteral("imported.db"));
    QDir().mkpath(CacheDirectory());
    long long rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(store);
        state.ResumeTiming();
        const Result<AccessImportSummary> result =
            ImportAccessStore(source, store, ExistingStore::Refuse);
        if (!result) {
            state.SkipWithError(result.Reason().toStdString().c_str());
            return;
        }
        rows += result->RowCount();
    }
    QFile::remove(store);
    state.SetItemsProcessed(rows);
    state.counters["rows_per_second"] = benchmark::Counter(rows, benchmark::Counter::kIsRate);
}

void BM_ImportLargeStock(benchmark::State& state) { RunImports(state, LargeAccessStore()); }
BENCHMARK(BM_ImportLargeStock)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_ImportSmallStore(benchmark::State& state) { RunImports(state, Fixture("data1-small.mdb")); }
BENCHMARK(BM_ImportSmallStore)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace varnhold
