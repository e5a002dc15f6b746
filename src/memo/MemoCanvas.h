#pragma once

#include <QImage>
#include <QWidget>

namespace varnhold {

// The canvas 画板1: shows an image that the memo board paints on and that keeps its drawing
// between paints; reports the pointer over it.
class MemoCanvas : public QWidget {
    Q_OBJECT
public:
    explicit MemoCanvas(QWidget* parent = nullptr);

    QImage& Image() { return image_; }
    // Makes the image as large as the canvas; what it shows stays in place.
    void FitImage();

signals:
    void PointerMoved(QPoint at);
    void LeftButtonReleased();
    // Wheel turns, in notches; positive turns away from the user.
    void Wheeled(int notches);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QImage image_;
};

}  // namespace varnhold
