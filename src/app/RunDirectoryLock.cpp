#include "app/RunDirectoryLock.h"

#include <QDir>

namespace varnhold {

RunDirectoryLock::RunDirectoryLock(const QString& runDirectory)
    : lock_(QDir(runDirectory).filePath(QStringLiteral("varnhold.lock"))) {
    // A lock is stale only when the copy that holds it is gone, never because of its age: the
    // program runs for days, and where the file system offers no advisory lock on the lock
    // file, the age alone would let a second copy in.
    lock_.setStaleLockTime(0);
}

bool RunDirectoryLock::TryLock() {
    return lock_.isLocked() || lock_.tryLock(0) || lock_.error() != QLockFile::LockFailedError;
}

void RunDirectoryLock::Unlock() { lock_.unlock(); }

}  // namespace varnhold
