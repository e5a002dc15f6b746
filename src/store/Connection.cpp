#include "store/Connection.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <cstring>
#include <memory>

#include "store/Sql.h"

namespace varnhold {

namespace {

// The engine takes a file of a byte or two for an empty database and would write over it, so
// any file that is not empty must begin with the database header. The header is read through
// the engine's own descriptor: opening the file once more and closing it would drop every
// POSIX lock this process holds on it, the engine's included, and another program would then
// take this connection's log for an abandoned one.
// The size comes from the directory entry: the engine reports a file of one byte as empty.
bool HasDatabaseHeader(sqlite3* db, const QFileInfo& info) {
    if (info.size() == 0) return true;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file == nullptr || file->pMethods == nullptr) {
        return false;
    }
    static const char kHeader[] = "SQLite format 3";  // 16 bytes with the terminator
    char header[sizeof kHeader] = {};
    return file->pMethods->xRead(file, header, sizeof header, 0) == SQLITE_OK &&
           std::memcmp(header, kHeader, sizeof kHeader) == 0;
}

}  // namespace

DBConnection::DBConnection() : kept_(std::make_unique<sql::StatementCache>()) {}

DBConnection::~DBConnection() { Disconnect(); }

bool DBConnection::Connect(const QString& path, const QString& password) {
    Disconnect();
    lastError_.clear();
    if (!password.isEmpty()) {
        lastError_ = QStringLiteral("数据库文件不支持密码。");
        return false;
    }
    const QFileInfo info(path);
    if (!info.isFile()) {
        lastError_ = QStringLiteral("找不到数据库文件：") + path;
        return false;
    }
    sqlite3* db = nullptr;
    // A connection belongs to one thread (a second thread makes its own), so SQLite need not
    // lock around every call.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        lastError_ = QStringLiteral("无法打开数据库文件：") + path;
        return false;
    }
    if (!HasDatabaseHeader(db, info)) {
        sqlite3_close(db);
        lastError_ = QStringLiteral("文件不是本程序的数据库：") + path;
        return false;
    }
    sqlite3_busy_timeout(db, 5000);
    // Reading the schema tells whether the file is a database at all; it writes nothing.
    const int rc =
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        lastError_ = (rc == SQLITE_NOTADB ? QStringLiteral("文件不是本程序的数据库：")
                                          : QStringLiteral("无法读取数据库文件：")) +
                     path;
        sqlite3_close(db);
        return false;
    }
    if (sqlite3_db_readonly(db, "main") != 0) {
        lastError_ = QStringLiteral("数据库文件只能读取，不能写入：") + path;
        sqlite3_close(db);
        return false;
    }
    // The write-ahead log lets a second connection read while this one writes; every commit
    // reaches the disk before it is reported done.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    db_ = db;
    return true;
}

void DBConnection::Disconnect() {
    kept_->Clear();
    if (db_ == nullptr) return;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void DBConnection::NoteError(const QString& reason) {
    // The first failure is the cause; what fails after it mostly follows from it.
    if (lastError_.isEmpty()) lastError_ = reason;
    if (operationError_.isEmpty()) operationError_ = reason;
}

void DBConnection::NoteEngineError(int rc) { NoteError(sql::ErrorText(db_, rc)); }

bool DBConnection::Execute(const QString& sql) {
    if (db_ == nullptr) return false;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) NoteEngineError(rc);
    return rc == SQLITE_OK;
}

bool DBConnection::InTransaction() const {
    return inTransactionBody_ || (db_ != nullptr && sqlite3_get_autocommit(db_) == 0);
}

bool DBConnection::MayWrite() const {
    return db_ != nullptr && (!inTransactionBody_ ||
                              (failures_ == failuresAtBegin_ && sqlite3_get_autocommit(db_) == 0));
}

DBConnection::TransactionEnd DBConnection::RunTransaction(const std::function<bool()>& body) {
    if (inTransactionBody_) {
        // Joins the transaction around it: a failure here must spoil that one as well.
        bool ok = false;
        try {
            ok = body();
        } catch (...) {
            ok = false;
        }
        if (!ok) NoteFailure();
        return ok && MayWrite() ? TransactionEnd::Committed : TransactionEnd::RolledBack;
    }
    if (db_ == nullptr || InTransaction() || !Execute(QStringLiteral("BEGIN IMMEDIATE"))) {
        if (db_ == nullptr) NoteError(QStringLiteral("数据库没有打开。"));
        NoteFailure();
        return TransactionEnd::RolledBack;
    }
    failuresAtBegin_ = failures_;
    inTransactionBody_ = true;
    bool ok = false;
    try {
        ok = body();
    } catch (...) {
        ok = false;
    }
    ok = ok && MayWrite();
    const bool committed = ok && Execute(QStringLiteral("COMMIT"));
    inTransactionBody_ = false;
    if (committed) return TransactionEnd::Committed;
    // The engine may have ended the transaction itself (a full disk, a refused commit).
    if (sqlite3_get_autocommit(db_) == 0) Execute(QStringLiteral("ROLLBACK"));
    return ok ? TransactionEnd::CommitFailed : TransactionEnd::RolledBack;
}

}  // namespace varnhold
