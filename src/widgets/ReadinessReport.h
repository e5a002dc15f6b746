#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace varnhold {

// The environment variable that asks a window program to say when it is ready; set only when
// the start-up time is measured.
inline constexpr char kReportReadyVariable[] = "VARNHOLD_REPORT_READY";

// Once the window has painted for the first time and the events queued until then have run,
// writes "ready" on a line of its own to the standard output and ends the event loop, so that
// the program shuts down as it does when the user closes it.
class ReadinessReport : public QObject {
public:
    explicit ReadinessReport(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Queued behind the rest of the first paint and whatever start-up left waiting.
            QTimer::singleShot(0, this, [] {
                std::fputs("ready\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget* window_;
    bool painted_ = false;
};

// Reports the window ready as above when the environment asks for it; call before showing it.
inline void ReportReadyWhenAsked(QWidget& window) {
    if (qEnvironmentVariableIsSet(kReportReadyVariable)) new ReadinessReport(&window);
}

}  // namespace varnhold
