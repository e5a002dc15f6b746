#pragma once

#include <QString>
#include <functional>

namespace varnhold {

// How a copy of a store goes.
struct StoreCopyOptions {
    // Pages copied in one step of the engine's online backup. The copy reads one snapshot of the
    // store through a connection of its own, so the program's own connection reads and writes
    // on while it runs; a step only bounds how long the copy goes without asking keepGoing.
    int pagesPerStep = 1024;
    // Asked between steps and while the copy is checked; false stops the copy, which then fails
    // and leaves nothing behind. Tests also write to the store here, in the middle of a copy.
    std::function<bool()> keepGoing;
    // A file of someone else's (a copy about to be restored) is opened read-only, so that not
    // even the engine's housekeeping changes it. The store itself is opened as the program opens
    // it: the last connection to close tidies its log away.
    bool readOnlySource = false;
};

// Writes a copy of the store file at storePath to copyPath through the engine's online backup,
// never by copying the file: the copy holds the store as one snapshot taken when it began, so a
// transaction committed meanwhile is either wholly in it or not at all. The copy is written
// under copyPath + ".part", checked with the engine's quick check, left as one file without a
// log, synced and only then renamed to copyPath; a copy that fails at any point is deleted.
// An existing copyPath is never replaced. Empty on success, otherwise why, in plain words.
QString CopyStoreChecked(const QString& storePath, const QString& copyPath,
                         const StoreCopyOptions& options = {});

// What the engine's quick check says of a store file.
enum class StoreCheck {
    Sound,
    Damaged,  // the check found faults, or the file is no database at all
    Unknown,  // the file could not be opened or read to the end, or the check was stopped
};

// The engine's quick check of the store file at path, through a connection of its own that
// reads one snapshot: the program's own connection reads and writes on meanwhile. A file of
// someone else's (a copy) is opened read-only; the store itself as the program opens it.
// keepGoing is asked now and then; false stops the check.
StoreCheck QuickCheckStore(const QString& path, bool readOnly,
                           const std::function<bool()>& keepGoing = {});

// True when the store file at path can be read and none of its tables holds a record: such a
// store holds nothing worth a copy.
bool StoreIsEmpty(const QString& path);

// Why the file at path is not a sound store of this program, in plain words; empty when it
// is: the engine's integrity check passes, every fixed table is there and so are the five
// document tables of every year it has, and every table of ours has every field of its layout.
// The file is opened as the program opens its store, so it should be a file about to become one.
QString CheckStoreFile(const QString& path);

// Puts a copy of the store file sourcePath in the place of the store at storePath, once that
// copy has passed CheckStoreFile; the store it replaces is kept as storePath + ".bak", together
// with its log. The source is only read. A source that fails the check, an existing ".bak" or
// any failure on the way leaves everything as it was. Empty on success, otherwise why. Run it
// only while no program has the store open.
QString RestoreStore(const QString& sourcePath, const QString& storePath);

}  // namespace varnhold
