#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace varnhold::test {

// Answers the next modal window as a user would: once it shows and its own event loop runs,
// `answer` gets it. The answer belongs to the scope that declares it: a window that never
// showed while it lived is never answered, and nothing is left behind to answer a window of a
// later test. Several answers waiting at once take the windows in the order they were made.
//
// Nothing waits on the clock: a window that should have shown and did not is seen by the test
// through Answered(); one that shows with no answer waiting blocks the test, as it would block
// the user.
class ModalAnswer : public QObject {
public:
    explicit ModalAnswer(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
        Waiting().push_back(this);
        qApp->installEventFilter(this);
    }
    ~ModalAnswer() override {
        qApp->removeEventFilter(this);
        std::erase(Waiting(), this);
    }
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    // Whether a modal window showed and was handed to the answer.
    bool Answered() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || shown_ || Waiting().front() != this) return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (window == nullptr || !window->isWindow() || !window->isModal()) return false;
        shown_ = true;
        std::erase(Waiting(), this);
        // Queued: the window is answered from within its own event loop, as a user does.
        QMetaObject::invokeMethod(
            this,
            [this, shownWindow = QPointer<QWidget>(window)] {
                if (shownWindow) answer_(shownWindow);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    static std::vector<ModalAnswer*>& Waiting() {
        static std::vector<ModalAnswer*> waiting;
        return waiting;
    }

    std::function<void(QWidget*)> answer_;
    bool shown_ = false;
};

// The answers of one test, for the modal windows in the order it expects them; a fixture keeps
// them as a member, so that they go with the test.
class ModalAnswers {
public:
    // Waits for the next modal window after those the answers given before wait for.
    ModalAnswer& Next(std::function<void(QWidget*)> answer) {
        answers_.push_back(std::make_unique<ModalAnswer>(std::move(answer)));
        return *answers_.back();
    }

private:
    std::vector<std::unique_ptr<ModalAnswer>> answers_;
};

}  // namespace varnhold::test
