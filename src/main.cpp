#include <QApplication>

#include "app/CommandLine.h"
#include "app/Translations.h"
#include "ui/MainWindow.h"

int main(int argc, char* argv[]) {
    // A task given on the command line runs without a window.
    if (varnhold::HasCommandLineTask(argc, argv)) return varnhold::RunCommandLine(argc, argv);
    QApplication app(argc, argv);
    varnhold::InstallChineseTranslations(app);
    varnhold::MainWindow window(QCoreApplication::applicationDirPath());
    window.show();
    if (window.RefusedAsSecondCopy()) {
        return 1;
    }
    return app.exec();
}
