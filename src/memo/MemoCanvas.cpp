/*
 * Keeps an image that the memo board paints on and that outlives each paint; a paint copies only
 * the damaged part of it to the screen, a resize refits it, and pointer and wheel events are
 * passed on as signals.
 */
#include "memo/MemoCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace varnhold {

MemoCanvas::MemoCanvas(QWidget* parent) : QWidget(parent) {
    // The delete boxes light up under the pointer without a button held.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MemoCanvas::FitImage() {
    if (image_.size() == size()) return;
    QImage fitted(size(), QImage::Format_RGB32);
    fitted.fill(Qt::white);
    // A null image comes from a zero size; painting with it or onto it is skipped.
    if (!image_.isNull() && !fitted.isNull()) QPainter(&fitted).drawImage(0, 0, image_);
    image_ = std::move(fitted);
}

void MemoCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    painter.drawImage(event->rect().topLeft(), image_, event->rect());
}

void MemoCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitImage();
}

void MemoCanvas::mouseMoveEvent(QMouseEvent* event) {
    emit PointerMoved(event->position().toPoint());
}

void MemoCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit LeftButtonReleased();
}

void MemoCanvas::wheelEvent(QWheelEvent* event) {
    // One notch is 120 units, so a touchpad's 60-unit step truncates to 0 notches.
    emit Wheeled(event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep);
    event->accept();
}

}  // namespace varnhold
