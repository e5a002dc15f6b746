/*
 * Looks for a shipped file in up to three folders, from the most local to the installed one. The
 * installed folder is tied to the program's folder by a fixed relative path.
 */
#include "app/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace varnhold {

QString InstalledFilesDirectory(const QString& programDirectory) {
    // cleanPath folds the "..": "/usr/bin" gives "/usr/share/varnhold".
    return QDir::cleanPath(programDirectory + QStringLiteral("/../share/varnhold"));
}

QString FindSoundFile(const QString& name, const QString& runDirectory,
                      const QString& programDirectory) {
    for (const QString& folder :
         {runDirectory, programDirectory, InstalledFilesDirectory(programDirectory)}) {
        if (folder.isEmpty()) continue;
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

QString SoundFile(const QString& name, const QString& runDirectory) {
    return FindSoundFile(name, runDirectory, QCoreApplication::applicationDirPath());
}

}  // namespace varnhold
