#pragma once

#include <QLockFile>
#include <QString>

namespace varnhold {

// One running copy of the program per run directory: the copy that holds the lock file
// varnhold.lock there may use the store and the settings. The lock of a copy that was killed
// does not block the next start.
class RunDirectoryLock {
public:
    explicit RunDirectoryLock(const QString& runDirectory);

    // False only while another running copy holds the lock; true when this copy holds it now
    // (also when it held it already). A run directory where no lock file can be made (missing,
    // read-only) does not stop the program: the store and the settings say what is wrong.
    bool TryLock();
    void Unlock();
    bool IsLocked() const { return lock_.isLocked(); }

private:
    QLockFile lock_;
};

}  // namespace varnhold
