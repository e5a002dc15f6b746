#include "ui/ButtonIcons.h"

#include <QFont>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace varnhold {
namespace {

constexpr int kSize = 64;  // drawn large, scaled down to the button's icon size

QPixmap DrawTile(const QString& glyph, const QColor& tile) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 0, kSize);
    shade.setColorAt(0, tile.lighter(135));
    shade.setColorAt(1, tile.darker(115));
    painter.setPen(QPen(tile.darker(140), 2));
    painter.setBrush(shade);
    painter.drawRoundedRect(QRectF(3, 3, kSize - 6, kSize - 6), 12, 12);
    QFont font = painter.font();
    font.setPixelSize(34);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, glyph);
    painter.end();
    return pixmap;
}

// Draws its tile the first time it is shown: most buttons sit on tabs that are not in front
// when the window opens, and a large character costs time to draw.
class TileIconEngine : public QIconEngine {
public:
    TileIconEngine(const QString& glyph, const QColor& tile) : glyph_(glyph), tile_(tile) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Drawn().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Drawn().pixmap(size, scale, mode, state);
    }
    // As for the drawn picture, without drawing it: never larger than the tile.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QSize tile(kSize, kSize);
        return tile.width() > size.width() || tile.height() > size.height()
                   ? tile.scaled(size, Qt::KeepAspectRatio)
                   : tile;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(kSize, kSize)};
    }
    QIconEngine* clone() const override { return new TileIconEngine(glyph_, tile_); }

private:
    const QIcon& Drawn() {
        if (drawn_.isNull()) drawn_ = QIcon(DrawTile(glyph_, tile_));
        return drawn_;
    }

    QString glyph_;
    QColor tile_;
    QIcon drawn_;
};

}  // namespace

QIcon PageButtonIcon(const QString& glyph, const QColor& tile) {
    return QIcon(new TileIconEngine(glyph, tile));
}

}  // namespace varnhold
