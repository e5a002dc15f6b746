/*
 * Implements the command-line backup and restore of the store. Both commands go through
 * WithRunDirectory, which checks that the directory exists and takes the run-directory lock. Only
 * then does it hand the task the path of data1.db in that directory. Backup refuses a missing
 * store or an existing target and copies with CopyStoreChecked; restore hands the file to
 * RestoreStore. Each answers an exit code: 0, or 1 with the reason written to err.
 */
#include "app/BackupCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include "app/CommandLine.h"
#include "app/RunDirectoryLock.h"
#include "store/StoreBackup.h"

namespace varnhold {
namespace {

const QString kStoreFile = QStringLiteral("data1.db");

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

// Returns 1 so that callers can return a failure as the exit code in one step.
int Failed(QTextStream& err, const QString& why) {
    WriteFailure(err, why);
    return 1;
}

// Runs `task` on the run directory's store while no program runs there: the lock keeps a
// program from starting on the store meanwhile.
template <class Task>
int WithRunDirectory(const QString& runDirectory, QTextStream& err, Task task) {
    if (!QFileInfo(runDirectory).isDir()) {
        return Failed(err, QStringLiteral("运行目录不存在：") + Shown(runDirectory));
    }
    // The lock is local and stays held until the task has returned.
    RunDirectoryLock lock(runDirectory);
    if (!lock.TryLock()) {
        return Failed(
            err, QStringLiteral("程序正在这个运行目录中运行，请先关闭它：") + Shown(runDirectory));
    }
    return task(QDir(runDirectory).filePath(kStoreFile));
}

}  // namespace

int BackUpStoreCommand(const QString& file, const QString& runDirectory, QTextStream& out,
                       QTextStream& err) {
    return WithRunDirectory(runDirectory, err, [&](const QString& store) {
        if (!QFileInfo::exists(store)) {
            return Failed(err, QStringLiteral("运行目录中没有数据库文件 %1。").arg(kStoreFile));
        }
        // A relative FILE is resolved against the current working directory before the check that
        // refuses to overwrite it.
        const QString copy = QFileInfo(file).absoluteFilePath();
        if (QFileInfo::exists(copy)) {
            return Failed(err, QStringLiteral("文件 %1 已经存在，不会覆盖它。").arg(Shown(file)));
        }
        // An empty error text means the copy succeeded.
        const QString error = CopyStoreChecked(store, copy);
        if (!error.isEmpty()) return Failed(err, QStringLiteral("备份失败：") + error);
        out << QStringLiteral("提示：已把数据库备份到 %1。").arg(Shown(file)) << Qt::endl;
        return 0;
    });
}

int RestoreStoreCommand(const QString& file, const QString& runDirectory, QTextStream& out,
                        QTextStream& err) {
    return WithRunDirectory(runDirectory, err, [&](const QString& store) {
        // Checked before restoring, since the store exists afterwards either way; this decides
        // whether the .bak note is printed.
        const bool replacing = QFileInfo::exists(store);
        const QString error = RestoreStore(QFileInfo(file).absoluteFilePath(), store);
        if (!error.isEmpty()) {
            return Failed(err, QStringLiteral("没有恢复数据库：") + error);
        }
        out << QStringLiteral("提示：已用 %1 恢复数据库。").arg(Shown(file));
        if (replacing) out << QStringLiteral("原来的数据库保留为 %1.bak。").arg(kStoreFile);
        out << Qt::endl;
        return 0;
    });
}

}  // namespace varnhold
