#include "access/AccessImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "access/AccessReaderProcess.h"
#include "common/DateTime.h"
#include "store/NewStoreFile.h"
#include "store/Schema.h"
#include "store/StoreFileOps.h"

namespace varnhold {
namespace {

// The barcode library: the store never creates it, it keeps whatever columns it came with.
constexpr QStringView kBarcodeLibrary = u"商品基本信息2";
// How many records pass between two progress reports.
constexpr long long kProgressStep = 512;

// A table of the file and where it goes in the store.
struct TablePlan {
    std::size_t source = 0;           // index among the reader's tables
    QString name;                     // the same name in the store
    const TableSpec* spec = nullptr;  // the store's layout; nullptr for the barcode library
    int year = 0;                     // of a yearly table, else 0
};

// The four-digit year of a yearly table's name ("2020出库单" → 2020), or 0 when the name is not
// that of the given base.
int YearOf(const QString& name, QStringView base) {
    if (name.size() != 4 + base.size() || QStringView(name).mid(4) != base) return 0;
    int year = 0;
    for (int i = 0; i < 4; ++i) {
        const char16_t c = name[i].unicode();
        if (c < u'0' || c > u'9') return 0;
        year = year * 10 + (c - u'0');
    }
    return year;
}

// Where a table of the file goes; std::nullopt for a table the store does not know.
std::optional<TablePlan> PlanTable(const AccessTable& table, std::size_t source) {
    TablePlan plan{source, table.name, nullptr, 0};
    if (table.name == kBarcodeLibrary) return plan;
    for (const TableSpec& spec : FixedTables()) {
        if (table.name == spec.name) {
            plan.spec = &spec;
            return plan;
        }
    }
    for (const TableSpec& spec : YearlyTables()) {
        if (const int year = YearOf(table.name, spec.name)) {
            plan.spec = &spec;
            plan.year = year;
            return plan;
        }
    }
    return std::nullopt;
}

// The store's columns for the file's columns of a table, in the file's order. A column the
// store's layout does not have would lose its values, so it stops the import.
std::optional<QStringList> StoreColumns(const AccessTable& table, const TableSpec* spec,
                                        QString* error) {
    QStringList columns;
    for (const AccessColumn& column : table.columns) {
        const bool known = spec == nullptr ||
                           std::any_of(spec->fields.begin(), spec->fields.end(),
                                       [&](const FieldSpec& f) { return f.name == column.name; });
        if (!known) {
            *error = QStringLiteral("表“%1”中有本程序没有的字段“%2”，导入会丢掉它的内容")
                         .arg(table.name, column.name);
            return std::nullopt;
        }
        columns << column.name;
    }
    return columns;
}

// The barcode library's own layout: its short text columns keep their widths, every other
// column is plain text, so that each value stays the text it arrived as.
std::vector<FieldSpec> LibraryLayout(const AccessTable& table) {
    std::vector<FieldSpec> fields;
    for (const AccessColumn& column : table.columns)
        fields.push_back({column.name, column.textWidth});
    return fields;
}

QString WriteFailure(const QString& path) {
    return QStringLiteral("无法写入新的数据库文件 %1（磁盘已满，或没有写入权限？）")
        .arg(QDir::toNativeSeparators(path));
}

}  // namespace

long long AccessImportSummary::RowCount() const {
    long long rows = 0;
    for (const Table& table : copied) rows += table.rows;
    return rows;
}

Result<AccessImportSummary> ImportAccessStore(const QString& accessPath, const QString& storePath,
                                              ExistingStore existing,
                                              const AccessImportProgressHandler& progress,
                                              const AccessReaderChild& child) {
    AccessImportSummary result;
    const auto fail = [](const QString& why) { return Fail(why); };
    const QString storeName = QFileInfo(storePath).fileName();
    const QString backupPath = storePath + QStringLiteral(".bak");
    const bool replacing = QFileInfo::exists(storePath);
    if (replacing && existing == ExistingStore::Refuse) {
        return fail(QStringLiteral("已经有数据库文件 %1，不会覆盖它").arg(storeName));
    }
    if (replacing && QFileInfo::exists(backupPath)) {
        return fail(QStringLiteral("备份文件 %1 已经存在，请先把它移走")
                        .arg(QFileInfo(backupPath).fileName()));
    }

    AccessReaderProcess reader(child);
    if (!reader.Open(accessPath)) return fail(reader.ErrorText());

    // Which tables come over, and which the store still needs.
    std::vector<TablePlan> plans;
    std::set<int> years{Year(Now())};
    std::set<QString> present;
    AccessImportProgress done;
    for (std::size_t i = 0; i < reader.Tables().size(); ++i) {
        const AccessTable& table = reader.Tables()[i];
        std::optional<TablePlan> plan = table.linked ? std::nullopt : PlanTable(table, i);
        if (!plan) {
            result.skipped << table.name;
            continue;
        }
        if (plan->year != 0) years.insert(plan->year);
        present.insert(plan->name);
        done.rowCount += table.rowCount;
        plans.push_back(std::move(*plan));
    }
    done.tableCount = static_cast<int>(plans.size());
    std::vector<std::pair<QString, const TableSpec*>> missing;
    for (const TableSpec& spec : FixedTables()) {
        if (!present.contains(spec.name.toString()))
            missing.emplace_back(spec.name.toString(), &spec);
    }
    for (const int year : years) {
        for (const TableSpec& spec : YearlyTables()) {
            const QString name = YearTable(spec.name.toString(), year);
            if (!present.contains(name)) missing.emplace_back(name, &spec);
        }
    }

    NewStoreFile store(storePath + QStringLiteral(".importing"));
    if (!store.Open()) return fail(WriteFailure(storePath));

    for (const TablePlan& plan : plans) {
        const AccessTable& table = reader.Tables()[plan.source];
        done.table = plan.name;
        if (progress) progress(done);
        QString error;
        const std::optional<QStringList> columns = StoreColumns(table, plan.spec, &error);
        if (!columns) return fail(error);
        const std::vector<FieldSpec> libraryFields =
            plan.spec == nullptr ? LibraryLayout(table) : std::vector<FieldSpec>();
        const TableSpec layout =
            plan.spec != nullptr ? *plan.spec : TableSpec{plan.name, libraryFields};
        if (!store.CreateTable(plan.name, layout)) return fail(WriteFailure(storePath));
        long long rows = 0;
        if (!columns->isEmpty()) {
            bool written = store.StartRows(plan.name, *columns);
            const bool read = written && reader.ReadRows(plan.source, [&](const AccessRow& row) {
                written = written && store.AppendRow(row);
                if (written && ++rows % kProgressStep == 0 && progress) {
                    progress({done.tablesDone, done.tableCount, done.rowsDone + rows, done.rowCount,
                              plan.name});
                }
                return written;
            });
            if (!written) return fail(WriteFailure(storePath));
            if (!read) return fail(reader.ErrorText());
        }
        result.copied.push_back({plan.name, rows});
        ++done.tablesDone;
        done.rowsDone += rows;
    }
    for (const auto& [name, spec] : missing) {
        if (!store.CreateTable(name, *spec)) return fail(WriteFailure(storePath));
        result.createdEmpty << name;
    }

    // The store's lookup indexes, made once the records are in. An index only speeds lookups
    // up, so one that cannot be made is left out, as the store does at start-up.
    for (const TableSpec& spec : FixedTables()) {
        for (const IndexSpec& index : FixedIndexes()) {
            if (index.table == spec.name) {
                store.CreateIndex(spec.name.toString(), index.field);
            }
        }
    }
    for (const int year : years) {
        for (const IndexSpec& index : YearlyIndexes()) {
            store.CreateIndex(YearTable(index.table.toString(), year), index.field);
        }
    }
    if (!store.Finish()) return fail(WriteFailure(storePath));

    if (replacing) {
        if (!DetachStoreLog(storePath)) {
            return fail(QStringLiteral("旧的数据库文件 %1 正在被使用（程序还开着？），没有替换它")
                            .arg(storeName));
        }
        if (!QFile::rename(storePath, backupPath)) {
            return fail(QStringLiteral("无法把旧的数据库文件改名为 %1")
                            .arg(QFileInfo(backupPath).fileName()));
        }
    }
    if (!store.MoveTo(storePath)) {
        if (replacing) QFile::rename(backupPath, storePath);
        return fail(WriteFailure(storePath));
    }
    SyncToDisk(QFileInfo(storePath).absolutePath(), true);
    done.table.clear();
    if (progress) progress(done);
    return result;
}

}  // namespace varnhold
