/*
 * Implements FailingSync as a pass-through SQLite file-system layer. The constructor copies the
 * default layer, swaps in Open and a larger per-file size, and registers the copy as the new
 * default. Open lets the real layer open its file in the bytes just after a LayerFile, then gives
 * SQLite a method table whose functions forward to that real file. Sync is the one exception: it
 * can return an fsync error instead of forwarding. The fail counter and the tally are globals
 * shared by every file opened through the layer.
 */
#include "support/FailingSync.h"

#include <sqlite3.h>

#include <cstring>

namespace varnhold::test {
namespace {

sqlite3_vfs* real = nullptr;
sqlite3_vfs layer;
// Positive counts down one per failed sync, negative fails every sync, 0 lets syncs through.
int syncsToFail = 0;
int failedSyncs = 0;

// Our file: its own method table, followed in the same allocation by the real file.
struct LayerFile {
    // Must stay first, so the sqlite3_file pointer SQLite hands back is also the LayerFile
    // pointer.
    sqlite3_file base;
    sqlite3_io_methods methods;
};

sqlite3_file* Real(sqlite3_file* file) {
    // Stepping one LayerFile forward lands on the real file's bytes, which the enlarged szOsFile
    // reserves.
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<LayerFile*>(file) + 1);
}

// With FailNextSyncs(2), the first two calls fail (2 to 1 to 0, failedSyncs 2), and the third
// reaches the real xSync.
int Sync(sqlite3_file* file, int flags) {
    if (syncsToFail != 0) {
        if (syncsToFail > 0) --syncsToFail;
        ++failedSyncs;
        return SQLITE_IOERR_FSYNC;
    }
    return Real(file)->pMethods->xSync(Real(file), flags);
}

int Close(sqlite3_file* file) { return Real(file)->pMethods->xClose(Real(file)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return Real(f)->pMethods->xRead(Real(f), b, n, o);
}
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    return Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int n, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, p);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<LayerFile*>(file);
    // Zeroing leaves base.pMethods null, so if the real open sets no methods, SQLite has nothing
    // to close on this file.
    std::memset(ours, 0, sizeof *ours);
    const int rc = real->xOpen(real, name, Real(file), flags, outFlags);
    const sqlite3_io_methods* methods = Real(file)->pMethods;
    if (methods == nullptr) return rc;  // nothing to close
    // Entries after the version-1 ones are left null. iVersion is copied, so SQLite uses only the
    // entries the real file also has.
    ours->methods = {methods->iVersion,
                     Close,
                     Read,
                     Write,
                     Truncate,
                     Sync,
                     FileSize,
                     Lock,
                     Unlock,
                     CheckReservedLock,
                     FileControl,
                     SectorSize,
                     DeviceCharacteristics};
    if (methods->iVersion >= 2) {
        ours->methods.xShmMap = ShmMap;
        ours->methods.xShmLock = ShmLock;
        ours->methods.xShmBarrier = ShmBarrier;
        ours->methods.xShmUnmap = ShmUnmap;
    }
    if (methods->iVersion >= 3) {
        ours->methods.xFetch = Fetch;
        ours->methods.xUnfetch = Unfetch;
    }
    ours->base.pMethods = &ours->methods;
    return rc;
}

}  // namespace

FailingSync::FailingSync() {
    // A null name returns the current default layer.
    real = sqlite3_vfs_find(nullptr);
    layer = *real;
    layer.zName = "varnhold-failing-sync";
    layer.szOsFile = static_cast<int>(sizeof(LayerFile)) + real->szOsFile;
    layer.xOpen = Open;
    layer.pNext = nullptr;
    // Counters are reset so each instance starts with every sync passing through.
    syncsToFail = 0;
    failedSyncs = 0;
    sqlite3_vfs_register(&layer, 1);
}

FailingSync::~FailingSync() {
    // The real layer is made default again before the layer is removed, so the engine always has a
    // default.
    sqlite3_vfs_register(real, 1);
    sqlite3_vfs_unregister(&layer);
}

void FailingSync::FailNextSyncs(int count) { syncsToFail = count; }

int FailingSync::FailedSyncs() const { return failedSyncs; }

}  // namespace varnhold::test
