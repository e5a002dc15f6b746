#pragma once

#include <QString>

namespace varnhold {

// Writes a file's data through to the disk (a file or, for the names in it, a directory), so
// that a rename that follows never puts a file in place whose bytes a power cut would lose.
bool SyncToDisk(const QString& path, bool directory = false);

// Folds an existing store's write-ahead log into its file and leaves it without one, so that
// the file alone holds everything and no log of it can be taken for another store's. Fails
// while another connection (a running program) has the store open.
bool DetachStoreLog(const QString& path);

}  // namespace varnhold
