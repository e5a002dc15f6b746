#include "ui/ButtonIcons.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace varnhold {

QIcon PageButtonIcon(const QString& glyph, const QColor& tile) {
    constexpr int kSize = 64;  // drawn large, scaled down to the button's icon size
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
    return QIcon(pixmap);
}

}  // namespace varnhold
