#include "app/RunDirectoryChoice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "app/ProgramFiles.h"

namespace varnhold {

void SetProgramNames() {
    // No organisation: it would become a folder level between the data folder and varnhold.
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("varnhold"));
}

QString UserDataDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool CanCreateFilesIn(const QString& directory) {
    QTemporaryFile probe(QDir(directory).filePath(QStringLiteral(".varnhold-write-test-XXXXXX")));
    return probe.open();
}

RunDirectoryChoice ChooseRunDirectory(const QString& given, const QString& programDirectory) {
    if (!given.isEmpty()) return {QFileInfo(given).absoluteFilePath(), false};

    const QString program = QFileInfo(programDirectory).absoluteFilePath();
    const bool installed = QFileInfo(InstalledFilesDirectory(program)).isDir();
    if (!installed && CanCreateFilesIn(program)) return {program, true};

    const QString data = UserDataDirectory();
    if (!QFileInfo(data).isDir()) {
        // The shop's files are the user's alone; the folders above are the desktop's usual.
        QDir().mkpath(QFileInfo(data).path());
        QDir().mkdir(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return {data, false};
}

}  // namespace varnhold
