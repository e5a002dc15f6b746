/*
 * Wraps the SQLite C interface. Statement owns one prepared statement, finalizing it on
 * destruction or move-assignment, and binds, steps and resets it. The free functions turn a result
 * column into text and an engine result code into a reason to show the user. A statement that
 * failed to prepare keeps a null handle, and its methods then report failure or do nothing.
 */
#include "store/Sql.h"

#include <QString>
#include <utility>

namespace varnhold::sql {

Statement::Statement(sqlite3* db, const QString& sql, bool persistent) {
    if (db == nullptr) return;
    const QByteArray utf8 = sql.toUtf8();
    // The length counts the terminating NUL that QByteArray keeps, which the engine accepts as a
    // sign the text ends there.
    rc_ = sqlite3_prepare_v3(db, utf8.constData(), static_cast<int>(utf8.size()) + 1,
                             persistent ? SQLITE_PREPARE_PERSISTENT : 0, &stmt_, nullptr);
    if (rc_ != SQLITE_OK) {
        // Finalizing a null handle does nothing, so this is harmless whether or not the engine
        // left a handle behind.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

// The source is left without a handle, so its destructor finalizes nothing twice.
Statement::Statement(Statement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), rc_(other.rc_) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
        rc_ = other.rc_;
    }
    return *this;
}

bool Statement::Bind(int place, const QString& text) {
    if (stmt_ == nullptr) return false;
    // Empty text is stored as NULL, keeping the rule that "" and NULL are one value.
    if (text.isEmpty()) return sqlite3_bind_null(stmt_, place) == SQLITE_OK;
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the bytes, since utf8 is gone once Bind returns.
    return sqlite3_bind_text(stmt_, place, utf8.constData(), static_cast<int>(utf8.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

bool Statement::Bind(int place, long long value) {
    return stmt_ != nullptr && sqlite3_bind_int64(stmt_, place, value) == SQLITE_OK;
}

int Statement::Step() {
    if (stmt_ != nullptr) rc_ = sqlite3_step(stmt_);
    // rc_ keeps the last step's result; without a statement the engine is not called and
    // SQLITE_MISUSE is returned.
    return stmt_ == nullptr ? SQLITE_MISUSE : rc_;
}

// Any rows are stepped past and dropped; the reset readies the statement for reuse, and only
// SQLITE_DONE counts as success.
bool Statement::Run() {
    int rc = Step();
    while (rc == SQLITE_ROW) rc = Step();
    Reset();
    return rc == SQLITE_DONE;
}

void Statement::Reset() {
    if (stmt_ != nullptr) sqlite3_reset(stmt_);
}

// Unlike Reset, this also clears the remembered result to SQLITE_OK.
void Statement::Restart() {
    if (stmt_ == nullptr) return;
    sqlite3_reset(stmt_);
    rc_ = SQLITE_OK;
}

int Statement::Reprepares() const {
    return stmt_ == nullptr ? 0 : sqlite3_stmt_status(stmt_, SQLITE_STMTSTATUS_REPREPARE, 0);
}

void AppendColumnText(QByteArray& out, sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_NULL:
            // NULL appends nothing, so it reads as the empty text.
            return;
        case SQLITE_INTEGER:
            out += QByteArray::number(sqlite3_column_int64(stmt, column));
            return;
        case SQLITE_FLOAT:
            // Floats get eight decimals: 2.5 becomes "2.50000000".
            out += QByteArray::number(sqlite3_column_double(stmt, column), 'f', 8);
            return;
        default: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            out.append(text, sqlite3_column_bytes(stmt, column));
        }
    }
}

QString ColumnText(sqlite3_stmt* stmt, int column) {
    // Texts, by far the most values, go straight from the engine's bytes.
    if (sqlite3_column_type(stmt, column) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
    }
    QByteArray bytes;
    AppendColumnText(bytes, stmt, column);
    return QString::fromUtf8(bytes);
}

bool Execute(sqlite3* db, const QString& sql) {
    return db != nullptr &&
           sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

QString ErrorText(sqlite3* db, int rc) {
    if (db == nullptr) return QStringLiteral("数据库没有打开。");
    // Masking keeps the primary code of an extended one: SQLITE_IOERR_READ, 266, gives 266 & 0xff
    // = 10, SQLITE_IOERR.
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return QStringLiteral("数据库文件已损坏。");
        case SQLITE_FULL:
            return QStringLiteral("磁盘已满，数据无法写入。");
        case SQLITE_IOERR:
            return QStringLiteral("读写数据库文件时出错。");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral("数据库正被另一个程序使用。");
        case SQLITE_READONLY:
            return QStringLiteral("数据库文件只能读取，不能写入。");
        case SQLITE_NOMEM:
            return QStringLiteral("内存不足。");
        case SQLITE_CANTOPEN:
            return QStringLiteral("无法打开数据库文件。");
        case SQLITE_CONSTRAINT:
            return QStringLiteral("数据库拒绝了这次写入。");
        default:
            break;
    }
    // The engine names a missing table or field in its message; the rest stays a code.
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    const QString noTable = QStringLiteral("no such table: ");
    const QString noField = QStringLiteral("no such column: ");
    if (message.startsWith(noTable)) {
        return QStringLiteral("数据表“%1”不存在。").arg(message.mid(noTable.size()));
    }
    if (message.startsWith(noField)) {
        return QStringLiteral("数据表缺少字段“%1”。").arg(message.mid(noField.size()));
    }
    // The full, unmasked code is shown.
    return QStringLiteral("数据库操作失败（错误代码 %1）。").arg(rc);
}

}  // namespace varnhold::sql
