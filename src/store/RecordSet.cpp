#include "store/RecordSet.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/Schema.h"
#include "store/Sql.h"

namespace varnhold {

// ---- DBConnection ----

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
    ++connectionSerial_;
    return true;
}

void DBConnection::Disconnect() {
    kept_->Clear();
    if (db_ == nullptr) return;
    // Statements a record set still holds are finalized by it later.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    ++connectionSerial_;
}

void DBConnection::NoteError(const QString& reason) {
    // The first failure is the cause; what fails after it mostly follows from it.
    if (lastError_.isEmpty()) lastError_ = reason;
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
    ++rollbacks_;
    return ok ? TransactionEnd::CommitFailed : TransactionEnd::RolledBack;
}

DBConnection::Stamp DBConnection::CurrentStamp() const {
    return {db_ != nullptr ? sqlite3_total_changes64(db_) : -1, rollbacks_, connectionSerial_};
}

// ---- RecordSet ----

namespace {

// Records are fetched in pages in table order, so that a scan of a large table holds only
// one page in memory and each page costs one short read.
constexpr int kPageRows = 512;

// How a page is chosen: the records after a rowid, from a rowid on, from a position in table
// order, or the one record of a rowid.
enum class PageKind : char { After = 'n', From = 'f', At = 'a', One = 'o' };

}  // namespace

struct RecordSet::State {
    DBConnection* connection = nullptr;
    long long serial = -1;  // of the connection the table was opened on
    bool open = false;
    QString quotedTable;
    QStringList fields;
    QHash<QString, int> fieldIndex;
    std::vector<QByteArray> utf8Fields;
    // Prepared page statements by kind and fields, kept while the table is open.
    std::map<std::string, std::unique_ptr<sql::Statement>> statements;

    // A page holds only the fields that the routine has read since Open (all of them until it
    // has read any), so that a scan reading three fields does not decode sixteen. Reading
    // another field takes the page again with that field.
    std::vector<char> wanted;    // per field: read since Open
    std::vector<char> pageMask;  // per field: held by the page

    // The page: row r's field f ends at ends[r * fields + f] in bytes (UTF-8).
    std::vector<long long> rowIds;
    std::vector<char> deleted;
    std::vector<int> ends;
    QByteArray bytes;
    std::size_t index = 0;
    bool atEnd = true;
    bool pageIsLast = false;    // no record follows the page
    long long pageStart = -1;   // position of the page's first row in table order, -1 unknown
    long long count = -1;       // -1 until counted
    DBConnection::Stamp stamp;  // of the data the page and count were taken from

    bool adding = false;
    bool edited = false;
    std::vector<std::optional<QString>> edits;

    bool Usable() const {
        return open && connection != nullptr && connection->IsOpen() &&
               connection->Serial() == serial;
    }
    sqlite3* Db() const { return connection->Handle(); }
    int Width() const { return static_cast<int>(fields.size()); }
    std::size_t Rows() const { return rowIds.size(); }
    bool OnRecord() const { return !atEnd && index < Rows() && deleted[index] == 0; }

    void Fail() const {
        if (connection != nullptr) connection->NoteFailure();
    }
    // Leaves the engine's reason of a failed statement with the connection.
    void NoteError(const sql::Statement& statement) const {
        if (connection != nullptr && statement.Failed()) {
            connection->NoteEngineError(statement.Result());
        }
    }

    int FieldIndex(const QString& name) const { return fieldIndex.value(name, -1); }
    int FieldIndex(const char* utf8Name) const {
        for (std::size_t f = 0; f < utf8Fields.size(); ++f) {
            if (std::strcmp(utf8Fields[f].constData(), utf8Name) == 0) return static_cast<int>(f);
        }
        return -1;
    }

    QString Cell(std::size_t row, int field) const {
        const std::size_t k = row * Width() + field;
        const int start = k == 0 ? 0 : ends[k - 1];
        return QString::fromUtf8(bytes.constData() + start, ends[k] - start);
    }

    std::vector<char> NextMask() const {
        const bool any = std::find(wanted.begin(), wanted.end(), 1) != wanted.end();
        return any ? wanted : std::vector<char>(fields.size(), 1);
    }

