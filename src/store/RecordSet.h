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

// The connection to the store file. One per thread that works with the store: a connection
// and the record sets bound to it are used by one thread only.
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

    // Writers (RecordSet, StoreDatabase) count every failed write here, so that a
    // transaction fails when a step inside it failed even if body ignored the flag.
    void NoteFailure() { ++failures_; }
    long long FailureCount() const { return failures_; }
    // Changes when the data seen through this connection may have changed in ways a
    // record set did not make itself: any write, or a rollback. Cached pages compare it.
    struct Stamp {
        long long changes = -1;
        long long rollbacks = -1;
        long long connection = -1;
        bool operator==(const Stamp&) const = default;
    };
    Stamp CurrentStamp() const;
    // Counts the connects, so that a record set notices that its table belongs to an
    // earlier connection.
    long long Serial() const { return connectionSerial_; }

private:
    sqlite3* db_ = nullptr;
    std::unique_ptr<sql::StatementCache> kept_;
    QString lastError_;
    long long failures_ = 0;
    bool inTransactionBody_ = false;
    long long failuresAtBegin_ = 0;
    long long rollbacks_ = 0;
    long long connectionSerial_ = 0;
};

// A cursor over one whole table at a time, in table order (the order of adding).
// Every operation returns false on failure; nothing throws and nothing is shown.
// The empty text and NULL are one value: writing "" stores NULL, reading NULL gives "".
class RecordSet {
public:
    RecordSet();
    ~RecordSet();
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    bool BindConnection(DBConnection* connection);
    DBConnection* Connection() const;

    // Open ends the use of the table open before; a change that neither Update nor a move
    // stored is dropped, as it is by Close.
    bool Open(const QString& tableName);
    bool Close();
    bool IsOpen() const;
    bool AtEnd() const;

    // A move first stores a changed current record or a record begun with AddNew, as Update
    // would; when that fails the move does not happen. MoveNext from the last record goes to
    // the end; Move(n) beyond the last record is the end.
    bool MoveFirst();
    bool MoveNext();
    bool Move(int n);

    // Exact, whatever the position; counts a record begun with AddNew. 0 while closed.
    int RecordCount() const;
    int FieldCount() const;
    QString FieldName(int position) const;

    QString Read(const QString& field, bool* ok = nullptr) const;
    QString Read(int position, bool* ok = nullptr) const;
    // The same for a field name written as a literal: no QString is made for the name, which
    // a scan of a large table would otherwise make for every record.
    QString Read(const char* field, bool* ok = nullptr) const;
    bool Write(const QString& field, const QString& text);
    bool Write(int position, const QString& text);

    bool AddNew();
    bool Update();
    // Removes the current record at once; the position stays on the removed record (reads
    // give "" and false) until the next move, so MoveNext reaches the record after it.
    bool Delete();

private:
    struct State;
    State* state_;
};

}  // namespace varnhold
