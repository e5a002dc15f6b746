#include <QApplication>

#include "ui/MainWindow.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    varnhold::MainWindow window(QCoreApplication::applicationDirPath());
    window.show();
    return app.exec();
}
