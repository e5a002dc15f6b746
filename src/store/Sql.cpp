#include "store/Sql.h"

#include <utility>

namespace varnhold::sql {

Statement::Statement(sqlite3* db, const QString& sql, bool persistent) {
    if (db == nullptr) return;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v3(db, utf8.constData(), static_cast<int>(utf8.size()) + 1,
                           persistent ? SQLITE_PREPARE_PERSISTENT : 0, &stmt_,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

bool Statement::Bind(int place, const QString& text) {
    if (stmt_ == nullptr) return false;
    if (text.isEmpty()) return sqlite3_bind_null(stmt_, place) == SQLITE_OK;
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text(stmt_, place, utf8.constData(), static_cast<int>(utf8.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

bool Statement::Bind(int place, long long value) {
    return stmt_ != nullptr && sqlite3_bind_int64(stmt_, place, value) == SQLITE_OK;
}

int Statement::Step() { return stmt_ == nullptr ? SQLITE_MISUSE : sqlite3_step(stmt_); }

bool Statement::Run() {
    int rc = Step();
    while (rc == SQLITE_ROW) rc = Step();
    Reset();
    return rc == SQLITE_DONE;
}

void Statement::Reset() {
    if (stmt_ != nullptr) sqlite3_reset(stmt_);
}

void AppendColumnText(QByteArray& out, sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_NULL:
            return;
        case SQLITE_INTEGER:
            out += QByteArray::number(sqlite3_column_int64(stmt, column));
            return;
        case SQLITE_FLOAT:
            out += QByteArray::number(sqlite3_column_double(stmt, column), 'f', 8);
            return;
        default: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            out.append(text, sqlite3_column_bytes(stmt, column));
        }
    }
}

QString ColumnText(sqlite3_stmt* stmt, int column) {
    QByteArray bytes;
    AppendColumnText(bytes, stmt, column);
    return QString::fromUtf8(bytes);
}

bool Execute(sqlite3* db, const QString& sql) {
    return db != nullptr &&
           sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace varnhold::sql
