#include <QApplication>

#include "app/Translations.h"
#include "ui/MainWindow.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    varnhold::InstallChineseTranslations(app);
    varnhold::MainWindow window(QCoreApplication::applicationDirPath());
    window.show();
    if (window.RefusedAsSecondCopy()) {
        return 1;
    }
    return app.exec();
}
