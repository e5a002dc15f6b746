#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct sqlite3;

namespace varnhold {

namespace sql {
struct KeptStatement;
class StatementCache;
}  // namespace sql

// The connection to the store file. One per thread that works with the store: a connection is
// used by one thread only.
class DBConnection {
public:
    DBConnection();
    ~DBConnection();
    DBConnection(const DBConnection&) = delete;
    DBConnection& operator=(const DBConnection&) = delete;

    // Opens an existing store file (never creates one). False when it cannot be opened or is
    // not a database; LastError() then tells why in plain words.
    // Every connection waits up to five seconds for another one that is writing.
    bool Connect(const QString& path, const QString& password = {});
    void Disconnect();
    bool IsOpen() const { return db_ != nullptr; }
    sqlite3* Handle() const { return db_; }
    // The statements the store keeps for reuse on this connection. Disconnect finalizes them
    // before it closes the file: a statement left behind would keep the file open.
    sql::StatementCache& KeptStatements() { return *kept_; }

    // Why the first operation that failed since ClearLastError (or since Connect) failed, in
    // plain words; empty while nothing failed. Every failing statement leaves its reason here,
    // so that a failure is never taken for an empty answer.
    QString LastError() const { return lastError_; }
    void ClearLastError() { lastError_.clear(); }
    // The same for one operation: the first reason noted since BeginOperation, whatever was
    // noted before it.
    void BeginOperation() { operationError_.clear(); }
    QString OperationError() const { return operationError_; }
    void NoteError(const QString& reason);
    // Notes the engine's reason for a failed call that gave rc.
    void NoteEngineError(int rc);

    // Runs statements that return no rows.
    bool Execute(const QString& sql);

    // How a transaction ended.
    enum class TransactionEnd {
        Committed,     // stored (or, inside another transaction, joined it without a failure)
        RolledBack,    // nothing stored
        CommitFailed,  // the engine refused the commit: what the file holds is not known
    };
    // Runs body inside one transaction (BEGIN IMMEDIATE): everything it writes is stored
    // together, or nothing when body returns false, throws, or any write through this
    // connection fails meanwhile (see NoteFailure). Begun inside another transaction's body it
    // joins that one: its failure spoils the outer transaction, and the outer one commits.
    TransactionEnd RunTransaction(const std::function<bool()>& body);
    bool RunInTransaction(const std::function<bool()>& body) {
        return RunTransaction(body) == TransactionEnd::Committed;
    }
    bool InTransaction() const;
    // Writers ask before every write. Inside a transaction a failed step ends all writing:
    // the transaction is rolled back anyway, and the engine may already have rolled it back
    // itself (a full disk), so that a later write would be stored on its own.
    bool MayWrite() const;

    // Writers (StoreDatabase) count every failed write here, so that a
    // transaction fails when a step inside it failed even if body ignored the flag.
    void NoteFailure() { ++failures_; }
    long long FailureCount() const { return failures_; }

private:
    sqlite3* db_ = nullptr;
    std::unique_ptr<sql::StatementCache> kept_;
    QString lastError_;
    QString operationError_;
    long long failures_ = 0;
    bool inTransactionBody_ = false;
    long long failuresAtBegin_ = 0;
};

}  // namespace varnhold
