#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/Result.h"
#include "store/Connection.h"
#include "store/Schema.h"

struct sqlite3_stmt;

namespace varnhold {

template <class Layout, class RowType>
class Table;

// One record found by a lookup: its place in table order and every field in schema order.
struct FoundRecord {
    long long rowId = 0;  // the engine's identity of the record, for UpdateRecord
    // All fields of the table's layout in its order, chosen by name whatever the order of the
    // columns in the file, then any columns the layout does not know; NULL as "". A table of
    // another program gives its columns in their order.
    QStringList values;
};

// The record a lookup stands on, read from the engine only as far as it is asked for: the
// typed tables convert each field they hold straight from the engine's bytes. Valid only
// inside the visit it is handed to.
class FoundRow {
public:
    long long RowId() const;
    // Fields in the order of FoundRecord::values.
    int FieldCount() const { return static_cast<int>(columnOf_->size()); }
    // The field at a position of that order as text; empty when the lookup did not read it.
    QString Field(int position) const {
        const int column = position >= 0 && position < FieldCount()
                               ? (*columnOf_)[static_cast<std::size_t>(position)]
                               : -1;
        return column < 0 ? QString() : ColumnText(column);
    }
    // The same into `text`, reusing its buffer unless someone else holds it: a pass over a long
    // table fills one row over and over without allocating.
    void ReadField(int position, QString& text) const;
    FoundRecord Record() const;

private:
    friend class StoreDatabase;
    QString ColumnText(int column) const;
    FoundRow(sqlite3_stmt* statement, const std::vector<int>& columnOf)
        : statement_(statement), columnOf_(&columnOf) {}
    sqlite3_stmt* statement_;
    const std::vector<int>* columnOf_;  // for each field its column in the statement, or -1
};

// Why the store open on `connection` cannot be read as ours: a table of ours that lacks a field of
// its layout ("数据表“库存表”缺少字段“代码”。"), or the engine's failure to read the schema. Empty
// when every table of ours has every field; extra fields and tables of other programs are fine.
QString CheckTableLayouts(DBConnection& connection);

// Owns the one connection of a run, and makes sure the store file and
// its tables exist.
class StoreDatabase {
public:
    StoreDatabase() = default;

    // Creates <runDirectory>/<fileName> when missing, adds every missing fixed table and the
    // current year's document tables and creates our lookup indexes.
    // Existing tables and records are never touched, an existing file is never replaced.
    // Fails with the reason when the store cannot be created or opened, or when a table lacks a
    // field of its layout ("数据表“库存表”缺少字段“代码”。"); the store is closed then.
    Status Prepare(const QString& runDirectory,
                   const QString& fileName = QStringLiteral("data1.db"));
    // Connects to the store file that Prepare made for the program, changing nothing in it:
    // a second thread works through a StoreDatabase of its own. Fails with the reason when the
    // file cannot be opened.
    Status ConnectTo(const QString& filePath);
    QString FilePath() const { return filePath_; }
    bool IsOpen() const { return connection_.IsOpen(); }

    DBConnection& Connection() { return connection_; }

    // Makes sure the document tables of a year exist (empty when new).
    // Writers of documents call it before writing, so that a document written after the turn
    // of the year finds its tables. Inside a transaction a failure fails the transaction.
    bool EnsureYearTables(int year);
    bool TableExists(const QString& tableName);
    // The years, in ascending order, for which the store holds the yearly table of this base
    // name (2025 and 2026 for 2025出库单 and 2026出库单), or why it could not tell.
    Result<std::vector<int>> YearsWithTable(QStringView base);
    // Runs body inside one transaction: everything it writes is stored together, or nothing
    // when body returns false or a write fails (through UpdateRecord, AppendRecord or
    // EnsureYearTables), even when body ignored that write's flag.
    // Inside another transaction it joins that one, and its failure spoils the whole.
    // See DBConnection::RunTransaction.
    bool RunInTransaction(const std::function<bool()>& body);

    // What a transaction left in the store.
    enum class Outcome { Stored, NotStored, Unknown };
    // As RunInTransaction, for writes whose outcome the user is told. When the engine refuses
    // the commit (a failed sync), the transaction may still be in the file's log and come back
    // at the next start; the store is then opened afresh, as the next start will read it, and
    // `stored` (a lookup of what body wrote, say the document number) tells whether it is
    // there. Unknown when the store cannot be opened again or the lookup fails. The reason of
    // the refused commit stays on the connection (Connection().LastError()).
    Outcome RunCheckedTransaction(const std::function<bool()>& body,
                                  const std::function<Result<bool>()>& stored);

private:
    // The typed tables are the one way into the data: they alone reach records by table and
    // field name.
    template <class Layout, class RowType>
    friend class Table;
    friend class LibraryTable;

    // Every operation of the table layer begins afresh and answers with the reason of its own
    // failure: the first one it noted on the connection, or a plain one when it noted none (a
    // write refused because an earlier step spoiled the transaction).
    void BeginOperation() { connection_.BeginOperation(); }
    Failure FailureOfOperation() const;
    Status Answer(bool ok) const {
        if (ok) return Done();
        return FailureOfOperation();
    }

    // Number of records of a table; 0 when the table is missing.
    int CountRecords(const QString& tableName);

    // Calls visit for every record whose fields equal the given texts (every record when no
    // field is given), in table order, until visit answers false. False when the store failed.
    bool ForEachRecord(const QString& table, const QStringList& fields, const QStringList& values,
                       const std::function<bool(const FoundRecord&)>& visit);
    // Sets fields of one record found by a lookup; fields not named keep their values.
    bool UpdateRecord(const QString& table, long long rowId, const QStringList& fields,
                      const QStringList& values);
    // Appends one record; fields not named stay empty.
    bool AppendRecord(const QString& table, const QStringList& fields, const QStringList& values);
    // Removes one record found by a lookup.
    bool DeleteRecord(const QString& table, long long rowId);

    // A lookup by value (equal texts) or by part (a text held in the field, one field).
    enum class Match { Equal, Containing };
    // Calls visit for the records whose fields match the values, in table order, skipping the
    // first `offset` of them, until visit answers false or (unless everyRecord) after the
    // first. Only the fields named in `read` are read (every field when it is empty). The
    // statement of a lookup is prepared once per connection and kept. False when the store
    // failed.
    bool VisitRows(const QString& table, const QStringList& fields, const QStringList& values,
                   Match match, bool everyRecord, long long offset, const QStringList& read,
                   const std::function<bool(const FoundRow&)>& visit);
    bool VisitRecords(const QString& table, const QStringList& fields, const QStringList& values,
                      Match match, bool everyRecord, long long offset, const QStringList& read,
                      const std::function<bool(const FoundRecord&)>& visit);
    // The statement kept under key on the connection, prepared from `sql` when there is none.
    // While the kept one is in use further up the stack, a statement of its own that no one
    // keeps. It may have failed to prepare; its Result() then tells why.
    std::shared_ptr<sql::KeptStatement> KeptStatementFor(const QString& key,
                                                         const std::function<QString()>& sql);
    bool CreateTables();
    bool CreateYearTables(int year);
    void CreateIndexes(const QString& tableName, QStringView base,
                       std::span<const IndexSpec> indexes);

    DBConnection connection_;
    QString filePath_;
};

}  // namespace varnhold
