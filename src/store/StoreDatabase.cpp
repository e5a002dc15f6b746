#include "store/StoreDatabase.h"

#include <sqlite3.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <optional>
#include <utility>
#include <vector>

#include "common/DateTime.h"
#include "store/Members.h"
#include "store/Sql.h"

namespace varnhold {
namespace {

// Makes a new, empty store file. Switching it to the write-ahead log writes the file header,
// so the file is a database from now on.
bool CreateDatabaseFile(const QString& path) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) == SQLITE_OK &&
              sql::Execute(db, QStringLiteral("PRAGMA journal_mode=WAL"));
    sqlite3_close(db);
    if (!ok) {
        // Only an empty file this routine made itself is removed again.
        const QFileInfo made(path);
        if (made.isFile() && made.size() == 0) QFile::remove(path);
    }
    return ok;
}

// Whether a column declared with this type compares as text. A column of another affinity
// converts a bound text that looks like a number ("007", "2.5"), so "=" would find values that
// Read gives in another form, and miss numbers stored in a column without a type.
bool ComparesAsText(const QString& declaredType) {
    const QString type = declaredType.toUpper();
    return !type.contains(QLatin1String("INT")) &&
           (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) ||
            type.contains(QLatin1String("TEXT")));
}

// The columns of a table in the file's order, with their declared types; empty for a table
// that does not exist. Notes the reason when the engine fails.
struct ColumnInfo {
    QString name;
    QString type;
};

