#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "store/StoreDatabase.h"
#include "support/StoreRecords.h"

extern char** environ;

namespace varnhold::test {

// Rows of a query on a separate connection, so that tests see what the file really holds;
// NULL shows as "∅" to tell it apart from the empty text.
inline std::vector<QStringList> QueryFile(const QString& path, const QString& sql) {
    std::vector<QStringList> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
        while (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                row << (text == nullptr ? QStringLiteral("∅") : QString::fromUtf8(text));
            }
            rows.push_back(row);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

inline QStringList QueryColumn(const QString& path, const QString& sql) {
    QStringList column;
    for (const QStringList& row : QueryFile(path, sql)) column << row.value(0);
    return column;
}

// Runs one statement on a separate connection (for set-ups the program never makes itself).
inline bool ExecuteOnFile(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
                  SQLITE_OK &&
              sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Runs another program to its end, its output dropped; true when it succeeded.
inline bool RunProgram(std::vector<QByteArray> arguments) {
    std::vector<char*> argv;
    for (QByteArray& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    return started && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// The store's files as a crash of the program leaves them, copied from one run directory into
// another by another program (this process keeps its own locks): the file and its write-ahead
// log. The next start rebuilds the index of the log from the log itself.
inline bool CopyAsACrashLeavesIt(const QString& from, const QString& to) {
    bool ok = RunProgram({"cp", (from + "/data1.db").toUtf8(), to.toUtf8()});
    if (QFileInfo::exists(from + "/data1.db-wal")) {
        ok = ok && RunProgram({"cp", (from + "/data1.db-wal").toUtf8(), to.toUtf8()});
    }
    return ok;
}

// Damages the first page of a table in a store file, as a failing disk does: its page header
// turns to noise, so that every read of the table fails as corrupt while the rest of the file
// stays readable. Call it while no connection has the file open.
inline bool DamageTable(const QString& path, const QString& table) {
    sqlite3* db = nullptr;
    long long pageSize = 0;
    long long rootPage = 0;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT (SELECT page_size FROM pragma_page_size), rootpage "
                           "FROM sqlite_master WHERE type='table' AND name=?",
                           -1, &stmt, nullptr);
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(stmt, 1, name.constData(), static_cast<int>(name.size()),
                          SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            pageSize = sqlite3_column_int64(stmt, 0);
            rootPage = sqlite3_column_int64(stmt, 1);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    QFile file(path);
    return rootPage > 1 && file.open(QIODevice::ReadWrite) &&
           file.seek((rootPage - 1) * pageSize) && file.write(QByteArray(16, '\xFF')) == 16;
}

// A store in `runDirectory` whose `table` holds 300 records, enough for pages below its first,
// of `fields` (record i takes valuesOf(i)), and whose table then has its first page damaged.
inline bool StoreWithDamagedTable(const QString& runDirectory, const QString& table,
                                  const QStringList& fields,
                                  const std::function<QStringList(int)>& valuesOf) {
    {
        StoreDatabase store;
        const bool filled = store.Prepare(runDirectory) && store.RunInTransaction([&] {
            bool ok = true;
            for (int i = 0; ok && i < 300; ++i)
                ok = test::AppendRecord(store, table, fields, valuesOf(i));
            return ok;
        });
        if (!filled) return false;
    }
    return DamageTable(runDirectory + QStringLiteral("/data1.db"), table);
}

}  // namespace varnhold::test
