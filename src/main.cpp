#include <QApplication>

#include "app/Translations.h"
#include "ui/MainWindow.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    varnhold::InstallChineseTranslations(app);
    varnhold::MainWindow window(QCoreApplication::applicationDirPath());
    window.show();
    return app.exec();
}
