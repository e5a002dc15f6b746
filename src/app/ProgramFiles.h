#pragma once

#include <QString>

namespace varnhold {

// The folder where an installed copy keeps the files it ships, such as its sounds: share/varnhold
// beside the bin folder that holds the program (/usr/bin/varnhold finds /usr/share/varnhold).
QString InstalledFilesDirectory(const QString& programDirectory);

// Finds a sound the program plays. The first of these that holds it wins: the run directory
// (a shop may put its own sound there), the program's folder (a portable copy and the build
// folder keep the sounds beside the program), the installed files folder. Empty when none does.
QString FindSoundFile(const QString& name, const QString& runDirectory,
                      const QString& programDirectory);
// The same for the running program.
QString SoundFile(const QString& name, const QString& runDirectory);

}  // namespace varnhold