    sql::Statement& PageStatement(PageKind kind, const std::vector<char>& mask) {
        const std::string key = static_cast<char>(kind) + std::string(mask.begin(), mask.end());
        std::unique_ptr<sql::Statement>& statement = statements[key];
        if (statement) return *statement;
        QStringList columns{QStringLiteral("rowid")};
        for (int f = 0; f < Width(); ++f) {
            if (mask[f]) columns << QuoteIdentifier(fields[f]);
        }
        const QString order = QStringLiteral(" ORDER BY rowid LIMIT %1").arg(kPageRows);
        QString sql = QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) +
                      QStringLiteral(" FROM ") + quotedTable;
        switch (kind) {
            case PageKind::After:
                sql += QStringLiteral(" WHERE rowid > ?") + order;
                break;
            case PageKind::From:
                sql += QStringLiteral(" WHERE rowid >= ?") + order;
                break;
            case PageKind::At:
                sql += order + QStringLiteral(" OFFSET ?");
                break;
            case PageKind::One:
                sql += QStringLiteral(" WHERE rowid = ?");
                break;
        }
        statement = std::make_unique<sql::Statement>(Db(), sql, true);
        return *statement;
    }

    void ClearPage() {
        rowIds.clear();
        deleted.clear();
        ends.clear();
        bytes.resize(0);  // keeps the buffer for the next page
        index = 0;
    }

    // Appends the fields of a statement's current row: the fields of mask, the others empty.
    static void AppendFields(QByteArray& out, std::vector<int>& outEnds, sqlite3_stmt* stmt,
                             const std::vector<char>& mask) {
        int column = 1;
        for (char held : mask) {
            if (held) sql::AppendColumnText(out, stmt, column++);
            outEnds.push_back(static_cast<int>(out.size()));
        }
    }

    // Replaces the page by the records a page statement gives for its argument.
    bool LoadPage(PageKind kind, long long argument, long long start,
                  const std::vector<char>& mask) {
        ClearPage();
        sql::Statement& statement = PageStatement(kind, mask);
        int rc = SQLITE_ERROR;
        if (statement.Bind(1, argument)) {
            while ((rc = statement.Step()) == SQLITE_ROW) {
                rowIds.push_back(sqlite3_column_int64(statement.Get(), 0));
                deleted.push_back(0);
                AppendFields(bytes, ends, statement.Get(), mask);
            }
        }
        NoteError(statement);
        statement.Reset();
        stamp = connection->CurrentStamp();
        pageMask = mask;
        const bool ok = rc == SQLITE_DONE;
        if (!ok) ClearPage();
        pageIsLast = ok && Rows() < static_cast<std::size_t>(kPageRows);
        pageStart = ok ? start : -1;
        atEnd = Rows() == 0;
        return ok;
    }

    // Takes the page again from the current record on; a current record that is gone stays
    // current as a removed one.
    void ReloadFromCurrent() {
        const long long current = rowIds[index];
        // The engine gives the rowid of a removed last record to the next record added, which
        // then follows the removed one in table order and must not take its place.
        const bool removed = deleted[index] != 0;
        const long long start = pageStart >= 0 ? pageStart + static_cast<long long>(index) : -1;
        LoadPage(PageKind::From, current, start, NextMask());
        if (removed || Rows() == 0 || rowIds[0] != current) {
            rowIds.insert(rowIds.begin(), current);
            deleted.insert(deleted.begin(), 1);
            ends.insert(ends.begin(), Width(), 0);
            pageStart = -1;
        }
        index = 0;
        atEnd = false;
    }

    // A page taken before someone else changed the data is taken again.
    void Refresh() {
        if (connection->CurrentStamp() == stamp) return;
        count = -1;
        if (atEnd || index >= Rows()) {
            ClearPage();
            pageIsLast = false;
            pageStart = -1;
            atEnd = true;
            stamp = connection->CurrentStamp();
            return;
        }
        pageStart = -1;
        ReloadFromCurrent();
    }

    void Discard() {
        adding = false;
        edited = false;
        edits.assign(fields.size(), std::nullopt);
    }

    bool Insert() {
        QStringList columns, places;
        for (int f = 0; f < Width(); ++f) {
            if (!edits[f]) continue;
            columns << QuoteIdentifier(fields[f]);
            places << QStringLiteral("?");
        }
        const QString sql = columns.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedTable)
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(quotedTable, columns.join(QLatin1Char(',')),
                                           places.join(QLatin1Char(',')));
        sql::Statement insert(Db(), sql);
        int place = 1;
        for (int f = 0; f < Width(); ++f) {
            if (edits[f]) insert.Bind(place++, *edits[f]);
        }
        if (!insert.Run()) {
            NoteError(insert);
            return false;
        }
        const long long rowId = sqlite3_last_insert_rowid(Db());
        Discard();
        const long long known = count;
        if (!LoadPage(PageKind::From, rowId, known, NextMask())) return false;
        count = known >= 0 ? known + 1 : -1;
        return OnRecord();
    }

    bool UpdateCurrent() {
        if (!OnRecord()) return false;
        QStringList sets;
        for (int f = 0; f < Width(); ++f) {
            if (edits[f]) sets << QuoteIdentifier(fields[f]) + QStringLiteral("=?");
        }
        sql::Statement update(Db(), QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?")
                                        .arg(quotedTable, sets.join(QLatin1Char(','))));
        int place = 1;
        for (int f = 0; f < Width(); ++f) {
            if (edits[f]) update.Bind(place++, *edits[f]);
        }
        update.Bind(place, rowIds[index]);
        if (!update.Run()) {
            NoteError(update);
            return false;
        }
        if (sqlite3_changes(Db()) != 1) return false;
        Discard();
        return ReloadCurrentRow();
    }

    // Takes the stored values of the current record into the page after a change.
    bool ReloadCurrentRow() {
        sql::Statement& one = PageStatement(PageKind::One, pageMask);
        QByteArray row;
        std::vector<int> rowEnds;
        const bool found = one.Bind(1, rowIds[index]) && one.Step() == SQLITE_ROW;
        if (found) AppendFields(row, rowEnds, one.Get(), pageMask);
        NoteError(one);
        one.Reset();
        if (!found) return false;
        const std::size_t first = index * Width();
        const int start = first == 0 ? 0 : ends[first - 1];
        const int oldLength = ends[first + Width() - 1] - start;
        bytes.replace(start, oldLength, row);
        for (int f = 0; f < Width(); ++f) ends[first + f] = start + rowEnds[f];
        const int shift = static_cast<int>(row.size()) - oldLength;
        for (std::size_t k = first + Width(); k < ends.size(); ++k) ends[k] += shift;
        stamp = connection->CurrentStamp();
        return true;
    }

    // Stores a record begun with AddNew or a changed current record, as Update does. A store
    // that fails drops the change, so that the caller's next move goes on.
    bool StorePending() {
        if (!adding && !edited) return true;
        const bool ok = connection->MayWrite() && (adding ? Insert() : UpdateCurrent());
        if (!ok) {
            Discard();
            Fail();
        }
        return ok;
    }

    // Prepares to move: the data is current and a pending change is stored.
    bool BeginMove() {
        if (!Usable()) return false;
        Refresh();
        return StorePending();
    }
};

