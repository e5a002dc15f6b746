#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "store/RecordSet.h"

namespace varnhold {

// One record found by a lookup: its place in table order and every field in schema order.
struct FoundRecord {
    long long rowId = 0;   // the engine's identity of the record, for UpdateRecord
    QStringList values;    // all fields of the table, in schema order, NULL as ""
};

// Owns the one connection and the one record set of a run, and makes sure the store file and
// its tables exist.
class StoreDatabase {
public:
    StoreDatabase() = default;

    // Creates <runDirectory>/<fileName> when missing, adds every missing fixed table and the
    // current year's five tables, creates our lookup indexes, then binds the shared record set.
    // Existing tables and records are never touched, an existing file is never replaced.
    // False with ErrorText() set when the store cannot be created or opened.
    bool Prepare(const QString& runDirectory, const QString& fileName = QStringLiteral("data1.db"));
    QString ErrorText() const { return errorText_; }
    QString FilePath() const { return filePath_; }
    bool IsOpen() const { return connection_.IsOpen(); }

    DBConnection& Connection() { return connection_; }
    RecordSet& Records() { return records_; }

    // Makes sure the five document tables of a year exist (empty when new).
    bool EnsureYearTables(int year);
    bool TableExists(const QString& tableName);

    // The first record (or every record) of a table whose fields equal the given texts,
    // in table order; the empty text equals NULL; comparison is exact. Uses our indexes.
    std::vector<FoundRecord> FindRecords(const QString& table, const QStringList& fields,
                                         const QStringList& values, bool everyRecord);
    // Sets fields of one record found by FindRecords; fields not named keep their values.
    bool UpdateRecord(const QString& table, long long rowId, const QStringList& fields,
                      const QStringList& values);
    // Appends one record; fields not named stay empty.
    bool AppendRecord(const QString& table, const QStringList& fields, const QStringList& values);

    // Runs body inside one transaction: everything it writes is stored together, or nothing
    // when body returns false or a write fails. Not re-entrant.
    bool RunInTransaction(const std::function<bool()>& body);

private:
    DBConnection connection_;
    RecordSet records_;
    QString errorText_;
    QString filePath_;
};

}  // namespace varnhold
