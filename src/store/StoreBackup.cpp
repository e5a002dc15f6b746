#include "store/StoreBackup.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "store/DocumentNumbers.h"
#include "store/Members.h"
#include "store/Schema.h"
#include "store/Sql.h"
#include "store/StoreDatabase.h"
#include "store/StoreFileOps.h"

namespace varnhold {
namespace {

const QString kStopped = QStringLiteral("复制被中止。");
// The files the engine may keep beside a database: the log of either kind and the log's index.
const QString kLogSuffixes[] = {QStringLiteral("-wal"), QStringLiteral("-journal")};
const QString kLogIndexSuffix = QStringLiteral("-shm");

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

// One connection of this routine's own, closed when it goes out of scope.
class Database {
public:
    Database() = default;
    ~Database() { Close(); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool Open(const QString& path, int flags) {
        // Used by one thread only, as every connection of the program.
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_,
                                       flags | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            Close();
            return false;
        }
        sqlite3_extended_result_codes(db_, 1);
        return true;
    }
    bool Close() {
        const bool ok = sqlite3_close(db_) == SQLITE_OK;
        db_ = nullptr;
        return ok;
    }
    operator sqlite3*() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// Removes a database file of ours together with whatever the engine kept beside it.
void RemoveDatabaseFiles(const QString& path) {
    QFile::remove(path);
    for (const QString& suffix : kLogSuffixes) QFile::remove(path + suffix);
    QFile::remove(path + kLogIndexSuffix);
}

QString NotADatabase(const QString& path) {
    return QStringLiteral("文件 %1 不是数据库，或已损坏。").arg(Shown(path));
}

// Why a step of the copy failed. The engine reports a failed read of the store and a failed
// write of the copy alike; a full disk and a damaged store are the ones worth naming.
QString CopyFailure(const QString& storePath, int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return QStringLiteral("磁盘已满。");
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return NotADatabase(storePath);
        case SQLITE_IOERR:
            // The copy, or the index of the store's log that a lone reader makes, was not
            // written: on a disk without room, mostly.
            return rc == SQLITE_IOERR_WRITE || rc == SQLITE_IOERR_FSYNC ||
                           rc == SQLITE_IOERR_TRUNCATE || rc == SQLITE_IOERR_SHMSIZE
                       ? QStringLiteral("无法写入文件（磁盘已满？）。")
                       : QStringLiteral("读写文件时出错。");
        case SQLITE_NOMEM:
            return QStringLiteral("内存不足。");
        default:
            return QStringLiteral("复制失败（错误代码 %1）。").arg(rc);
    }
}

// Copies the store page by page into a new file at `part`, through the engine's online backup.
QString WriteCopy(const QString& storePath, const QString& part, const StoreCopyOptions& options,
                  const std::function<bool()>& keepGoing) {
    Database source;
    if (!source.Open(storePath,
                     options.readOnlySource ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE)) {
        return QStringLiteral("无法打开数据库文件 %1。").arg(Shown(storePath));
    }
    sqlite3_busy_timeout(source, 5000);
    // One read transaction for the whole copy: every step reads the same snapshot, so the copy
    // never restarts and never catches half a transaction, while the program's writes go on
    // into the store's log without waiting for it.
    const int rc = sqlite3_exec(source, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr,
                                nullptr, nullptr);
    if (rc != SQLITE_OK) return CopyFailure(storePath, rc);

    // Destroyed after the target's connection, as it must be.
    std::optional<FileSyncer> written;
    Database target;
    if (!target.Open(part, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
        return QStringLiteral("无法在文件夹 %1 中建立文件。")
            .arg(Shown(QFileInfo(part).absolutePath()));
    }
    written.emplace(part);
    // The copy is deleted on any failure, so it needs no journal, and it is synced once whole.
    if (!sql::Execute(target, QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF"))) {
        return CopyFailure(storePath, sqlite3_extended_errcode(target));
    }
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (backup == nullptr) return CopyFailure(storePath, sqlite3_extended_errcode(target));
    int step = SQLITE_OK;
    bool stopped = false;
    do {
        step = sqlite3_backup_step(backup, options.pagesPerStep);
        // The copy goes on to the disk a step at a time. A commit of the counter waits for the
        // disk to take what is pending before it (the file system orders its journal so), and
        // hundreds of megabytes pending at once would hold a sale up for a noticeable time.
        written->WriteBehind();
        stopped = step == SQLITE_OK && !keepGoing();
    } while (step == SQLITE_OK && !stopped);
    sqlite3_backup_finish(backup);
    if (stopped) return kStopped;
    if (step != SQLITE_DONE) return CopyFailure(storePath, step);
    // The pages bring the store's log mode along. As one file without a log the copy opens
    // anywhere, read-only media included, and nothing beside it is needed to read it.
    if (!sql::Execute(target, QStringLiteral("PRAGMA journal_mode=DELETE")) || !target.Close()) {
        return CopyFailure(storePath, SQLITE_IOERR_WRITE);
    }
    return {};
}

// The engine's quick check of the copy as it is on disk, through a connection that has not
// seen it being written.
QString CheckCopy(const QString& part, const std::function<bool()>& keepGoing) {
    Database copy;
    if (!copy.Open(part, SQLITE_OPEN_READONLY)) return NotADatabase(part);
    // A long check of a large copy still stops soon when asked.
    sqlite3_progress_handler(
        copy, 10000,
        [](void* ask) { return (*static_cast<const std::function<bool()>*>(ask))() ? 0 : 1; },
        const_cast<std::function<bool()>*>(&keepGoing));
    sql::Statement check(copy, QStringLiteral("PRAGMA quick_check"));
    QStringList findings;
    while (check.Step() == SQLITE_ROW) findings << sql::ColumnText(check.Get(), 0);
    if (check.Result() == SQLITE_INTERRUPT) return kStopped;
    if (check.Failed() || findings != QStringList{QStringLiteral("ok")}) {
        return QStringLiteral("副本没有通过检查（数据库文件可能已损坏）。");
    }
    return {};
}

QStringList TableNames(sqlite3* db, int* rc) {
    sql::Statement tables(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
    QStringList names;
    while (tables.Step() == SQLITE_ROW) names << sql::ColumnText(tables.Get(), 0);
    *rc = tables.Result();
    return names;
}

QString MissingTableText(const QString& table) {
    return QStringLiteral("数据表“%1”不存在。").arg(table);
}

// Every fixed table, and the five document tables of each year of which the store has any.
// 挂单 and the tables of a later version may be missing: start-up adds them.
QString MissingTable(const QStringList& names) {
    for (const TableSpec& spec : FixedTables()) {
        if (!names.contains(spec.name.toString())) return MissingTableText(spec.name.toString());
    }
    std::set<int> years;
    // A year is one of the store's years by a document table the older stores have too; the
    // tables a newer version adds are made when missing, so none of them is required.
    for (const QString& name : names) {
        const TableSpec* layout = LayoutOfTable(name);
        const bool olderYearly =
            layout != nullptr && std::any_of(YearlyTables().begin(), YearlyTables().end(),
                                             [layout](const TableSpec& s) { return &s == layout; });
        if (olderYearly && !name.isEmpty() && name.front().isDigit()) {
            years.insert(name.left(4).toInt());
        }
    }
    for (const int year : years) {
        for (const TableSpec& spec : YearlyTables()) {
            const QString name = YearTable(spec.name.toString(), year);
            if (!names.contains(name)) return MissingTableText(name);
        }
    }
    return {};
}

// Puts the checked file `incoming` in the store's place. The store it replaces goes aside as
// backupPath together with its logs, so that no log of it is ever read with the new file.
QString PutInPlace(const QString& incoming, const QString& storePath, const QString& backupPath) {
    std::vector<std::pair<QString, QString>> moved;
    const auto undo = [&moved] {
        for (auto it = moved.rbegin(); it != moved.rend(); ++it)
            QFile::rename(it->second, it->first);
    };
    if (QFileInfo::exists(storePath)) {
        // Where the store can still be read, its log goes into the file, so that the kept copy
        // is one file; a damaged store keeps its log beside it under the kept name.
        DetachStoreLog(storePath);
        std::vector<std::pair<QString, QString>> files{{storePath, backupPath}};
        for (const QString& suffix : kLogSuffixes) {
            if (QFileInfo::exists(storePath + suffix)) {
                files.emplace_back(storePath + suffix, backupPath + suffix);
            }
        }
        for (const auto& [from, to] : files) {
            if (!QFile::rename(from, to)) {
                undo();
                return QStringLiteral("无法把原来的数据库文件改名为 %1。")
                    .arg(QFileInfo(to).fileName());
            }
            moved.emplace_back(from, to);
        }
    } else {
        // A log without its store belongs to no file that still exists; read with the new
        // file it would change it.
        for (const QString& suffix : kLogSuffixes) QFile::remove(storePath + suffix);
    }
    // The log index is rebuilt from the log; an old one must not describe the new file.
    QFile::remove(storePath + kLogIndexSuffix);
    if (!QFile::rename(incoming, storePath)) {
        undo();
        return QStringLiteral("无法把恢复的数据库放到 %1。").arg(Shown(storePath));
    }
    SyncToDisk(QFileInfo(storePath).absolutePath(), true);
    return {};
}

}  // namespace

QString CopyStoreChecked(const QString& storePath, const QString& copyPath,
                         const StoreCopyOptions& options) {
    const std::function<bool()> keepGoing = [&options] {
        return !options.keepGoing || options.keepGoing();
    };
    if (!QFileInfo(storePath).isFile()) {
        return QStringLiteral("找不到数据库文件 %1。").arg(Shown(storePath));
    }
    if (QFileInfo::exists(copyPath)) {
        return QStringLiteral("文件 %1 已经存在。").arg(Shown(copyPath));
    }
    const QString part = copyPath + QStringLiteral(".part");
    RemoveDatabaseFiles(part);  // what a copy cut short by a crash left
    QString error = WriteCopy(storePath, part, options, keepGoing);
    if (error.isEmpty()) error = CheckCopy(part, keepGoing);
    if (error.isEmpty() && !SyncToDisk(part)) error = QStringLiteral("无法把副本写入磁盘。");
    if (error.isEmpty() && !QFile::rename(part, copyPath)) {
        error = QStringLiteral("无法把副本改名为 %1。").arg(Shown(copyPath));
    }
    if (!error.isEmpty()) {
        RemoveDatabaseFiles(part);
        return error;
    }
    SyncToDisk(QFileInfo(copyPath).absolutePath(), true);
    return {};
}

namespace {

// Whether the table holds nothing but what every new store is made with: the default card types
// are no data of the shop's own.
bool HoldsOnlyWhatANewStoreHas(Database& db, const QString& table) {
    if (table != CardTypeTable::kName) return false;
    sql::Statement rows(db, QStringLiteral("SELECT 卡类型, 折扣 FROM %1 ORDER BY rowid")
                                .arg(QuoteIdentifier(table)));
    std::vector<std::pair<QString, QString>> held;
    int rc = SQLITE_ROW;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        held.emplace_back(sql::ColumnText(rows.Get(), 0), sql::ColumnText(rows.Get(), 1));
    }
    return rc == SQLITE_DONE && held == DefaultCardTypes();
}

}  // namespace

bool StoreIsEmpty(const QString& path) {
    Database db;
    if (!db.Open(path, SQLITE_OPEN_READONLY)) return false;
    int rc = SQLITE_OK;
    const QStringList tables = TableNames(db, &rc);
    if (rc != SQLITE_DONE) return false;
    for (const QString& table : tables) {
        sql::Statement any(db,
                           QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(QuoteIdentifier(table)));
        if (any.Step() != SQLITE_DONE && !HoldsOnlyWhatANewStoreHas(db, table)) return false;
    }
    return true;
}

StoreCheck QuickCheckStore(const QString& path, bool readOnly,
                           const std::function<bool()>& keepGoing) {
    if (!QFileInfo(path).isFile()) return StoreCheck::Unknown;
    Database db;
    if (!db.Open(path, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE)) {
        return StoreCheck::Unknown;
    }
    sqlite3_busy_timeout(db, 5000);
    const std::function<bool()> ask = [&keepGoing] { return !keepGoing || keepGoing(); };
    sqlite3_progress_handler(
        db, 10000,
        [](void* ask) { return (*static_cast<const std::function<bool()>*>(ask))() ? 0 : 1; },
        const_cast<std::function<bool()>*>(&ask));
    sql::Statement check(db, QStringLiteral("PRAGMA quick_check"));
    QStringList findings;
    while (check.Step() == SQLITE_ROW) findings << sql::ColumnText(check.Get(), 0);
    switch (check.Result() & 0xff) {
        case SQLITE_DONE:
            return findings == QStringList{QStringLiteral("ok")} ? StoreCheck::Sound
                                                                 : StoreCheck::Damaged;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return StoreCheck::Damaged;
        default:
            return StoreCheck::Unknown;
    }
}

QString CheckStoreFile(const QString& path) {
    DBConnection connection;
    if (!connection.Connect(path)) return connection.LastError();
    sql::Statement integrity(connection.Handle(), QStringLiteral("PRAGMA integrity_check"));
    QStringList findings;
    while (integrity.Step() == SQLITE_ROW) findings << sql::ColumnText(integrity.Get(), 0);
    if (integrity.Failed()) return sql::ErrorText(connection.Handle(), integrity.Result());
    if (findings != QStringList{QStringLiteral("ok")}) return QStringLiteral("数据库文件已损坏。");
    int rc = SQLITE_OK;
    const QStringList tables = TableNames(connection.Handle(), &rc);
    if (rc != SQLITE_DONE) return sql::ErrorText(connection.Handle(), rc);
    const QString missing = MissingTable(tables);
    if (!missing.isEmpty()) return missing;
    return CheckTableLayouts(connection);
}

QString RestoreStore(const QString& sourcePath, const QString& storePath) {
    const QFileInfo source(sourcePath);
    const QFileInfo store(storePath);
    if (!source.isFile()) return QStringLiteral("找不到文件 %1。").arg(Shown(sourcePath));
    if (store.exists() && source.canonicalFilePath() == store.canonicalFilePath()) {
        return QStringLiteral("文件 %1 就是要替换的数据库。").arg(Shown(sourcePath));
    }
    const QString backupPath = storePath + QStringLiteral(".bak");
    // The kept store may be the only copy of the latest sales: it is never written over.
    if (store.exists() && QFileInfo::exists(backupPath)) {
        return QStringLiteral("备份文件 %1 已经存在，请先把它移走。")
            .arg(QFileInfo(backupPath).fileName());
    }
    const QString incoming = storePath + QStringLiteral(".restoring");
    RemoveDatabaseFiles(incoming);
    StoreCopyOptions onlyRead;
    onlyRead.readOnlySource = true;
    QString error = CopyStoreChecked(sourcePath, incoming, onlyRead);
    if (error.isEmpty()) {
        error = CheckStoreFile(incoming);
        if (!error.isEmpty()) {
            error =
                QStringLiteral("文件 %1 不是本程序完好的数据库：%2").arg(Shown(sourcePath), error);
        }
    }
    if (error.isEmpty()) error = PutInPlace(incoming, storePath, backupPath);
    if (!error.isEmpty()) RemoveDatabaseFiles(incoming);
    return error;
}

}  // namespace varnhold