RecordSet::RecordSet() : state_(new State) {}

RecordSet::~RecordSet() { delete state_; }

bool RecordSet::BindConnection(DBConnection* connection) {
    Close();
    state_->connection = connection;
    return connection != nullptr;
}

DBConnection* RecordSet::Connection() const { return state_->connection; }

bool RecordSet::Open(const QString& tableName) {
    Close();
    State& s = *state_;
    if (s.connection == nullptr || !s.connection->IsOpen()) return false;
    const QString table = QuoteIdentifier(tableName);
    const sql::Statement probe(s.connection->Handle(), QStringLiteral("SELECT * FROM ") + table +
                                                           QStringLiteral(" LIMIT 0"));
    if (!probe.Ok()) {  // no such table
        s.NoteError(probe);
        return false;
    }
    QStringList columns;
    for (int f = 0; f < sqlite3_column_count(probe.Get()); ++f) {
        columns << QString::fromUtf8(sqlite3_column_name(probe.Get(), f));
    }
    // Positions follow our layout whatever the order of the columns in the file.
    const QString missing = MissingField(tableName, columns);
    if (!missing.isEmpty()) {
        s.connection->NoteError(MissingFieldText(tableName, missing));
        return false;
    }
    const QStringList fields = FieldsInSchemaOrder(tableName, columns);
    const int width = static_cast<int>(fields.size());
    for (int f = 0; f < width; ++f) {
        const QString& name = fields[f];
        s.fields << name;
        s.utf8Fields.push_back(name.toUtf8());
        if (!s.fieldIndex.contains(name)) s.fieldIndex.insert(name, f);
    }
    s.quotedTable = table;
    s.serial = s.connection->Serial();
    s.open = true;
    s.count = -1;
    s.wanted.assign(width, 0);
    s.Discard();
    if (!s.LoadPage(PageKind::At, 0, 0, s.NextMask())) {
        Close();
        return false;
    }
    return true;
}

bool RecordSet::Close() {
    State& s = *state_;
    const bool wasOpen = s.open;
    s.open = false;
    s.statements.clear();
    s.fields.clear();
    s.fieldIndex.clear();
    s.utf8Fields.clear();
    s.wanted.clear();
    s.pageMask.clear();
    s.ClearPage();
    s.atEnd = true;
    s.pageIsLast = false;
    s.pageStart = -1;
    s.count = -1;
    s.Discard();
    return wasOpen;
}

bool RecordSet::IsOpen() const { return state_->Usable(); }

bool RecordSet::AtEnd() const {
    State& s = *state_;
    if (!s.Usable()) return true;
    if (s.adding) return false;
    s.Refresh();
    return s.atEnd || s.index >= s.Rows();
}

bool RecordSet::MoveFirst() { return Move(0); }

