#include "app/FileWriting.h"

#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace varnhold {
namespace {

// QSaveFile syncs before renaming but does not look at the result, nor at a failed flush of
// its buffer, so a cut file would still replace the old one.
bool ReachesTheDisk(QSaveFile& file) {
    if (!file.flush()) return false;
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}

}  // namespace

bool ReplaceFileContents(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size() || !ReachesTheDisk(file)) {
        file.cancelWriting();  // the new file is removed, the old one stays
        return false;
    }
    return file.commit();
}

}  // namespace varnhold
