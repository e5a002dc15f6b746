#pragma once

#include <QString>
#include <functional>
#include <thread>

#include "common/DateTime.h"
#include "store/StoreBackup.h"

class QObject;

namespace varnhold {

class SettingsFile;

// Where the daily copies of the store go.
struct BackupFolder {
    QString path;
    // The folder 备份 in the run directory is made when missing. A folder named in config.ini
    // is not: a USB stick that is not plugged in must not turn into a folder on the local disk.
    bool makeWhenMissing = false;
};

// Key 备份目录 of section 运行环境 (a relative path counts from the run directory); empty or
// missing means the folder 备份 in the run directory.
BackupFolder DailyBackupFolder(const SettingsFile& settings, const QString& runDirectory);

// The name of the day's copy: "data1-20240305.db".
QString DailyBackupName(DateTime day);

// How many daily copies are kept; older ones are deleted.
inline constexpr int kDailyBackupsKept = 30;

struct DailyBackupOutcome {
    enum class Kind {
        Done,           // today's copy was written and checked
        AlreadyDone,    // today's copy was there already
        NothingToKeep,  // the store holds no record yet
        Failed,         // errorText says why, in plain words
        Stopped,        // the program ended before the copy was done
    };
    Kind kind = Kind::Failed;
    QString errorText;
};

// Today's checked copy of the store at storePath, as DailyBackupName(today) in the folder,
// unless it is there already or the store holds nothing yet; after a new copy the newest
// kDailyBackupsKept daily copies are kept and older ones deleted. Nothing in the folder but
// daily copies (and what a cut-short copy left) is ever touched.
DailyBackupOutcome RunDailyBackup(const QString& storePath, const BackupFolder& folder,
                                  DateTime today, const StoreCopyOptions& options = {});

// What the status line is to show for an outcome while it shows `shown`; empty to leave it.
// The hint that the copy is done only takes the place of start-up's own "程序启动完成。":
// anything the user has done since, a note of start-up or an error says more. A failure is
// shown over anything but another error, so that a copy failing day after day is seen.
QString DailyBackupStatusText(const DailyBackupOutcome& outcome, const QString& shown);

// Runs RunDailyBackup on a worker thread, with a connection of its own, and hands the outcome
// to `done` on receiver's thread. Stop (and the destructor) ends the copy early and waits for
// the thread; `done` is not called after that. The receiver must outlive the worker.
class DailyBackup {
public:
    using Done = std::function<void(const DailyBackupOutcome&)>;

    DailyBackup() = default;
    ~DailyBackup() { Stop(); }
    DailyBackup(const DailyBackup&) = delete;
    DailyBackup& operator=(const DailyBackup&) = delete;

    void Start(const QString& storePath, const BackupFolder& folder, DateTime today,
               QObject* receiver, Done done);
    void Stop();

private:
    std::jthread worker_;
};

}  // namespace varnhold
