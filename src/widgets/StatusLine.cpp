#include "widgets/StatusLine.h"

#include <QLabel>
#include <QPalette>

namespace varnhold {

const QColor StatusLine::kDesignColour = QColor(255, 255, 255);
const QColor StatusLine::kAlertColour = QColor(255, 0, 0);

StatusLine::StatusLine(QLabel* label) : label_(label) {
    if (label_ != nullptr) {
        label_->setTextFormat(Qt::PlainText);
    }
}

void StatusLine::Show(const QString& message) { Put(message, kDesignColour); }

void StatusLine::ShowError(const QString& message) { Put(message, kAlertColour); }

void StatusLine::Put(const QString& message, const QColor& colour) {
    SetTextColour(colour);
    if (label_ != nullptr) {
        label_->setText(message);
    }
}

QString StatusLine::Text() const { return label_ != nullptr ? label_->text() : QString(); }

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
