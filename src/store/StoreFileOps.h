#pragma once

#include <QString>

namespace varnhold {

// Writes a file's data through to the disk (a file or, for the names in it, a directory), so
// that a rename that follows never puts a file in place whose bytes a power cut would lose.
bool SyncToDisk(const QString& path, bool directory = false);

// A file kept open to send what has been written to it on to the disk while it is written. Make it
// before, and let it go only after, any connection of the engine to the same file: closing a
// descriptor drops every POSIX lock this process holds on the file, the engine's included.
class FileSyncer {
public:
    explicit FileSyncer(const QString& path);
    ~FileSyncer();
    FileSyncer(const FileSyncer&) = delete;
    FileSyncer& operator=(const FileSyncer&) = delete;

    // Keeps what the disk has yet to take of the file small: waits until the bytes handed over
    // last time are on the disk and hands over those written since. No replacement for a sync
    // once the file is whole.
    bool WriteBehind();

private:
    int fd_ = -1;
};

// Folds an existing store's write-ahead log into its file and leaves it without one, so that
// the file alone holds everything and no log of it can be taken for another store's. Fails
// while another connection (a running program) has the store open.
bool DetachStoreLog(const QString& path);

}  // namespace varnhold
