#include "app/RunDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

namespace varnhold {

RunDirectoryLock::RunDirectoryLock(const QString& runDirectory)
    : path_(QDir(runDirectory).filePath(QStringLiteral("varnhold.lock"))) {}

RunDirectoryLock::~RunDirectoryLock() { Unlock(); }

bool RunDirectoryLock::TryLock() {
    if (fd_ >= 0) return true;
    const QByteArray path = QFile::encodeName(path_);
    // A copy that lets its lock go removes the file first. One that opened the file just before
    // may then lock the removed file; it finds the file gone or new and tries again.
    for (;;) {
        // Not handed on to programs this one starts: a child outliving the program must not
        // keep the run directory locked. A lock file someone made read-only still takes it.
        int fd = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) fd = open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return true;
        // The lock belongs to this open file alone, so a second lock in the same process is
        // refused like one of another process.
        int rc = 0;
        do {
            rc = flock(fd, LOCK_EX | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            const bool heldByAnother = errno == EWOULDBLOCK;
            close(fd);
            // A file system without locks cannot tell; it does not stop the program.
            return !heldByAnother;
        }
        struct stat locked {};
        struct stat named {};
        if (fstat(fd, &locked) == 0 && stat(path.constData(), &named) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
            fd_ = fd;
            return true;
        }
        close(fd);
    }
}

void RunDirectoryLock::Unlock() {
    if (fd_ < 0) return;
    // Removed while still locked, so that no copy takes the lock of a file that is going.
    unlink(QFile::encodeName(path_).constData());
    close(fd_);  // closing the only descriptor of the open file lets the lock go
    fd_ = -1;
}

}  // namespace varnhold
