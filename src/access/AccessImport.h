#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "access/AccessReaderProcess.h"
#include "common/Result.h"

namespace varnhold {

// How far an import has come; tablesDone and rowsDone count what has been copied.
struct AccessImportProgress {
    int tablesDone = 0;
    int tableCount = 0;
    long long rowsDone = 0;
    long long rowCount = 0;
    QString table;  // the table being copied, empty once every table has arrived
};

// What an import brought over; an import that brought nothing fails with the reason instead.
struct AccessImportSummary {
    struct Table {
        QString name;
        long long rows = 0;
    };

    std::vector<Table> copied;  // the tables brought over, in the file's order
    QStringList createdEmpty;   // store tables the file does not have
    QStringList skipped;        // tables of the file the store does not know, or links

    long long RowCount() const;
};

// What to do with a store that is already where the import goes.
enum class ExistingStore {
    Refuse,        // the import does not start
    KeepAsBackup,  // the old store is kept beside it as <store>.bak
};

using AccessImportProgressHandler = std::function<void(const AccessImportProgress&)>;

// Brings an old shop's Access store (data1.mdb) over into a new store file at storePath, value
// for value: every fixed table, every yearly table of every year and the barcode library
// 商品基本信息2 (with the columns it has in the file), each record in the file's order, each
// value as the text it is, NULL as NULL and the empty text as the empty text. Store tables
// the file lacks are created empty (the fixed ones, and the five yearly ones of each year the
// file has and of the current year); tables the store does not know are skipped and named.
// All or nothing: the new store is built in a file beside storePath and takes its place only
// when every table has arrived; on failure no store is left behind. The Access file is only
// read, and only by the child process `child` (see AccessReaderProcess): a file that crashes
// or hangs the reading library fails the import with BrokenAccessFileText().
Result<AccessImportSummary> ImportAccessStore(const QString& accessPath, const QString& storePath,
                                              ExistingStore existing,
                                              const AccessImportProgressHandler& progress = {},
                                              const AccessReaderChild& child = {});

}  // namespace varnhold
