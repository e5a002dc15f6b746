#pragma once

#include <QString>

namespace varnhold {

// Gives the process the names the desktop and Qt know it by: its user data folder is then
// ~/.local/share/varnhold and its windows belong to varnhold.desktop. Called first in main(),
// before anything asks for a standard folder.
void SetProgramNames();

// The user's data folder for the program (QStandardPaths' AppDataLocation).
QString UserDataDirectory();

// Whether this process can make files in the folder now. Tried rather than read from the
// permission bits: root writes where the bits say no, and nobody writes on a read-only mount.
bool CanCreateFilesIn(const QString& directory);

// The folder where the shop's files live: the store data1.db, config.ini, 备忘录.txt, the
// backups and the lock of the running copy.
struct RunDirectoryChoice {
    QString path;                   // absolute
    bool programDirectory = false;  // the program's own folder, as a portable copy has it
};

// Chooses the run directory, in this order: the folder given on the command line (used as
// given, never made: a mistyped name must not start an empty shop); the program's folder when
// files can be made there and it is no installed copy, so a portable copy keeps its files
// beside itself; otherwise the user's data folder, made on first use. An installed copy never
// writes beside itself, not even when root, who may write there, runs it.
RunDirectoryChoice ChooseRunDirectory(const QString& given, const QString& programDirectory);

}  // namespace varnhold
