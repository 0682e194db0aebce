/*
 * Draws one small square card ground per look: a rounded plate with a vertical gradient, then the
 * rim strokes, then the corner studs. tones() supplies the colours and the geometry is the same
 * for all looks, so they are interchangeable as nine-patches. Whatever must not stretch has to
 * stay within MARGIN of the edge.
 */
#include "avatar_art/desk_card_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace avatar_art {

namespace {

struct Tones {
    QColor plate_top;
    QColor plate_bottom;
    QColor rim;
    QColor rim_light;
    QColor rim_dark;
};

Tones tones(DeskCardArt::Look look)
{
    switch (look) {
    case DeskCardArt::Look::Selected:
        return {QColor(0x1c, 0x2e, 0x2a), QColor(0x12, 0x1d, 0x1b), QColor(0x49, 0xd1, 0x7a),
                QColor(0xa8, 0xf2, 0xc0), QColor(0x1e, 0x5c, 0x38)};
    case DeskCardArt::Look::Locked:
        return {QColor(0x16, 0x1a, 0x20), QColor(0x0e, 0x11, 0x15), QColor(0x4a, 0x50, 0x4c),
                QColor(0x7a, 0x80, 0x7a), QColor(0x22, 0x26, 0x24)};
    case DeskCardArt::Look::Standard:
        // Leaves the switch for the gilded set below, which also serves as the result for a value
        // outside the enum.
        break;
    }
    return {QColor(0x22, 0x2a, 0x35), QColor(0x16, 0x1b, 0x24), QColor(0xd9, 0xb2, 0x5f),
            QColor(0xff, 0xe3, 0xa0), QColor(0x6e, 0x4c, 0x1c)};
}

}  // namespace

QImage DeskCardArt::paint(Look look)
{
    const Tones c = tones(look);
    QImage img(SIDE, SIDE, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 1 so that the widest stroke fits: centred at 1.5 with width 3, it starts exactly at
    // the image's edge.
    const QRectF outer(1.0, 1.0, SIDE - 2.0, SIDE - 2.0);
    // The plate: a soft fall of light from the top.
    QLinearGradient plate(0, outer.top(), 0, outer.bottom());
    plate.setColorAt(0.0, c.plate_top);
    plate.setColorAt(1.0, c.plate_bottom);
    QPainterPath shape;
    shape.addRoundedRect(outer, 10, 10);
    p.fillPath(shape, plate);
    // The rim: a dark outer line, the metal, and a bright inner hairline on the upper edge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c.rim_dark, 3.0));
    p.drawRoundedRect(outer.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    QLinearGradient metal(0, outer.top(), 0, outer.bottom());
    metal.setColorAt(0.0, c.rim_light);
    metal.setColorAt(0.35, c.rim);
    // Lightened so that the foot of the metal still stands apart from the dark line under it.
    metal.setColorAt(1.0, c.rim_dark.lighter(150));
    p.setPen(QPen(QBrush(metal), 2.0));
    p.drawRoundedRect(outer.adjusted(1.5, 1.5, -1.5, -1.5), 9, 9);
    QColor hair = c.rim_light;
    hair.setAlpha(70);
    p.setPen(QPen(hair, 1.0));
    // This innermost line ends 5.5 px from the edge, well inside the margin.
    p.drawRoundedRect(outer.adjusted(4, 4, -4, -4), 7, 7);
    // Four small studs in the corners, inside the margins.
    for (const QPointF at : {QPointF(8, 8), QPointF(SIDE - 8, 8), QPointF(8, SIDE - 8),
                             QPointF(SIDE - 8, SIDE - 8)}) {
        // With centres 8 px in and radius 2.2, the studs end at 10.2 px, so stretching the middle
        // leaves them round.
        p.setPen(Qt::NoPen);
        p.setBrush(c.rim_dark);
        p.drawEllipse(at, 2.2, 2.2);
        p.setBrush(c.rim);
        p.drawEllipse(at - QPointF(0.4, 0.4), 1.4, 1.4);
    }
    p.end();
    return img;
}

}  // namespace avatar_art
