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

    // True when this copy holds the lock now (also when it held it already); false while
    // another running copy holds it.
    bool TryLock();
    void Unlock();
    bool IsLocked() const { return lock_.isLocked(); }

private:
    QLockFile lock_;
};

}  // namespace varnhold
