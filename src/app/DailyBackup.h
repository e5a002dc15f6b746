#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <thread>

#include "app/StatusNote.h"
#include "common/DateTime.h"
#include "common/Result.h"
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

// What a day's backup did; a copy that could not be made is a failure with its reason instead.
struct DailyBackupOutcome {
    enum class Kind {
        Done,           // today's copy was written and checked
        AlreadyDone,    // today's copy was there already
        NothingToKeep,  // the store holds no record yet
        Stopped,        // the program ended before the copy was done
        StoreDamaged,   // the store itself failed its check: no copy was made of it
    };
    Kind kind = Kind::Done;
    // StoreDamaged: the newest daily copy that passes its check, empty when there is none.
    QString soundCopy;
};
using DailyBackupResult = Result<DailyBackupOutcome>;

// Checks the store at storePath at every start and then makes today's checked copy of it, as
// DailyBackupName(today) in the folder, unless it is there already or the store holds nothing
// yet; after a new copy the newest kDailyBackupsKept daily copies are kept and older ones
// deleted. A store that fails its check gets no copy (a damaged copy would push sound ones
// out); the outcome names the newest sound copy instead. Nothing in the folder but daily
// copies (and what a cut-short copy left) is ever touched.
DailyBackupResult RunDailyBackup(const QString& storePath, const BackupFolder& folder,
                                 DateTime today, const StoreCopyOptions& options = {});

// The newest daily copy in the folder that passes its check; empty when there is none.
QString NewestSoundDailyCopy(const QString& folder, const std::function<bool()>& keepGoing = {});

// What the window says when the store failed its check: that it is damaged, and which copy
// brings it back with which command (varnhold --restore), or that there is no sound copy.
QString DamagedStoreNotice(const QString& soundCopy, const QString& runDirectory,
                           const QString& backupFolder);

// What the status line is to show for a backup's result while it shows `shown` (a failure when
// `shownIsFailure`); nothing to leave it. The hint that the copy is done only takes the place
// of start-up's own "程序启动完成。": anything the user has done since, a note of start-up or an
// error says more. A failed copy is shown over anything but another failure, so that a copy
// failing day after day is seen; a damaged store over anything.
std::optional<StatusNote> DailyBackupStatus(const DailyBackupResult& result, const QString& shown,
                                            bool shownIsFailure);

// Runs RunDailyBackup on a worker thread, with a connection of its own, and hands the outcome
// to `done` on receiver's thread. Stop (and the destructor) ends the copy early and waits for
// the thread; `done` is not called after that. The receiver must outlive the worker.
class DailyBackup {
public:
    using Done = std::function<void(const DailyBackupResult&)>;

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