bool RecordSet::MoveNext() {
    State& s = *state_;
    if (!s.BeginMove() || s.atEnd) return false;
    ++s.index;
    if (s.index < s.Rows()) return true;
    if (s.pageIsLast) {
        s.atEnd = true;
        return true;
    }
    const long long start = s.pageStart >= 0 ? s.pageStart + static_cast<long long>(s.Rows()) : -1;
    return s.LoadPage(PageKind::After, s.rowIds.back(), start, s.NextMask());
}

bool RecordSet::Move(int n) {
    State& s = *state_;
    if (n < 0 || !s.BeginMove()) return false;
    if (s.pageStart >= 0 && n >= s.pageStart) {
        const std::size_t offset = static_cast<std::size_t>(n - s.pageStart);
        if (offset < s.Rows()) {
            s.index = offset;
            s.atEnd = false;
            return true;
        }
        if (s.pageIsLast) {
            s.index = s.Rows();
            s.atEnd = true;
            return true;
        }
    }
    return s.LoadPage(PageKind::At, n, n, s.NextMask());
}

int RecordSet::RecordCount() const {
    State& s = *state_;
    if (!s.Usable()) return 0;
    s.Refresh();
    if (s.count < 0) {
        sql::Statement count(s.Db(), QStringLiteral("SELECT count(*) FROM ") + s.quotedTable);
        if (count.Step() != SQLITE_ROW) {
            s.NoteError(count);
            return s.adding ? 1 : 0;
        }
        s.count = sqlite3_column_int64(count.Get(), 0);
    }
    return static_cast<int>(s.count) + (s.adding ? 1 : 0);
}

int RecordSet::FieldCount() const { return state_->Usable() ? state_->Width() : 0; }

QString RecordSet::FieldName(int position) const {
    const State& s = *state_;
    return s.Usable() && position >= 0 && position < s.Width() ? s.fields[position] : QString();
}

QString RecordSet::Read(const QString& field, bool* ok) const {
    if (!state_->Usable()) {
        if (ok != nullptr) *ok = false;
        return {};
    }
    return Read(state_->FieldIndex(field), ok);
}

QString RecordSet::Read(const char* field, bool* ok) const {
    return Read(state_->Usable() && field != nullptr ? state_->FieldIndex(field) : -1, ok);
}

QString RecordSet::Read(int position, bool* ok) const {
    State& s = *state_;
    if (ok != nullptr) *ok = false;
    if (!s.Usable() || position < 0 || position >= s.Width()) return {};
    if (!s.adding) {
        s.Refresh();
        if (!s.OnRecord()) return {};
    }
    if (ok != nullptr) *ok = true;
    if (s.edits[position]) return *s.edits[position];
    if (s.adding) return {};
    s.wanted[position] = 1;
    if (!s.pageMask[position]) {
        s.ReloadFromCurrent();
        if (!s.OnRecord()) {  // the record went away meanwhile
            if (ok != nullptr) *ok = false;
            return {};
        }
    }
    return s.Cell(s.index, position);
}

bool RecordSet::Write(const QString& field, const QString& text) {
    return Write(state_->Usable() ? state_->FieldIndex(field) : -1, text);
}

bool RecordSet::Write(int position, const QString& text) {
    State& s = *state_;
    if (!s.Usable() || position < 0 || position >= s.Width()) {
        s.Fail();
        return false;
    }
    if (!s.adding) {
        s.Refresh();
        if (!s.OnRecord()) {
            s.Fail();
            return false;
        }
        s.edited = true;
    }
    s.edits[position] = text;
    return true;
}

bool RecordSet::AddNew() {
    State& s = *state_;
    if (!s.BeginMove()) {
        s.Fail();
        return false;
    }
    s.Discard();
    s.adding = true;
    return true;
}

bool RecordSet::Update() {
    State& s = *state_;
    if (!s.Usable()) {
        s.Fail();
        return false;
    }
    s.Refresh();
    return s.StorePending();
}

bool RecordSet::Delete() {
    State& s = *state_;
    if (!s.Usable()) {
        s.Fail();
        return false;
    }
    if (s.adding) {  // a record not stored yet is simply dropped
        s.Discard();
        return true;
    }
    s.Refresh();
    s.Discard();
    sql::Statement remove(s.Db(),
                          QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(s.quotedTable));
    if (!s.OnRecord() || !s.connection->MayWrite() || !remove.Bind(1, s.rowIds[s.index]) ||
        !remove.Run() || sqlite3_changes(s.Db()) != 1) {
        s.NoteError(remove);
        s.Fail();
        return false;
    }
    s.deleted[s.index] = 1;
    if (s.count > 0) --s.count;
    s.pageStart = -1;
    s.stamp = s.connection->CurrentStamp();
    return true;
}

}  // namespace varnhold
