#pragma once

#include <sqlite3.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "store/Sql.h"
#include "store/StoreDatabase.h"

namespace varnhold::test {

// Set-ups and checks by table and field name, for tests that fill a table the way another
// program would or look at what a routine left behind. They work on the store's own connection,
// so inside a transaction of the store they take part in it; the program itself reaches its
// data only through the typed tables. Values are texts; the empty text stands for NULL.

// Every field of a record in the file's column order, with the record's identity.
struct StoredRecord {
    long long rowId = 0;
    QStringList values;
};

inline QString QuoteName(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// A statement on the store's connection with its texts bound in order; finalized on leaving.
class StoreQuery {
public:
    StoreQuery(StoreDatabase& store, const QString& sql, const QStringList& texts = {}) {
        ok_ = store.Connection().Handle() != nullptr &&
              sqlite3_prepare_v2(store.Connection().Handle(), sql.toUtf8().constData(), -1, &stmt_,
                                 nullptr) == SQLITE_OK;
        for (int i = 0; ok_ && i < texts.size(); ++i) {
            const QByteArray bytes = texts[i].toUtf8();
            ok_ = (texts[i].isEmpty() ? sqlite3_bind_null(stmt_, i + 1)
                                      : sqlite3_bind_text(stmt_, i + 1, bytes.constData(),
                                                          static_cast<int>(bytes.size()),
                                                          SQLITE_TRANSIENT)) == SQLITE_OK;
        }
    }
    ~StoreQuery() { sqlite3_finalize(stmt_); }
    StoreQuery(const StoreQuery&) = delete;
    StoreQuery& operator=(const StoreQuery&) = delete;

    // The next row; false at the end or on a failure (Failed() tells).
    bool Next() {
        if (!ok_) return false;
        const int rc = sqlite3_step(stmt_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) ok_ = false;
        return rc == SQLITE_ROW;
    }
    bool Failed() const { return !ok_; }
    sqlite3_stmt* Get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = false;
};

// Appends one record; fields not named stay empty.
inline bool AppendRecord(StoreDatabase& store, const QString& table, const QStringList& fields,
                         const QStringList& values) {
    QStringList names, places;
    for (const QString& field : fields) {
        names << QuoteName(field);
        places << QStringLiteral("?");
    }
    const QString sql = fields.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuoteName(table))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(QuoteName(table), names.join(QLatin1Char(',')),
                                       places.join(QLatin1Char(',')));
    StoreQuery insert(store, sql, values);
    insert.Next();
    return fields.size() == values.size() && !insert.Failed();
}

// The first record (or every record) whose fields equal the texts, in table order.
inline std::vector<StoredRecord> FindRecords(StoreDatabase& store, const QString& table,
                                             const QStringList& fields, const QStringList& values,
                                             bool everyRecord) {
    QStringList conditions{QStringLiteral("1")};
    QStringList texts;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        conditions << QStringLiteral("coalesce(%1, '') = ?").arg(QuoteName(fields[i]));
        texts << values.value(i);
    }
    StoreQuery select(store, QStringLiteral("SELECT rowid, * FROM %1 WHERE %2 ORDER BY rowid")
                                 .arg(QuoteName(table), conditions.join(QStringLiteral(" AND "))));
    std::vector<StoredRecord> found;
    if (select.Failed()) return found;
    for (int i = 0; i < texts.size(); ++i) {
        const QByteArray bytes = texts[i].toUtf8();
        sqlite3_bind_text(select.Get(), i + 1, bytes.constData(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
    }
    while (select.Next()) {
        StoredRecord record;
        record.rowId = sqlite3_column_int64(select.Get(), 0);
        for (int c = 1; c < sqlite3_column_count(select.Get()); ++c) {
            record.values << sql::ColumnText(select.Get(), c);
        }
        found.push_back(record);
        if (!everyRecord) break;
    }
    return found;
}

// Sets fields of the record rowId.
inline bool UpdateRecord(StoreDatabase& store, const QString& table, long long rowId,
                         const QStringList& fields, const QStringList& values) {
    QStringList sets;
    for (const QString& field : fields) sets << QuoteName(field) + QStringLiteral("=?");
    StoreQuery update(store,
                      QStringLiteral("UPDATE %1 SET %2 WHERE rowid=%3")
                          .arg(QuoteName(table), sets.join(QLatin1Char(',')))
                          .arg(rowId),
                      values);
    update.Next();
    return !update.Failed() && sqlite3_changes(store.Connection().Handle()) == 1;
}

// Number of records; 0 when the table is missing.
inline int CountRecords(StoreDatabase& store, const QString& table) {
    StoreQuery count(store, QStringLiteral("SELECT count(*) FROM %1").arg(QuoteName(table)));
    return count.Next() ? sqlite3_column_int(count.Get(), 0) : 0;
}

}  // namespace varnhold::test
