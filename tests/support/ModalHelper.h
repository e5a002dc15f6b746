#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace varnhold::test {

// Answers the next modal window as a user would: once it is shown, `answer` gets it.
// Gives up quietly after a few seconds, so that a missing window fails the test, not hangs.
inline void WhenModalOpens(std::function<void(QWidget*)> answer) {
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            if (++*waited < 500) return;
        } else {
            answer(modal);
        }
        timer->stop();
        timer->deleteLater();
    });
    timer->start(10);
}

}  // namespace varnhold::test
