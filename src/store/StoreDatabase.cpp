#include "store/StoreDatabase.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <optional>
#include <utility>

#include "common/DateTime.h"
#include "store/DocumentNumbers.h"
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

// A lookup split by how its fields compare: "WHERE" conditions for the text columns (the
// empty text matches NULL and the empty text, any other text matches exactly, and each
// condition keeps the field's index usable), and for the others the place of the column in
// "SELECT rowid, *" with the text its value must read as.
struct LookupPlan {
    QString where;
    QStringList bound;  // values of the "?" in where, in order
    std::vector<std::pair<int, QString>> compareRead;
};

std::optional<LookupPlan> PlanLookup(sqlite3* db, const QString& table, const QStringList& fields,
                                     const QStringList& values) {
    QHash<QString, std::pair<int, QString>> columns;  // name → place in "rowid, *", type
    sql::Statement info(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
    info.Bind(1, table);
    for (int place = 1; info.Step() == SQLITE_ROW; ++place) {
        const QString name = sql::ColumnText(info.Get(), 0);
        if (!columns.contains(name)) columns.insert(name, {place, sql::ColumnText(info.Get(), 1)});
    }
    LookupPlan plan;
    QStringList conditions;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const auto column = columns.constFind(fields[i]);
        if (column == columns.constEnd()) return std::nullopt;
        if (!ComparesAsText(column->second)) {
            plan.compareRead.emplace_back(column->first, values[i]);
            continue;
        }
        const QString field = QuoteIdentifier(fields[i]);
        // Byte for byte even where a column was declared to ignore case or trailing blanks.
        if (values[i].isEmpty()) {
            conditions << QStringLiteral("(%1 IS NULL OR %1 = '' COLLATE BINARY)").arg(field);
        } else {
            conditions << field + QStringLiteral(" = ? COLLATE BINARY");
            plan.bound << values[i];
        }
    }
    if (!conditions.isEmpty()) {
        plan.where = QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    return plan;
}

}  // namespace

bool StoreDatabase::Prepare(const QString& runDirectory, const QString& fileName) {
    errorText_.clear();
    records_.Close();
    connection_.Disconnect();
    filePath_ = QDir(runDirectory).filePath(fileName);
    if (!QFileInfo(runDirectory).isDir()) {
        errorText_ = QStringLiteral("运行目录不存在，无法建立数据库文件：") + runDirectory;
        return false;
    }
    const QFileInfo file(filePath_);
    if (file.exists() && !file.isFile()) {
        errorText_ = QStringLiteral("数据库文件的位置上是一个文件夹：") + filePath_;
        return false;
    }
    if (!file.exists() && !CreateDatabaseFile(filePath_)) {
        errorText_ = QStringLiteral("无法在运行目录中建立数据库文件：") + filePath_;
        return false;
    }
    if (!connection_.Connect(filePath_)) {
        errorText_ = connection_.LastError();
        return false;
    }
    records_.BindConnection(&connection_);
    if (!CreateTables()) {
        errorText_ = QStringLiteral("无法在数据库文件中建立数据表：") + filePath_;
        return false;
    }
    return true;
}

bool StoreDatabase::CreateTables() {
    return connection_.RunInTransaction([this] {
        for (const TableSpec& spec : FixedTables()) {
            if (!connection_.Execute(CreateTableStatement(spec.name.toString(), spec))) {
                return false;
            }
        }
        for (const TableSpec& spec : FixedTables()) {
            CreateIndexes(spec.name.toString(), spec.name, FixedIndexes());
        }
        return CreateYearTables(Year(Now()));
    });
}