std::vector<ColumnInfo> TableColumns(DBConnection& connection, const QString& table) {
    std::vector<ColumnInfo> columns;
    sql::Statement info(connection.Handle(),
                        QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
    info.Bind(1, table);
    while (info.Step() == SQLITE_ROW) {
        columns.push_back({sql::ColumnText(info.Get(), 0), sql::ColumnText(info.Get(), 1)});
    }
    if (info.Failed()) connection.NoteEngineError(info.Result());
    return columns;
}

QStringList ColumnNames(const std::vector<ColumnInfo>& columns) {
    QStringList names;
    for (const ColumnInfo& column : columns) names << column.name;
    return names;
}

// A lookup: the fields it gives (in schema order, chosen by name, so that another column
// order or extra columns never shift a value), "WHERE" conditions for the text columns (the
// empty text matches NULL and the empty text, any other text matches exactly, and each
// condition keeps the field's index usable), and for the other columns their place in the
// select list with the value their text must read as. A plan depends on which values are empty,
// never on the values themselves, so that its statement serves every lookup of its kind.
struct LookupPlan {
    QString sql;  // "SELECT rowid, ... FROM table WHERE ... ORDER BY rowid"
    // For each field of a record (schema order) its column in the select list; -1 for a field
    // not read.
    std::vector<int> columnOf;
    std::vector<int> bound;    // for each "?" of the WHERE in order, the value it takes
    bool bindsOffset = false;  // "OFFSET ?" follows the WHERE's values
    struct ReadCheck {
        int column;  // in the select list
        int value;   // the value it must read as
    };
    std::vector<ReadCheck> compareRead;
};

// Plans a lookup of records whose fields equal the values, or (containing) hold them. Only the
// fields named in `read` are read (every field when it is empty); the others stay empty. A
// lookup that skips records (`skips`) leaves the skipping to the engine when it can.
std::optional<LookupPlan> PlanLookup(DBConnection& connection, const QString& table,
                                     const QStringList& fields, const QStringList& values,
                                     bool containing, const QStringList& read, bool skips) {
    const std::vector<ColumnInfo> columns = TableColumns(connection, table);
    if (columns.empty()) {
        connection.NoteError(QStringLiteral("数据表“%1”不存在。").arg(table));
        return std::nullopt;
    }
    const QStringList names = ColumnNames(columns);
    const QString missing = MissingField(table, names);
    if (!missing.isEmpty()) {
        connection.NoteError(MissingFieldText(table, missing));
        return std::nullopt;
    }
    const QStringList given = FieldsInSchemaOrder(table, names);
    LookupPlan plan;
    plan.columnOf.assign(static_cast<std::size_t>(given.size()), -1);
    QStringList selected;
    for (qsizetype i = 0; i < given.size(); ++i) {
        if (!read.isEmpty() && !read.contains(given[i])) continue;
        selected << given[i];
        plan.columnOf[static_cast<std::size_t>(i)] = static_cast<int>(selected.size());
    }
    QStringList conditions;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const qsizetype column = names.indexOf(fields[i]);
        if (column < 0) {
            connection.NoteError(MissingFieldText(table, fields[i]));
            return std::nullopt;
        }
        // Every text holds the empty text, NULL (the empty text) included.
        if (containing && values[i].isEmpty()) continue;
        if (!ComparesAsText(columns[column].type)) {
            qsizetype place = selected.indexOf(fields[i]);
            if (place < 0) {
                place = selected.size();
                selected << fields[i];
            }
            plan.compareRead.push_back({static_cast<int>(place) + 1, static_cast<int>(i)});
            continue;
        }
        const QString field = QuoteIdentifier(fields[i]);
        // Byte for byte even where a column was declared to ignore case or trailing blanks.
        if (containing) {
            conditions << QStringLiteral("instr(%1, ?) > 0").arg(field);
            plan.bound.push_back(static_cast<int>(i));
        } else if (values[i].isEmpty()) {
            conditions << QStringLiteral("(%1 IS NULL OR %1 = '' COLLATE BINARY)").arg(field);
        } else {
            conditions << field + QStringLiteral(" = ? COLLATE BINARY");
            plan.bound.push_back(static_cast<int>(i));
        }
    }
    QStringList quoted{QStringLiteral("rowid")};
    for (const QString& name : selected) quoted << QuoteIdentifier(name);
    plan.sql = QStringLiteral("SELECT ") + quoted.join(QLatin1Char(',')) +
               QStringLiteral(" FROM ") + QuoteIdentifier(table);
    if (!conditions.isEmpty()) {
        plan.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    // The rowid is the table order; an index on one field lists equal keys in rowid order.
    plan.sql += QStringLiteral(" ORDER BY rowid");
    // Records whose values are compared as read are counted only once they match.
    plan.bindsOffset = skips && plan.compareRead.empty();
    if (plan.bindsOffset) plan.sql += QStringLiteral(" LIMIT -1 OFFSET ?");
    return plan;
}

// What makes two lookups share a statement: the table, the kind of match, the fields compared
// and which of their values are empty, the fields read, and whether records are skipped.
QString LookupKey(const QString& table, const QStringList& fields, const QStringList& values,
                  bool containing, const QStringList& read, bool skips) {
    constexpr QChar kUnit(0x1f);
    QString key = containing ? QStringLiteral("part") : QStringLiteral("equal");
    key += kUnit;
    key += table;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        key += kUnit;
        key += fields[i];
        key += values[i].isEmpty() ? QLatin1Char('0') : QLatin1Char('1');
    }
    key += QChar(0x1e);
    for (const QString& name : read) {
        key += name;
        key += kUnit;
    }
    if (skips) key += QStringLiteral("skip");
    return key;
}

// A kept lookup statement with its plan.
struct KeptLookup : sql::KeptStatement {
    LookupPlan plan;
};

// One use of a kept statement: it starts afresh and is marked in use; at the end it holds no
// read transaction open.
class StatementUse {
public:
    explicit StatementUse(sql::KeptStatement& kept) : kept_(kept) {
        kept_.inUse = true;
        ++kept_.uses;
        kept_.statement.Restart();
    }
    ~StatementUse() {
        kept_.statement.Reset();
        kept_.inUse = false;
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sql::KeptStatement& kept_;
};

}  // namespace

