/*
 * Keeps one checked copy of the store per day in a backup folder and turns the outcome into a
 * status note. RunDailyBackup first quick-checks the store. A damaged store yields the newest
 * daily copy that passes the check instead of a new copy, and an empty store yields nothing.
 * Otherwise it makes the folder if allowed, copies the store under the day's name unless that file
 * exists, and deletes older copies. DailyBackup runs it on a jthread and hands the result to the
 * receiver's thread through a queued call, dropping it once stopped.
 */
#include "app/DailyBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QObject>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <utility>

#include "app/SettingsFile.h"

namespace varnhold {
namespace {

using Kind = DailyBackupOutcome::Kind;

// What start-up shows when it has nothing more to say.
const QString kStartUpDone = QStringLiteral("程序启动完成。");

const QString kStoreFile = QStringLiteral("data1.db");

const QRegularExpression& DailyCopyPattern() {
    // Exactly "data1-", eight digits and ".db"; both the pruning and the search for a sound copy
    // use it.
    static const QRegularExpression daily(QStringLiteral("^data1-\\d{8}\\.db$"));
    return daily;
}

// A path as one word of a shell command, quoted where the shell would split or change it.
QString ShellWord(const QString& path) {
    // UseUnicodePropertiesOption lets \w match non-Latin letters, so a folder such as 备份 stays
    // unquoted.
    static const QRegularExpression plain(QStringLiteral("^[\\w./+:@%,=-]+$"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    if (plain.match(path).hasMatch()) return path;
    QString quoted = path;
    // Each quote becomes '\'' (close, escaped quote, reopen), so it's becomes 'it'\''s' after the
    // outer quotes are added.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Keeps the newest daily copies and deletes the older ones, and what copies cut short by a
// crash left behind. Only names of the daily pattern are touched.
void DeleteOldCopies(const QDir& folder) {
    // Leftover .part files are deleted whatever their date.
    static const QRegularExpression cutShort(QStringLiteral("^data1-\\d{8}\\.db\\.part$"));
    QStringList copies;
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (DailyCopyPattern().match(name).hasMatch()) {
            copies << name;
        } else if (cutShort.match(name).hasMatch()) {
            QFile::remove(folder.filePath(name));
        }
    }
    // The date in the name sorts as text.
    std::sort(copies.begin(), copies.end());
    // With n copies sorted oldest first and kDailyBackupsKept = k, the first n − k go; nothing is
    // deleted when n ≤ k.
    for (qsizetype i = 0; i + kDailyBackupsKept < copies.size(); ++i) {
        QFile::remove(folder.filePath(copies[i]));
    }
}

}  // namespace

BackupFolder DailyBackupFolder(const SettingsFile& settings, const QString& runDirectory) {
    // Blank or unset gives a folder 备份 in the run directory that may be made; a configured one is
    // resolved against the run directory and must already exist.
    const QString configured =
        settings.ReadSetting(QStringLiteral("运行环境"), QStringLiteral("备份目录")).trimmed();
    if (configured.isEmpty()) {
        return {QDir(runDirectory).filePath(QStringLiteral("备份")), true};
    }
    return {QDir::cleanPath(QDir(runDirectory).absoluteFilePath(configured)), false};
}

QString DailyBackupName(DateTime day) {
    const DateParts date = SplitDateTime(day);
    // Zero padding to 4, 2 and 2 digits keeps the names sorting by date as text.
    return QStringLiteral("data1-%1%2%3.db")
        .arg(date.year, 4, 10, QLatin1Char('0'))
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.day, 2, 10, QLatin1Char('0'));
}

QString NewestSoundDailyCopy(const QString& folder, const std::function<bool()>& keepGoing) {
    const QDir dir(folder);
    // The wildcard also matches other names, so each name is checked against the exact pattern
    // below.
    QStringList copies = dir.entryList({QStringLiteral("data1-*.db")}, QDir::Files);
    // The date in the name sorts as text.
    std::sort(copies.begin(), copies.end(), std::greater<>());
    for (const QString& name : copies) {
        if (!DailyCopyPattern().match(name).hasMatch()) continue;
        // A stop between copies gives an empty result, the same as finding no sound copy.
        if (keepGoing && !keepGoing()) break;
        const QString copy = dir.filePath(name);
        if (QuickCheckStore(copy, true, keepGoing) == StoreCheck::Sound) return copy;
    }
    return {};
}

QString DamagedStoreNotice(const QString& soundCopy, const QString& runDirectory,
                           const QString& backupFolder) {
    const QString store = QDir::toNativeSeparators(QDir(runDirectory).filePath(kStoreFile));
    QString text =
        QStringLiteral("数据库文件 %1 没有通过完整性检查，其中的数据可能已经损坏。\n\n").arg(store);
    // An empty soundCopy means no copy passed the check or the search was stopped.
    if (soundCopy.isEmpty()) {
        return text + QStringLiteral(
                          "备份文件夹 %1 中没有完好的备份。请不要再在这个数据库上营业，"
                          "并尽快请人检查数据库文件。")
                          .arg(QDir::toNativeSeparators(backupFolder));
    }
    return text + QStringLiteral(
                      "最新的完好备份是 %1。\n\n要用它恢复数据库，请关闭本程序，然后运行：\n"
                      "varnhold --restore %2 --run-dir %3\n\n"
                      "恢复后，损坏的数据库保留为 %4.bak；这个备份之后的销售和进货"
                      "需要重新录入。")
                      .arg(QDir::toNativeSeparators(soundCopy), ShellWord(soundCopy),
                           ShellWord(runDirectory), kStoreFile);
}

DailyBackupResult RunDailyBackup(const QString& storePath, const BackupFolder& folder,
                                  DateTime today, const StoreCopyOptions& options) {
    // The store is checked at every start: it may have been damaged since the last copy.
    const StoreCheck check = QuickCheckStore(storePath, false, options.keepGoing);
    // A stop during the check returns Stopped before its answer is used.
    if (options.keepGoing && !options.keepGoing()) return DailyBackupOutcome{Kind::Stopped, {}};
    if (check == StoreCheck::Damaged) {
        // No copy is made and nothing is pruned, so the older sound copies stay for restoring.
        return DailyBackupOutcome{Kind::StoreDamaged,
                                  NewestSoundDailyCopy(folder.path, options.keepGoing)};
    }
    if (StoreIsEmpty(storePath)) return DailyBackupOutcome{Kind::NothingToKeep, {}};
    const QString shownFolder = QDir::toNativeSeparators(folder.path);
    if (!QFileInfo(folder.path).isDir()) {
        // A path that exists but is no folder, or a configured folder that is missing, fails
        // without being made.
        if (QFileInfo::exists(folder.path) || !folder.makeWhenMissing) {
            return Fail(QStringLiteral("找不到备份文件夹 %1。").arg(shownFolder));
        }
        if (!QDir().mkpath(folder.path)) {
            return Fail(QStringLiteral("无法建立备份文件夹 %1。").arg(shownFolder));
        }
    }
    const QDir dir(folder.path);
    const QString name = DailyBackupName(today);
    // One copy per day: if the day's file exists, it is left as it is and not checked again.
    if (QFileInfo::exists(dir.filePath(name))) return DailyBackupOutcome{Kind::AlreadyDone, {}};
    const QString error = CopyStoreChecked(storePath, dir.filePath(name), options);
    if (!error.isEmpty()) {
        // A copy that failed because of a stop reports Stopped, not an error.
        if (options.keepGoing && !options.keepGoing()) return DailyBackupOutcome{Kind::Stopped, {}};
        return Fail(error);
    }
    // Pruning runs only after today's copy succeeded, so a failed copy never costs an older one.
    DeleteOldCopies(dir);
    return DailyBackupOutcome{Kind::Done, {}};
}

std::optional<StatusNote> DailyBackupStatus(const DailyBackupResult& result, const QString& shown,
                                            bool shownIsFailure) {
    if (!result) {
        // An earlier failure already on the status line is not replaced.
        if (shownIsFailure) return std::nullopt;
        return StatusNote{QStringLiteral("备份失败：") + result.Reason(), true};
    }
    switch (result->kind) {
        case Kind::Done:
            // The note is given only while the status line still shows the start-up text, so a
            // message shown meanwhile is kept.
            if (shown != kStartUpDone) return std::nullopt;
            return StatusNote{QStringLiteral("提示：已备份数据库。"), false};
        case Kind::StoreDamaged:
            return StatusNote{QStringLiteral("数据库文件已损坏，请用备份恢复它。"), true};
        case Kind::AlreadyDone:
        case Kind::NothingToKeep:
        case Kind::Stopped:
            break;
    }
    return std::nullopt;
}

void DailyBackup::Start(const QString& storePath, const BackupFolder& folder, DateTime today,
                        QObject* receiver, Done done) {
    // Stop joins any earlier worker first, so at most one backup runs.
    Stop();
    worker_ = std::jthread(
        [storePath, folder, today, receiver, done = std::move(done)](std::stop_token stop) {
            StoreCopyOptions options;
            // The reference is valid because keepGoing is used only inside this call of the
            // worker.
            options.keepGoing = [&stop] { return !stop.stop_requested(); };
            const DailyBackupResult outcome = RunDailyBackup(storePath, folder, today, options);
            if (stop.stop_requested()) return;
            // The outcome is handed over on the receiver's thread; once stopped it is dropped.
            QMetaObject::invokeMethod(
                receiver,
                [stop, done, outcome] {
                    // Checked again on the receiver's thread because Stop may come after the call
                    // was queued; the copied stop_token shares the worker's stop state.
                    if (!stop.stop_requested()) done(outcome);
                },
                Qt::QueuedConnection);
        });
}

void DailyBackup::Stop() {
    if (!worker_.joinable()) return;
    // RunDailyBackup sees the request through keepGoing; join then blocks until the worker
    // returns.
    worker_.request_stop();
    worker_.join();
}

}  // namespace varnhold
