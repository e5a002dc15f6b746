#include <QApplication>
#include <QIcon>

#include "app/CommandLine.h"
#include "app/RunDirectoryChoice.h"
#include "app/Translations.h"
#include "access/AccessReaderProcess.h"
#include "ui/MainWindow.h"
#include "widgets/ReadinessReport.h"

int main(int argc, char* argv[]) {
    // The program run as the reader of an Access file for an import of its own.
    if (const std::optional<int> served = varnhold::ServeAccessFileIfAsked(argc, argv)) {
        return *served;
    }
    varnhold::SetProgramNames();
    // A task given on the command line runs without a window.
    if (varnhold::HasCommandLineTask(argc, argv)) return varnhold::RunCommandLine(argc, argv);
    QApplication app(argc, argv);
    // Desktops match the window to its menu entry varnhold.desktop by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("varnhold"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("varnhold")));
    varnhold::InstallChineseTranslations(app);
    const varnhold::RunDirectoryChoice runDirectory = varnhold::ChooseRunDirectory(
        varnhold::ParseCommandLine(QCoreApplication::arguments().mid(1))
            .ValueOr(varnhold::CommandLineTask())
            .runDirectory,
        QCoreApplication::applicationDirPath());
    varnhold::MainWindow window(runDirectory.path);
    if (!runDirectory.programDirectory) window.NameRunDirectoryAtStartUp();
    // Only when the start-up time is measured.
    varnhold::ReportReadyWhenAsked(window);
    window.show();
    if (window.RefusedAsSecondCopy()) {
        return 1;
    }
    return app.exec();
}
