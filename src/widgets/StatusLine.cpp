#include "widgets/StatusLine.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPalette>

namespace varnhold {
namespace {

// The gap between the start of the red band and an alert's first character.
constexpr int kAlertIndent = 6;

const char* const kShowsFailure = "varnholdShowsFailure";

// How a failure reads on the line.
QString ErrorText(const QString& reason) { return QStringLiteral("错误：") + reason; }

}  // namespace

const QColor StatusLine::kDesignColour = QColor(255, 255, 255);
const QColor StatusLine::kAlertColour = QColor(255, 255, 255);
const QColor StatusLine::kAlertBandColour = QColor(192, 0, 0);

StatusLine::StatusLine(QLabel* label) : label_(label) {
    if (label_ != nullptr) {
        label_->setTextFormat(Qt::PlainText);
    }
}

void StatusLine::Show(const QString& message) { Put(message, false); }

void StatusLine::ShowError(const QString& reason) { Put(ErrorText(reason), true, true); }

void StatusLine::ShowAlert(const QString& message) { Put(message, true); }

void StatusLine::ShowNote(const StatusNote& note) {
    if (note.failure) {
        ShowError(note.text);
    } else {
        Show(note.text);
    }
}

void StatusLine::Put(const QString& message, bool alert, bool failure) {
    if (label_ == nullptr) {
        return;
    }
    // Copies of the line share the label, so the label remembers what kind of message it shows.
    label_->setProperty(kShowsFailure, failure);
    // An empty alert draws no band of its own.
    alert = alert && !message.isEmpty();
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, alert ? kAlertColour : kDesignColour);
    // The band's colour belongs to the alert alone: an ordinary message has the background
    // of what lies behind the line.
    const QWidget* behind = label_->parentWidget();
    palette.setColor(QPalette::Window,
                     alert ? kAlertBandColour
                           : (behind != nullptr ? behind->palette() : QApplication::palette(label_))
                                 .color(QPalette::Window));
    label_->setPalette(palette);
    // Only an alert paints its band; every other message lies on the window's background.
    label_->setAutoFillBackground(alert);
    QFont font = label_->font();
    font.setBold(alert);
    label_->setFont(font);
    label_->setIndent(alert ? kAlertIndent : -1);
    label_->setText(message);
}

QString StatusLine::Text() const { return label_ != nullptr ? label_->text() : QString(); }

bool StatusLine::ShowsAlert() const { return label_ != nullptr && label_->autoFillBackground(); }

bool StatusLine::ShowsError() const {
    return label_ != nullptr && label_->property(kShowsFailure).toBool();
}

void StatusLine::SetTextColour(const QColor& colour) {
    if (label_ == nullptr) {
        return;
    }
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, colour);
    label_->setPalette(palette);
}

QColor StatusLine::TextColour() const {
    return label_ != nullptr ? label_->palette().color(QPalette::WindowText) : QColor();
}

}  // namespace varnhold
