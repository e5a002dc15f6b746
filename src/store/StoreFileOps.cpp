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
