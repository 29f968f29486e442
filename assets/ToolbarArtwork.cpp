/*
 * Paints the toolbar's button images from a number the caller passes in, each a white 2 px line
 * drawing on a dark grey square. ToolbarImage sets up the pixmap, the pen and an area inset 8 px
 * from every edge; then one case of its switch draws into that area, using the helpers for a page,
 * a printer, a labelled green sheet and a gear. A number with no case gives the bare grey square.
 */
#include "assets/ToolbarArtwork.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace sorano {

namespace {

const QColor Bar(64, 64, 64);
const QColor Sheet(64, 160, 64);

void Page(QPainter& p, const QRectF& r) {
    // A page outline whose top-right corner is cut off 8 px along each edge.
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 8, r.top());
    path.lineTo(r.right(), r.top() + 8);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.drawPath(path);
}

void Printer(QPainter& p, const QRectF& r) {
    // Three stacked parts: a 10 px strip narrowed 8 px per side, a 16 px rounded body under it,
    // and a 12 px tray from top + 22 that overlaps the body's lower 4 px; the shape is 34 px tall
    // whatever the rectangle's height.
    p.drawRect(QRectF(r.left() + 8, r.top(), r.width() - 16, 10));
    p.drawRoundedRect(QRectF(r.left(), r.top() + 10, r.width(), 16), 3, 3);
    p.drawRect(QRectF(r.left() + 8, r.top() + 22, r.width() - 16, 12));
}

void NamedSheet(QPainter& p, const QRectF& r, const QString& name) {
    // The green fill goes under the white outline, and the name's font is a third of the sheet's
    // height: a 32 px sheet gets 10 px text.
    p.fillRect(r, Sheet);
    p.drawRect(r);
    QFont font;
    font.setPixelSize(int(r.height() / 3));
    font.setBold(true);
    p.setFont(font);
    p.drawText(r, Qt::AlignCenter, name);
}

void Gear(QPainter& p, const QPointF& c, double radius) {
    // Eight spokes 45° apart, each from 0.7 to 1 of the radius; the outer ring at 0.72 meets their
    // inner ends, and a hub ring sits at 0.3.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * radius * 0.7,
                   c + QPointF(std::cos(a), std::sin(a)) * radius);
    }
    p.drawEllipse(c, radius * 0.72, radius * 0.72);
    p.drawEllipse(c, radius * 0.3, radius * 0.3);
}

} // namespace

QPixmap ToolbarImage(int imageOp, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Bar);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    // Leaves 8 px of bar on every side: a 48 × 48 pixmap draws in (8, 8)–(40, 40), centred on (24,
    // 24).
    const QRectF area(8, 8, size.width() - 16, size.height() - 16);
    const QPointF centre = area.center();
    switch (imageOp) {
    case 8:
        Page(p, area.adjusted(6, 0, -6, 0));
        break;
    case 11: {
        // The back is an open outline with a tab at the top left; the front is a closed slanted
        // four-sided shape from the bottom corners up to 14 px below the area's top.
        QPainterPath folder;
        folder.moveTo(area.left(), area.bottom());
        folder.lineTo(area.left(), area.top() + 4);
        folder.lineTo(area.left() + 12, area.top() + 4);
        folder.lineTo(area.left() + 15, area.top() + 8);
        folder.lineTo(area.right() - 4, area.top() + 8);
        folder.lineTo(area.right() - 4, area.top() + 14);
        p.drawPath(folder);
        p.drawPolygon(QPolygonF(
            {QPointF(area.left(), area.bottom()), QPointF(area.left() + 6, area.top() + 14),
             QPointF(area.right(), area.top() + 14), QPointF(area.right() - 6, area.bottom())}));
        break;
    }
    case 12:
        p.drawRect(area);
        // An outer frame, a 10 px band at its top narrowed 6 px per side, and an inner rectangle 5
        // px in from the sides starting 16 px down.
        p.drawRect(QRectF(area.left() + 6, area.top(), area.width() - 12, 10));
        p.drawRect(QRectF(area.left() + 5, area.top() + 16, area.width() - 10, area.height() - 16));
        break;
    case 7: {
        Page(p, area.adjusted(6, 0, -6, 0));
        // A page with a bold 18 px letter centred on it.
        QFont font;
        font.setPixelSize(18);
        font.setBold(true);
        p.setFont(font);
        p.drawText(area, Qt::AlignCenter, QStringLiteral("T"));
        break;
    }
    case 2:
    case 30:
        Printer(p, area);
        break;
    case 6:
        NamedSheet(p, area, QStringLiteral("Kivana"));
        break;
    case 1:
        NamedSheet(p, area, QStringLiteral("Memora"));
        break;
    case 3:
        // A filled ellipse at the bottom, a stem up from its right side and a slanted stroke from
        // the stem's top.
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(centre.x() - 6, area.bottom() - 5), 5, 4);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(centre.x() - 1, area.bottom() - 5), QPointF(centre.x() - 1, area.top()));
        p.drawLine(QPointF(centre.x() - 1, area.top()), QPointF(centre.x() + 9, area.top() + 8));
        break;
    case 4: {
        QFont font;
        // The mark's font height is the whole area's height.
        font.setPixelSize(int(area.height()));
        font.setBold(true);
        p.setFont(font);
        p.drawText(area, Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case 0:
        // The radius is half the area's shorter side, so the gear fits a button that is not
        // square.
        Gear(p, centre, std::min(area.width(), area.height()) / 2);
        break;
    case 40: // a page under a magnifying glass
        Page(p, area.adjusted(4, 0, -12, -4));
        p.drawEllipse(QPointF(area.right() - 12, area.bottom() - 12), 8, 8);
        // The handle uses a wider, round-capped pen from just outside the ring to the area's
        // bottom-right corner.
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(area.right() - 6, area.bottom() - 6), area.bottomRight());
        break;
    case 41: // a list of printed slips with a clock
        for (int line = 0; line < 4; ++line)
            p.drawLine(QPointF(area.left(), area.top() + 4 + line * 8),
                       QPointF(area.right() - 14, area.top() + 4 + line * 8));
        p.drawEllipse(QPointF(area.right() - 7, area.bottom() - 7), 8, 8);
        p.drawLine(QPointF(area.right() - 7, area.bottom() - 7),
                   QPointF(area.right() - 7, area.bottom() - 12));
        p.drawLine(QPointF(area.right() - 7, area.bottom() - 7),
                   QPointF(area.right() - 3, area.bottom() - 7));
        break;
    case 5:
    case 20:
        // The two numbers share one drawing: a circle 2/5 of the area each way with a cross of 7
        // px arms through its centre.
        p.drawEllipse(centre, area.width() / 2.5, area.height() / 2.5);
        p.drawLine(centre + QPointF(-7, -7), centre + QPointF(7, 7));
        p.drawLine(centre + QPointF(-7, 7), centre + QPointF(7, -7));
        break;
    default:
        break;
    }
    return pixmap;
}

} // namespace sorano