Status StoreDatabase::Prepare(const QString& runDirectory, const QString& fileName) {
    connection_.Disconnect();
    filePath_ = QDir(runDirectory).filePath(fileName);
    if (!QFileInfo(runDirectory).isDir()) {
        return Fail(QStringLiteral("运行目录不存在，无法建立数据库文件：") + runDirectory);
    }
    const QFileInfo file(filePath_);
    if (file.exists() && !file.isFile()) {
        return Fail(QStringLiteral("数据库文件的位置上是一个文件夹：") + filePath_);
    }
    if (!file.exists() && !CreateDatabaseFile(filePath_)) {
        return Fail(QStringLiteral("无法在运行目录中建立数据库文件：") + filePath_);
    }
    if (!connection_.Connect(filePath_)) return Fail(connection_.LastError());
    // A table of another layout would be misread by position; a missing field refuses the store
    // before anything is written. Extra fields are kept and read by no one.
    const QString layoutFault = CheckTableLayouts(connection_);
    if (!layoutFault.isEmpty()) {
        connection_.Disconnect();
        return Fail(layoutFault);
    }
    if (!CreateTables()) {
        connection_.Disconnect();
        return Fail(QStringLiteral("无法在数据库文件中建立数据表：") + filePath_);
    }
    connection_.ClearLastError();
    return Done();
}

Status StoreDatabase::ConnectTo(const QString& filePath) {
    filePath_ = filePath;
    if (!connection_.Connect(filePath_)) return Fail(connection_.LastError());
    return Done();
}

Failure StoreDatabase::FailureOfOperation() const {
    const QString reason = connection_.OperationError();
    return Fail(reason.isEmpty() ? QStringLiteral("数据库操作失败。") : reason);
}

QString CheckTableLayouts(DBConnection& connection) {
    sql::Statement tables(connection.Handle(),
                          QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                         "ORDER BY rowid"));
    QStringList names;
    while (tables.Step() == SQLITE_ROW) names << sql::ColumnText(tables.Get(), 0);
    if (tables.Failed()) return sql::ErrorText(connection.Handle(), tables.Result());
    for (const QString& table : names) {
        if (LayoutOfTable(table) == nullptr) continue;
        const std::vector<ColumnInfo> columns = TableColumns(connection, table);
        if (!connection.LastError().isEmpty()) return connection.LastError();
        const QString missing = MissingField(table, ColumnNames(columns));
        if (!missing.isEmpty()) return MissingFieldText(table, missing);
    }
    return {};
}

bool StoreDatabase::CreateTables() {
    return connection_.RunInTransaction([this] {
        // The card types a shop starts with go in when their table is made, never again: a shop
        // that removed some keeps its choice.
        const QString cardTypes = CardTypeTable::kName.toString();
        connection_.BeginOperation();
        const bool newCardTypes = !TableExists(cardTypes);
        if (!connection_.OperationError().isEmpty()) return false;
        for (std::span<const TableSpec> tables : {FixedTables(), AddedTables()}) {
            for (const TableSpec& spec : tables) {
                if (!connection_.Execute(CreateTableStatement(spec.name.toString(), spec))) {
                    return false;
                }
            }
        }
        for (std::span<const TableSpec> tables : {FixedTables(), AddedTables()}) {
            for (const TableSpec& spec : tables) {
                CreateIndexes(spec.name.toString(), spec.name, FixedIndexes());
            }
        }
        if (newCardTypes && !WriteDefaultCardTypes(*this)) return false;
        return CreateYearTables(Year(Now()));
    });
}

bool StoreDatabase::CreateYearTables(int year) {
    for (std::span<const TableSpec> tables : {YearlyTables(), AddedYearlyTables()}) {
        for (const TableSpec& spec : tables) {
            const QString name = YearTable(spec.name.toString(), year);
            if (!connection_.Execute(CreateTableStatement(name, spec))) return false;
            CreateIndexes(name, spec.name, YearlyIndexes());
        }
    }
    return true;
}

// Indexes only speed up lookups; one that cannot be made (a table of an older layout) is
// left out and the lookups still give the same answers.
void StoreDatabase::CreateIndexes(const QString& tableName, QStringView base,
                                  std::span<const IndexSpec> indexes) {
    for (const IndexSpec& index : indexes) {
        if (index.table == base) connection_.Execute(CreateIndexStatement(tableName, index.field));
    }
}

