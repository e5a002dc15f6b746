#include "store/StoreFileOps.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "store/Sql.h"

namespace varnhold {

bool SyncToDisk(const QString& path, bool directory) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_CLOEXEC | (directory ? O_DIRECTORY : 0));
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

FileSyncer::FileSyncer(const QString& path)
    : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)) {}

FileSyncer::~FileSyncer() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileSyncer::WriteBehind() {
    if (fd_ < 0) return false;
#ifdef __linux__
    // Waits for the bytes handed over last time, then hands over what has been written since,
    // without waiting for them: the writer goes on while the disk works.
    return ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE) == 0;
#else
    return ::fdatasync(fd_) == 0;
#endif
}

bool DetachStoreLog(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        sql::Execute(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    sqlite3_close(db);
    return !QFileInfo::exists(path + QStringLiteral("-wal"));
}

}  // namespace varnhold
