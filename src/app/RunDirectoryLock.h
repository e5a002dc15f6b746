#pragma once

#include <QString>

namespace varnhold {

// One running copy of the program per run directory: the copy that holds the lock on the file
// varnhold.lock there may use the store and the settings. The lock is the system's own lock on
// the open file, held for as long as this object holds it, and the system lets it go when the
// process ends in whatever way; so only a live copy ever blocks, and what the file holds (left
// empty by a power cut, written by another program or on another machine) never matters. The
// file is removed when the lock is let go.
class RunDirectoryLock {
public:
    explicit RunDirectoryLock(const QString& runDirectory);
    ~RunDirectoryLock();
    RunDirectoryLock(const RunDirectoryLock&) = delete;
    RunDirectoryLock& operator=(const RunDirectoryLock&) = delete;

    // False only while another running copy holds the lock; true when this copy holds it now
    // (also when it held it already). A run directory where no lock file can be made (missing,
    // read-only) does not stop the program: the store and the settings say what is wrong.
    bool TryLock();
    void Unlock();
    bool IsLocked() const { return fd_ >= 0; }

private:
    QString path_;
    int fd_ = -1;  // the open lock file while the lock is held
};

}  // namespace varnhold
