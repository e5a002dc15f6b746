/*
 * Builds a SQLite store file from scratch at its own path. The calls go in order: Open starts one
 * transaction with journal and syncing off, CreateTable and CreateIndex lay out the tables,
 * StartRows prepares one INSERT for a table and AppendRow binds and runs it per record, then
 * Finish commits, closes and syncs, and MoveTo renames the file into place. The destructor closes
 * the connection and deletes the file unless MoveTo succeeded, so any failure before that leaves
 * nothing behind.
 */
#include "store/NewStoreFile.h"

#include <sqlite3.h>

#include <QFile>

#include "store/Sql.h"
#include "store/StoreFileOps.h"

namespace varnhold {
namespace {

// Binds a value exactly: NULL as NULL, the empty text as an empty text (the statement's own
// Bind makes the empty text NULL).
bool BindValue(sqlite3_stmt* stmt, int place, const std::optional<QString>& value) {
    if (!value) return sqlite3_bind_null(stmt, place) == SQLITE_OK;
    // An empty QString may hand back a null pointer, and a null text binds as NULL; the literal
    // keeps it an empty text. The length is in bytes, two per UTF-16 unit, and SQLITE_TRANSIENT
    // makes the engine copy the text.
    const char16_t* text =
        value->isEmpty() ? u"" : reinterpret_cast<const char16_t*>(value->utf16());
    return sqlite3_bind_text16(stmt, place, text, static_cast<int>(value->size() * 2),
                               SQLITE_TRANSIENT) == SQLITE_OK;
}

}  // namespace

// A file left at the path is removed so the store is built from an empty file.
NewStoreFile::NewStoreFile(QString path) : path_(std::move(path)) { QFile::remove(path_); }

NewStoreFile::~NewStoreFile() {
    Close();
    if (!kept_) QFile::remove(path_);
}

bool NewStoreFile::Open() {
    // The chain stops at the first step that fails; the transaction begun last stays open until
    // Finish.
    return sqlite3_open_v2(QFile::encodeName(path_).constData(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
           sql::Execute(db_, QStringLiteral("PRAGMA journal_mode=OFF")) &&
           sql::Execute(db_, QStringLiteral("PRAGMA synchronous=OFF")) &&
           sql::Execute(db_, QStringLiteral("BEGIN"));
}

bool NewStoreFile::CreateTable(const QString& name, const TableSpec& layout) {
    return sql::Execute(db_, CreateTableStatement(name, layout));
}

void NewStoreFile::CreateIndex(const QString& table, QStringView field) {
    // The result is not checked: a missing index only makes lookups slower.
    sql::Execute(db_, CreateIndexStatement(table, field));
}

bool NewStoreFile::StartRows(const QString& table, const QStringList& columns) {
    QStringList names, places;
    for (const QString& column : columns) {
        names << QuoteIdentifier(column);
        places << QStringLiteral("?");
    }
    insert_ = std::make_unique<sql::Statement>(
        db_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(QuoteIdentifier(table), names.join(QLatin1Char(',')),
                      places.join(QLatin1Char(','))));
    return insert_->Ok();
}

bool NewStoreFile::AppendRow(std::span<const std::optional<QString>> values) {
    // Without a successful StartRows there is no statement to run.
    if (!insert_ || !insert_->Ok()) return false;
    for (std::size_t c = 0; c < values.size(); ++c) {
        // Statement places count from 1, values from 0.
        if (!BindValue(insert_->Get(), static_cast<int>(c) + 1, values[c])) return false;
    }
    return insert_->Run();
}

bool NewStoreFile::Finish() {
    // The prepared insert is released before COMMIT and close, since an unfinalized statement
    // keeps the connection from closing.
    insert_.reset();
    return sql::Execute(db_, QStringLiteral("COMMIT")) && Close() && SyncToDisk(path_);
}

bool NewStoreFile::MoveTo(const QString& target) {
    // Only a successful rename keeps the file from the destructor's removal.
    kept_ = QFile::rename(path_, target);
    return kept_;
}

bool NewStoreFile::Close() {
    insert_.reset();
    // db_ is cleared whatever close answered, so a second Close, as the destructor does after
    // Finish, works on a null connection.
    const bool ok = sqlite3_close(db_) == SQLITE_OK;
    db_ = nullptr;
    return ok;
}

}  // namespace varnhold
