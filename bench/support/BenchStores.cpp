/*
 * Helpers that build and reuse benchmark stores. OpenCachedStore prepares a store in a cache
 * directory and, when the caller's completeness check fails, deletes its files and refills them in
 * one transaction, usually through AppendGeneratedRecords. WorkingCopy then gives mutating
 * benchmarks a scratch copy of that store's main file.
 */
#include "BenchStores.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

#include "store/StoreDatabase.h"

namespace varnhold {

// The index is zero-padded to eleven digits, so i = 5 gives "6900000000005".
QString BenchBarcode(int i) { return QStringLiteral("69%1").arg(i, 11, 10, QLatin1Char('0')); }

QString BenchCacheDirectory(const char* variable, const QString& fallback) {
    const QByteArray configured = qgetenv(variable);
    return configured.isEmpty() ? fallback : QString::fromLocal8Bit(configured);
}

bool AppendGeneratedRecords(StoreDatabase& store, const QString& table, int count,
                            const std::function<QStringList(int)>& valuesOf) {
    // With nothing to append, no statement is prepared.
    if (count <= 0) return true;
    // The placeholder count comes from record 0, so every record must have that many values; with
    // 3 fields the SQL ends "VALUES (?,?,?)".
    const qsizetype fields = valuesOf(0).size();
    QStringList marks(fields, QStringLiteral("?"));
    const QByteArray sql =
        QStringLiteral("INSERT INTO \"%1\" VALUES (%2)").arg(table, marks.join(',')).toUtf8();
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(store.Connection().Handle(), sql.constData(), -1, &insert, nullptr);
    // A failed prepare leaves insert null, which skips the loop and returns false.
    bool ok = insert != nullptr;
    for (int i = 0; ok && i < count; ++i) {
        const QStringList values = valuesOf(i);
        for (int f = 0; f < values.size(); ++f) {
            const QByteArray utf8 = values[f].toUtf8();
            if (values[f].isEmpty()) {
                sqlite3_bind_null(insert, f + 1);
            } else {
                // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is destroyed at the
                // end of each field.
                sqlite3_bind_text(insert, f + 1, utf8.constData(), static_cast<int>(utf8.size()),
                                  SQLITE_TRANSIENT);
            }
        }
        ok = sqlite3_step(insert) == SQLITE_DONE;
        // The reset lets the one statement be stepped again for the next record.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    return ok;
}

std::unique_ptr<StoreDatabase> OpenCachedStore(const QString& dir,
                                               const std::function<bool(StoreDatabase&)>& complete,
                                               const std::function<bool(StoreDatabase&)>& fill) {
    QDir().mkpath(dir);
    auto store = std::make_unique<StoreDatabase>();
    if (store->Prepare(dir) && complete(*store)) return store;
    std::fprintf(stderr, "building the benchmark store in %s ...\n", qPrintable(dir));
    // The store is closed before its files are deleted.
    store.reset();
    for (const QString& name : {"data1.db", "data1.db-wal", "data1.db-shm"}) {
        QFile::remove(QDir(dir).filePath(name));
    }
    store = std::make_unique<StoreDatabase>();
    const Status prepared = store->Prepare(dir);
    if (!prepared || !store->RunInTransaction([&] { return fill(*store); })) {
        std::fprintf(stderr, "cannot build the store: %s\n", qPrintable(prepared.Reason()));
        std::exit(1);
    }
    // The truncating checkpoint moves the loaded pages from the WAL into data1.db.
    store->Connection().Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return store;
}

QString WorkingCopy(const QString& cacheDir) {
    const QString work = cacheDir + QStringLiteral("_work");
    // Any earlier working copy is removed first, and only data1.db is copied.
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    QFile::copy(cacheDir + QStringLiteral("/data1.db"), work + QStringLiteral("/data1.db"));
    return work;
}

}  // namespace varnhold
