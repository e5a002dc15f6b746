#include "ui/MainWindow.h"

namespace varnhold {

MainWindow::MainWindow(const QString& runDirectory, QWidget* parent)
    : QWidget(parent), runDirectory_(runDirectory) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Varnhold"));
}

MainWindow::~MainWindow() = default;

}  // namespace varnhold