bool StoreDatabase::EnsureYearTables(int year) {
    bool complete = IsOpen();
    for (std::span<const TableSpec> tables : {YearlyTables(), AddedYearlyTables()}) {
        for (const TableSpec& spec : tables) {
            complete = complete && TableExists(YearTable(spec.name.toString(), year));
        }
    }
    if (complete) return true;
    // Inside a transaction this joins it, so a failure spoils the whole.
    return IsOpen() &&
           connection_.RunInTransaction([this, year] { return CreateYearTables(year); });
}

bool StoreDatabase::TableExists(const QString& tableName) {
    const std::shared_ptr<sql::KeptStatement> kept = KeptStatementFor(
        QStringLiteral("table exists"),
        [] { return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"); });
    const StatementUse use(*kept);
    sql::Statement& find = kept->statement;
    const bool exists = find.Bind(1, tableName) && find.Step() == SQLITE_ROW;
    if (find.Failed()) connection_.NoteEngineError(find.Result());
    return exists;
}

Result<std::vector<int>> StoreDatabase::YearsWithTable(QStringView base) {
    BeginOperation();
    const std::shared_ptr<sql::KeptStatement> kept =
        KeptStatementFor(QStringLiteral("table names"), [] {
            return QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'");
        });
    const StatementUse use(*kept);
    sql::Statement& names = kept->statement;
    std::vector<int> years;
    constexpr int kYearDigits = 4;
    while (names.Step() == SQLITE_ROW) {
        const QString name = sql::ColumnText(names.Get(), 0);
        if (name.size() != kYearDigits + base.size() || !name.endsWith(base)) continue;
        bool digits = true;
        for (int i = 0; i < kYearDigits; ++i) digits = digits && name[i] >= u'0' && name[i] <= u'9';
        if (digits) years.push_back(name.left(kYearDigits).toInt());
    }
    if (names.Failed()) {
        connection_.NoteEngineError(names.Result());
        return FailureOfOperation();
    }
    std::sort(years.begin(), years.end());
    return years;
}

int StoreDatabase::CountRecords(const QString& tableName) {
    const std::shared_ptr<sql::KeptStatement> kept =
        KeptStatementFor(QStringLiteral("count") + QChar(0x1f) + tableName, [&tableName] {
            return QStringLiteral("SELECT count(*) FROM ") + QuoteIdentifier(tableName);
        });
    const StatementUse use(*kept);
    sql::Statement& count = kept->statement;
    if (count.Step() == SQLITE_ROW) return sqlite3_column_int(count.Get(), 0);
    if (count.Failed()) connection_.NoteEngineError(count.Result());
    return 0;
}

std::shared_ptr<sql::KeptStatement> StoreDatabase::KeptStatementFor(
    const QString& key, const std::function<QString()>& sql) {
    sql::StatementCache& cache = connection_.KeptStatements();
    const std::shared_ptr<sql::KeptStatement> kept = cache.Find(key);
    if (kept && !kept->inUse) return kept;
    auto made = std::make_shared<sql::KeptStatement>();
    made->statement = sql::Statement(connection_.Handle(), sql(), true);
    if (!kept && made->statement.Ok()) cache.Keep(key, made);
    return made;
}

long long FoundRow::RowId() const { return sqlite3_column_int64(statement_, 0); }

QString FoundRow::ColumnText(int column) const { return sql::ColumnText(statement_, column); }

void FoundRow::ReadField(int position, QString& text) const {
    const int column = position >= 0 && position < FieldCount()
                           ? (*columnOf_)[static_cast<std::size_t>(position)]
                           : -1;
    if (column < 0 || sqlite3_column_type(statement_, column) != SQLITE_TEXT) {
        text = column < 0 ? QString() : ColumnText(column);
        return;
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    // UTF-8 never takes more UTF-16 units than bytes. A byte-order mark stays a character, as
    // QString::fromUtf8 keeps it.
    text.resize(size);
    // One decoder per thread: making one for every field costs a good part of the decoding.
    thread_local QStringDecoder decoder(
        QStringDecoder::Utf8,
        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QChar* end = decoder.appendToBuffer(text.data(), QByteArrayView(bytes, size));
    text.truncate(end - text.constData());
}

FoundRecord FoundRow::Record() const {
    FoundRecord record;
    record.rowId = RowId();
    record.values.reserve(FieldCount());
    for (int i = 0; i < FieldCount(); ++i) record.values << Field(i);
    return record;
}

bool StoreDatabase::VisitRows(const QString& table, const QStringList& fields,
                              const QStringList& values, Match match, bool everyRecord,
                              long long offset, const QStringList& read,
                              const std::function<bool(const FoundRow&)>& visit) {
    if (fields.size() != values.size()) return false;
    const bool containing = match == Match::Containing;
    const bool skips = offset > 0;
    const QString key = LookupKey(table, fields, values, containing, read, skips);
    sql::StatementCache& cache = connection_.KeptStatements();
    // The engine prepares a kept statement again when the schema has changed since (a table
    // made anew, another one added): its plan may no longer fit the table then, so the lookup
    // starts over once with a new plan. A kept statement that fails is planned anew as well,
    // so that a table gone since says so as a fresh lookup would.
    for (bool firstTry : {true, false}) {
        std::shared_ptr<sql::KeptStatement> kept = cache.Find(key);
        if (!kept || kept->inUse) {
            std::optional<LookupPlan> plan =
                PlanLookup(connection_, table, fields, values, containing, read, skips);
            if (!plan) return false;
            auto made = std::make_shared<KeptLookup>();
            made->statement = sql::Statement(connection_.Handle(), plan->sql, true);
            if (!made->statement.Ok()) {
                connection_.NoteEngineError(made->statement.Result());
                return false;
            }
            made->plan = std::move(*plan);
            if (!kept) cache.Keep(key, made);
            kept = std::move(made);
        }
        const LookupPlan& plan = static_cast<const KeptLookup&>(*kept).plan;
        const StatementUse use(*kept);
        sql::Statement& select = kept->statement;
        int place = 1;
        for (int value : plan.bound) select.Bind(place++, values[value]);
        if (plan.bindsOffset) select.Bind(place, offset);
        const int reprepares = select.Reprepares();
        int rc = select.Step();
        if (firstTry && kept->uses > 1 && (select.Reprepares() != reprepares || select.Failed())) {
            cache.Forget(key);
            continue;
        }
        long long skipped = plan.bindsOffset ? offset : 0;
        for (; rc == SQLITE_ROW; rc = select.Step()) {
            bool matches = true;
            for (const LookupPlan::ReadCheck& check : plan.compareRead) {
                const QString text = sql::ColumnText(select.Get(), check.column);
                const QString& value = values[check.value];
                matches = matches && (containing ? text.contains(value) : text == value);
            }
            if (!matches) continue;
            if (skipped < offset) {
                ++skipped;
                continue;
            }
            if (!visit(FoundRow(select.Get(), plan.columnOf)) || !everyRecord) break;
        }
        // A step that fails (a damaged page) is no end of the records: the answer is the error.
        if (select.Failed()) {
            connection_.NoteEngineError(select.Result());
            return false;
        }
        return true;
    }
    return false;
}

bool StoreDatabase::VisitRecords(const QString& table, const QStringList& fields,
                                 const QStringList& values, Match match, bool everyRecord,
                                 long long offset, const QStringList& read,
                                 const std::function<bool(const FoundRecord&)>& visit) {
    return VisitRows(table, fields, values, match, everyRecord, offset, read,
                     [&visit](const FoundRow& row) { return visit(row.Record()); });
}

bool StoreDatabase::ForEachRecord(const QString& table, const QStringList& fields,
                                  const QStringList& values,
                                  const std::function<bool(const FoundRecord&)>& visit) {
    return VisitRecords(table, fields, values, Match::Equal, true, 0, {}, visit);
}

bool StoreDatabase::UpdateRecord(const QString& table, long long rowId, const QStringList& fields,
                                 const QStringList& values) {
    constexpr QChar kUnit(0x1f);
    const std::shared_ptr<sql::KeptStatement> kept = KeptStatementFor(
        QStringLiteral("update") + kUnit + table + kUnit + fields.join(kUnit), [&] {
            QStringList sets;
            for (const QString& field : fields) {
                sets << QuoteIdentifier(field) + QStringLiteral("=?");
            }
            return QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?")
                .arg(QuoteIdentifier(table), sets.join(QLatin1Char(',')));
        });
    const StatementUse use(*kept);
    sql::Statement& update = kept->statement;
    const bool fit = !fields.isEmpty() && fields.size() == values.size();
    int place = 1;
    if (fit) {
        for (const QString& value : values) update.Bind(place++, value);
    }
    const bool ok = fit && connection_.MayWrite() && update.Bind(place, rowId) && update.Run() &&
                    sqlite3_changes(connection_.Handle()) == 1;
    if (update.Failed()) connection_.NoteEngineError(update.Result());
    if (!ok) connection_.NoteFailure();
    return ok;
}

bool StoreDatabase::AppendRecord(const QString& table, const QStringList& fields,
                                 const QStringList& values) {
    constexpr QChar kUnit(0x1f);
    const std::shared_ptr<sql::KeptStatement> kept = KeptStatementFor(
        QStringLiteral("append") + kUnit + table + kUnit + fields.join(kUnit), [&] {
            QStringList columns, places;
            for (const QString& field : fields) {
                columns << QuoteIdentifier(field);
                places << QStringLiteral("?");
            }
            const QString target = QStringLiteral("INSERT INTO ") + QuoteIdentifier(table);
            return fields.isEmpty() ? target + QStringLiteral(" DEFAULT VALUES")
                                    : target + QStringLiteral(" (%1) VALUES (%2)")
                                                   .arg(columns.join(QLatin1Char(',')),
                                                        places.join(QLatin1Char(',')));
        });
    const StatementUse use(*kept);
    sql::Statement& insert = kept->statement;
    const bool fit = fields.size() == values.size();
    int place = 1;
    if (fit) {
        for (const QString& value : values) insert.Bind(place++, value);
    }
    const bool ok = fit && connection_.MayWrite() && insert.Run();
    if (insert.Failed()) connection_.NoteEngineError(insert.Result());
    if (!ok) connection_.NoteFailure();
    return ok;
}

bool StoreDatabase::DeleteRecord(const QString& table, long long rowId) {
    const std::shared_ptr<sql::KeptStatement> kept =
        KeptStatementFor(QStringLiteral("delete") + QChar(0x1f) + table, [&table] {
            return QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(QuoteIdentifier(table));
        });
    const StatementUse use(*kept);
    sql::Statement& remove = kept->statement;
    const bool ok = connection_.MayWrite() && remove.Bind(1, rowId) && remove.Run() &&
                    sqlite3_changes(connection_.Handle()) == 1;
    if (remove.Failed()) connection_.NoteEngineError(remove.Result());
    if (!ok) connection_.NoteFailure();
    return ok;
}

bool StoreDatabase::RunInTransaction(const std::function<bool()>& body) {
    return connection_.RunInTransaction(body);
}

StoreDatabase::Outcome StoreDatabase::RunCheckedTransaction(
    const std::function<bool()>& body, const std::function<Result<bool>()>& stored) {
    switch (connection_.RunTransaction(body)) {
        case DBConnection::TransactionEnd::Committed:
            return Outcome::Stored;
        case DBConnection::TransactionEnd::RolledBack:
            return Outcome::NotStored;
        case DBConnection::TransactionEnd::CommitFailed:
            break;
    }
    // The engine refused the commit, yet the transaction may already be in the write-ahead
    // log, where the next opening of the file would find it. A fresh connection reads the file
    // as the next start will: when this was the only connection, closing it checkpoints and
    // ends the log (the refused transaction is then gone for good), and a log left behind is
    // read back in full.
    const QString reason = connection_.LastError();
    connection_.Disconnect();
    if (!connection_.Connect(filePath_)) {
        connection_.NoteError(reason);
        return Outcome::Unknown;
    }
    const Result<bool> found = stored();
    connection_.ClearLastError();
    connection_.NoteError(reason);
    if (!found) return Outcome::Unknown;
    return *found ? Outcome::Stored : Outcome::NotStored;
}

}  // namespace varnhold