bool StoreDatabase::CreateYearTables(int year) {
    for (const TableSpec& spec : YearlyTables()) {
        const QString name = YearTable(spec.name.toString(), year);
        if (!connection_.Execute(CreateTableStatement(name, spec))) return false;
        CreateIndexes(name, spec.name, YearlyIndexes());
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
    for (const TableSpec& spec : YearlyTables()) {
        complete = complete && TableExists(YearTable(spec.name.toString(), year));
    }
    if (complete) return true;
    const bool ok =
        IsOpen() &&
        (connection_.InTransaction()
             ? connection_.MayWrite() && CreateYearTables(year)
             : connection_.RunInTransaction([this, year] { return CreateYearTables(year); }));
    if (!ok) connection_.NoteFailure();
    return ok;
}

bool StoreDatabase::TableExists(const QString& tableName) {
    sql::Statement find(
        connection_.Handle(),
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"));
    return find.Bind(1, tableName) && find.Step() == SQLITE_ROW;
}

int StoreDatabase::CountRecords(const QString& tableName) {
    sql::Statement count(connection_.Handle(),
                         QStringLiteral("SELECT count(*) FROM ") + QuoteIdentifier(tableName));
    return count.Step() == SQLITE_ROW ? sqlite3_column_int(count.Get(), 0) : 0;
}

std::vector<FoundRecord> StoreDatabase::FindRecords(const QString& table, const QStringList& fields,
                                                    const QStringList& values, bool everyRecord) {
    std::vector<FoundRecord> found;
    if (fields.size() != values.size()) return found;
    const std::optional<LookupPlan> plan = PlanLookup(connection_.Handle(), table, fields, values);
    if (!plan) return found;
    // The rowid is the table order; an index on one field lists equal keys in rowid order.
    const bool firstOnly = !everyRecord && plan->compareRead.empty();
    sql::Statement select(connection_.Handle(),
                          QStringLiteral("SELECT rowid, * FROM ") + QuoteIdentifier(table) +
                              plan->where + QStringLiteral(" ORDER BY rowid") +
                              (firstOnly ? QStringLiteral(" LIMIT 1") : QString()));
    int place = 1;
    for (const QString& value : plan->bound) select.Bind(place++, value);
    const int width = select.Ok() ? sqlite3_column_count(select.Get()) : 0;
    while (select.Step() == SQLITE_ROW) {
        bool matches = true;
        for (const auto& [column, value] : plan->compareRead) {
            matches = matches && sql::ColumnText(select.Get(), column) == value;
        }
        if (!matches) continue;
        FoundRecord record;
        record.rowId = sqlite3_column_int64(select.Get(), 0);
        for (int column = 1; column < width; ++column) {
            record.values << sql::ColumnText(select.Get(), column);
        }
        found.push_back(std::move(record));
        if (!everyRecord) break;
    }
    return found;
}

bool StoreDatabase::UpdateRecord(const QString& table, long long rowId, const QStringList& fields,
                                 const QStringList& values) {
    QStringList sets;
    for (const QString& field : fields) sets << QuoteIdentifier(field) + QStringLiteral("=?");
    sql::Statement update(connection_.Handle(),
                          QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?")
                              .arg(QuoteIdentifier(table), sets.join(QLatin1Char(','))));
    int place = 1;
    for (const QString& value : values) update.Bind(place++, value);
    const bool ok = !fields.isEmpty() && fields.size() == values.size() && connection_.MayWrite() &&
                    update.Bind(place, rowId) && update.Run() &&
                    sqlite3_changes(connection_.Handle()) == 1;
    if (!ok) connection_.NoteFailure();
    return ok;
}

bool StoreDatabase::AppendRecord(const QString& table, const QStringList& fields,
                                 const QStringList& values) {
    QStringList columns, places;
    for (const QString& field : fields) {
        columns << QuoteIdentifier(field);
        places << QStringLiteral("?");
    }
    const QString target = QStringLiteral("INSERT INTO ") + QuoteIdentifier(table);
    sql::Statement insert(connection_.Handle(),
                          fields.isEmpty() ? target + QStringLiteral(" DEFAULT VALUES")
                                           : target + QStringLiteral(" (%1) VALUES (%2)")
                                                          .arg(columns.join(QLatin1Char(',')),
                                                               places.join(QLatin1Char(','))));
    int place = 1;
    for (const QString& value : values) insert.Bind(place++, value);
    const bool ok = fields.size() == values.size() && connection_.MayWrite() && insert.Run();
    if (!ok) connection_.NoteFailure();
    return ok;
}

bool StoreDatabase::RunInTransaction(const std::function<bool()>& body) {
    return connection_.RunInTransaction(body);
}

}  // namespace varnhold
