// The reference of the start-up benchmark: an empty main window of Qt Widgets, started and
// reported ready as the program is.
#include <QApplication>
#include <QMainWindow>

#include "widgets/ReadinessReport.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(910, 695);
    varnhold::ReportReadyWhenAsked(window);
    window.show();
    return app.exec();
}
