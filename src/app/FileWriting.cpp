#include "app/FileWriting.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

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

// The system's reason for a failed step, as the user can act on it.
QString ReasonOf(int error) {
    switch (error) {
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return QStringLiteral("磁盘已满");
        case EFBIG:
            return QStringLiteral("文件超出了系统允许的大小");
        case EACCES:
        case EPERM:
        case EROFS:
            return QStringLiteral("没有写入权限");
        case EIO:
            return QStringLiteral("磁盘读写出错");
        default:
            return error != 0 ? QStringLiteral("写入文件时出错（错误代码 %1）").arg(error)
                              : QStringLiteral("写入文件时出错");
    }
}

}  // namespace

QString ReplaceFileContentsOrSayWhy(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    if (target.isDir()) {
        return QStringLiteral("“%1”是一个文件夹，不是文件").arg(target.fileName());
    }
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) return ReasonOf(errno);
    if (file.write(bytes) != bytes.size() || !ReachesTheDisk(file)) {
        const int error = errno;
        file.cancelWriting();  // the new file is removed, the old one stays
        return ReasonOf(error);
    }
    errno = 0;
    if (!file.commit()) return ReasonOf(errno);
    return {};
}

bool ReplaceFileContents(const QString& path, const QByteArray& bytes) {
    return ReplaceFileContentsOrSayWhy(path, bytes).isEmpty();
}

}  // namespace varnhold
