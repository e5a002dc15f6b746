#pragma once

#include <QString>
#include <QWidget>

namespace varnhold {

// The program's only lasting window. Showing it runs the start-up, closing it the shutdown.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(const QString& runDirectory, QWidget* parent = nullptr);
    ~MainWindow() override;

    QString RunDirectory() const { return runDirectory_; }

private:
    QString runDirectory_;
};

}  // namespace varnhold
