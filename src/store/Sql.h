#pragma once

#include <sqlite3.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

namespace varnhold::sql {

// One prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const QString& sql, bool persistent = false);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;

    bool Ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* Get() const { return stmt_; }
    // The engine's answer to the last prepare, Step or Run: SQLITE_OK, SQLITE_ROW or
    // SQLITE_DONE while all is well, an error code otherwise.
    int Result() const { return rc_; }
    bool Failed() const { return rc_ != SQLITE_OK && rc_ != SQLITE_ROW && rc_ != SQLITE_DONE; }

    // Binds a text at a 1-based place; the empty text binds NULL.
    bool Bind(int place, const QString& text);
    bool Bind(int place, long long value);
    int Step();
    // Steps to the end; true when the statement finished without error.
    bool Run();
    // Ends the statement's use so that it holds no read transaction open.
    void Reset();
    // Makes a kept statement ready for its next use: ends the last use and forgets its answer.
    // A statement that could not be prepared keeps the reason.
    void Restart();
    // How often the engine has prepared the statement again because the schema changed.
    int Reprepares() const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_MISUSE;
};

// A statement kept for reuse on one connection. The store's lookups derive from it to keep
// their plan (which column holds which field) beside the statement.
struct KeptStatement {
    virtual ~KeptStatement() = default;
    Statement statement;
    bool inUse = false;  // a use of it is under way further up the stack
    int uses = 0;
};

// The statements of one connection, kept under keys that say what they do, so that each is
// prepared once and then only bound and stepped. Clear finalizes them; a connection clears its
// own before it closes, since a statement left open keeps the file open.
class StatementCache {
public:
    std::shared_ptr<KeptStatement> Find(const QString& key) const { return kept_.value(key); }
    void Keep(const QString& key, std::shared_ptr<KeptStatement> kept) {
        kept_.insert(key, std::move(kept));
    }
    void Forget(const QString& key) { kept_.remove(key); }
    void Clear() { kept_.clear(); }

private:
    QHash<QString, std::shared_ptr<KeptStatement>> kept_;
};

// Appends a column of the current row as text bytes (UTF-8): NULL adds nothing, integers
// in decimal, reals with eight decimals, independent of the process locale.
void AppendColumnText(QByteArray& out, sqlite3_stmt* stmt, int column);
QString ColumnText(sqlite3_stmt* stmt, int column);

// Runs statements that return no rows.
bool Execute(sqlite3* db, const QString& sql);

// Why the engine failed, in plain words for the status line ("数据库文件已损坏。").
QString ErrorText(sqlite3* db, int rc);

}  // namespace varnhold::sql
