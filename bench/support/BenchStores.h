#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace varnhold {

class StoreDatabase;

// Barcode of the i-th goods of a benchmark store: 69 and eleven digits, as shops' goods have.
QString BenchBarcode(int i);

// Folder of a store that is built once and reused by later runs: the environment variable's
// value, or `fallback` when it is not set.
QString BenchCacheDirectory(const char* variable, const QString& fallback);

// Appends `count` records to `table` in one prepared statement: record i takes valuesOf(i), one
// text per field in table order, an empty text stored as NULL. Much faster than a record at a
// time, for stores of a million records. Call it inside a transaction.
bool AppendGeneratedRecords(StoreDatabase& store, const QString& table, int count,
                            const std::function<QStringList(int)>& valuesOf);

// The store of run directory `dir`, prepared as the program holds it. When `complete` says it
// is missing or unfinished, the files are removed and `fill` builds it again in one
// transaction; the load is then checkpointed into the file, as a shop's file is after a while.
// Ends the program when the store cannot be built.
std::unique_ptr<StoreDatabase> OpenCachedStore(const QString& dir,
                                               const std::function<bool(StoreDatabase&)>& complete,
                                               const std::function<bool(StoreDatabase&)>& fill);

// A fresh run directory beside `cacheDir` holding a copy of its store, for a benchmark that
// changes the store while the cache stays as built.
QString WorkingCopy(const QString& cacheDir);

}  // namespace varnhold
