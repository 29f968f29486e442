#include "assets/ProgramIcon.h"

#include "assets/SlipArtwork.h"

#include <QPainter>
#include <QPainterPath>

namespace sorano {

QImage DrawProgramIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0); // drawn on a 64 × 64 grid

    QPainterPath tile;
    tile.addRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.fillPath(tile, QColor(58, 143, 216));

    // The slip, turned a little, with a soft shadow.
    p.translate(32, 33);
    p.rotate(-8);
    p.fillRect(QRectF(-23, -15, 48, 34), QColor(0, 0, 0, 50));
    const QRectF slip(-25, -17, 48, 34);
    p.fillRect(slip, Qt::white);
    p.fillRect(QRectF(slip.left(), slip.top(), slip.width(), 8), SlipTint);
    // The mark in grid units, so it stays inside the header band at every size.
    QFont mark = p.font();
    mark.setPixelSize(7);
    mark.setBold(true);
    p.setFont(mark);
    p.setPen(QPen(Qt::white, 2.2));
    p.drawText(QRectF(slip.left() + 1, slip.top(), 10, 8), Qt::AlignCenter, QStringLiteral("〒"));
    p.setPen(QPen(SlipTint, 2.0, Qt::SolidLine, Qt::RoundCap));
    for (int line = 0; line < 3; ++line) {
        const double y = slip.top() + 14 + line * 6;
        p.drawLine(QPointF(slip.left() + 5, y), QPointF(slip.right() - (line == 2 ? 18 : 6), y));
    }
    p.setPen(QPen(SlipTint, 1.6));
    p.drawRect(QRectF(slip.right() - 13, slip.bottom() - 11, 9, 8));
    return image;
}

} // namespace sorano
