#include "marcha_art/board_art.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>
#include <numbers>

#include "uikit_art/art_brush.h"

namespace marcha_art {

namespace {

using B = uikit_art::ArtBrush;
using L = marcha::BoardLayoutR57;

constexpr double PI = std::numbers::pi;

// The lane rectangles the table view recolours, in plate pixels, by display seat.
constexpr QRect LANE_RECTS[4] = {
    {828, 573, 38, 125}, {543, 405, 130, 45}, {827, 163, 40, 120}, {1016, 405, 128, 45}};

// The board picture's slab, whole inside both cuts the phones make of it: ART_RECT_FULL and
// the portrait board block (x 486, y 117, 711 x 637).
QRectF slab()
{
    return QRectF(487, 118, 709, 635);
}

QPainterPath disc(QPointF c, double r)
{
    QPainterPath path;
    path.addEllipse(c, r, r);
    return path;
}

// A round cell: dark edge, a metal rim, a flat middle of `fill`.
void cell(QPainter& p, QPointF c, double r, const QColor& fill, const QColor& rim)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(c + QPointF(0, 1.5), r + 1.5, r + 1.5);
    p.setBrush(QColor(0x1c, 0x10, 0x06));
    p.drawEllipse(c, r + 0.8, r + 0.8);
    QLinearGradient metal(c.x(), c.y() - r, c.x(), c.y() + r);
    metal.setColorAt(0, rim.lighter(135));
    metal.setColorAt(0.5, rim);
    metal.setColorAt(1, rim.darker(160));
    p.setBrush(metal);
    p.drawEllipse(c, r, r);
    // The middle: a flat fill, shaded only at its edge so the cell reads as a set stone.
    const double in = r - 2.2;
    QRadialGradient face(c, in);
    face.setColorAt(0.0, fill);
    face.setColorAt(0.62, fill);
    face.setColorAt(1.0, fill.darker(128));
    p.setBrush(face);
    p.drawEllipse(c, in, in);
    p.restore();
}

// A small gold crown mark, centred on the point.
void crown_mark(QPainter& p, QPointF c, double w)
{
    Look::crown(p, QRectF(c.x() - w / 2, c.y() - w * 0.42, w, w * 0.84), 0.8);
}

// The average offset of a home's slots from its centre, over the four homes: the courtyard
// pieces are shared by all seats, so they open where every seat's slots lie.
QPointF slot_offset(int slot)
{
    QPointF sum;
    for (int s = 0; s < 4; ++s) {
        const auto h = L::home_cell(s, slot);
        const auto c = L::home_center(s);
        sum += QPointF(h.x - c.x, h.y - c.y);
    }
    return sum / 4.0 * BoardArt::SCALE;
}

}  // namespace

QPointF BoardArt::to_plate(marcha::BoardPoint q)
{
    return QPointF(L::ART_RECT.x + q.x * SCALE, L::ART_RECT.y + q.y * SCALE);
}

QRect BoardArt::lane_rect(int seat)
{
    return LANE_RECTS[((seat % 4) + 4) % 4];
}

QRectF BoardArt::centred(const QImage& piece, QPointF c)
{
    return QRectF(c.x() - piece.width() / 2.0, c.y() - piece.height() / 2.0, piece.width(),
                  piece.height());
}

QImage BoardArt::_layer()
{
    QImage image = B::canvas(PLATE_W, PLATE_H);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    // The board: a wooden slab in a gold band, its field dark green cloth.
    const QRectF outer = slab();
    Look::framed_wood(p, outer, 24, 16, 311);
    const QRectF field_r = outer.adjusted(16, 16, -16, -16);
    const QPainterPath field = Look::rounded(field_r, 10);
    {
        const QRect box = field_r.toAlignedRect();
        QImage cloth(box.size(), QImage::Format_ARGB32_Premultiplied);
        for (int j = 0; j < cloth.height(); ++j) {
            auto* line = reinterpret_cast<QRgb*>(cloth.scanLine(j));
            for (int i = 0; i < cloth.width(); ++i) {
                const double x = box.left() + i, y = box.top() + j;
                const double n = B::fbm(x * 0.02, y * 0.02, 3, 77);
                const double weave = 0.5 + 0.5 * std::sin(x * 1.9) * std::sin(y * 1.9);
                QColor c = B::mix(QColor(0x17, 0x3a, 0x2a), QColor(0x0c, 0x24, 0x1a), n);
                c = B::mix(c, QColor(0x24, 0x4c, 0x38), weave * 0.12);
                line[i] = c.rgba();
            }
        }
        p.save();
        p.setClipPath(field);
        p.drawImage(box.topLeft(), cloth);
        // A faint gold lattice woven in the cloth.
        p.setPen(QPen(QColor(0xd9, 0xa8, 0x52, 26), 1.2));
        for (double d = -800; d < 800; d += 38) {
            p.drawLine(QPointF(field_r.left() + d, field_r.top()),
                       QPointF(field_r.left() + d + 700, field_r.bottom()));
            p.drawLine(QPointF(field_r.right() - d, field_r.top()),
                       QPointF(field_r.right() - d - 700, field_r.bottom()));
        }
        QRadialGradient vignette(field_r.center(), field_r.width() * 0.62);
        vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
        vignette.setColorAt(1.0, QColor(0, 0, 0, 110));
        p.fillRect(field_r, vignette);
        p.restore();
        B::inner_shadow(p, field, 5, 0.6);
    }

    // The castle within the wall: the track's own outline, paved in flagstones.
    QPainterPath wall;
    for (int i = 0; i < L::TRACK_LEN; ++i) {
        const QPointF c = to_plate(L::TRACK[i]);
        if (i == 0)
            wall.moveTo(c);
        else
            wall.lineTo(c);
    }
    wall.closeSubpath();
    {
        const QRect box = wall.boundingRect().toAlignedRect();
        QImage stones(box.size(), QImage::Format_ARGB32_Premultiplied);
        const double tile = 19;
        for (int j = 0; j < stones.height(); ++j) {
            auto* line = reinterpret_cast<QRgb*>(stones.scanLine(j));
            for (int i = 0; i < stones.width(); ++i) {
                const double x = box.left() + i, y = box.top() + j;
                const int row = int(std::floor(y / tile));
                const double xs = x + (row % 2) * tile * 0.5;
                const double fx = xs / tile - std::floor(xs / tile);
                const double fy = y / tile - std::floor(y / tile);
                const double joint = (fx < 0.06 || fy < 0.06) ? 1.0 : 0.0;
                const double n = B::noise(std::floor(xs / tile) * 3.1, row * 2.7, 91);
                QColor c = B::mix(QColor(0x8e, 0x7e, 0x63), QColor(0x74, 0x65, 0x4e), n);
                c = B::mix(c, QColor(0x3a, 0x2e, 0x22), joint * 0.7);
                line[i] = c.rgba();
            }
        }
        p.save();
        p.setClipPath(wall);
        p.drawImage(box.topLeft(), stones);
        p.restore();
    }
    // The wall walk: a stone road along the track, edged dark.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(
        QPen(QColor(0x1c, 0x12, 0x0a), ROAD_W + 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(wall);
    p.setPen(QPen(ROAD.lighter(112), ROAD_W, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(wall);
    p.setPen(QPen(ROAD, ROAD_W - 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(wall);
    p.restore();

    // The throne at the centre, under the pile: a gold rose of eight points.
    {
        const QPointF c = to_plate(L::CENTER);
        B::glow(p, c, 118, QColor(0xff, 0xd0, 0x70, 60));
        QPainterPath star;
        for (int i = 0; i < 16; ++i) {
            const double a = i * PI / 8 - PI / 2;
            const double r = (i % 2) ? 34 : (i % 4 == 0 ? 92 : 66);
            const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
            if (i == 0)
                star.moveTo(pt);
            else
                star.lineTo(pt);
        }
        star.closeSubpath();
        B::gold_fill(p, star, 1.5);
        const QPainterPath hub = disc(c, 40);
        QRadialGradient g(c, 40);
        g.setColorAt(0, QColor(0x5a, 0x24, 0x70));
        g.setColorAt(1, QColor(0x24, 0x0c, 0x30));
        p.fillPath(hub, g);
        B::gold_band(p, disc(c, 40), 4, 1.2);
        crown_mark(p, c + QPointF(0, -2), 44);
    }

    // Gold chevrons on the flagstones beside each inner corner: the way the pawns march.
    for (int s = 0; s < 4; ++s) {
        const QPointF a = to_plate(L::track_cell(s * L::ARM + 7));
        const QPointF b = to_plate(L::track_cell(s * L::ARM + 8));
        const QPointF centre = to_plate(L::CENTER);
        const QPointF mid = (a + b) / 2;
        const QPointF in = (centre - mid) / std::hypot(centre.x() - mid.x(), centre.y() - mid.y());
        const double angle = std::atan2(b.y() - a.y(), b.x() - a.x());
        for (int i = 0; i < 2; ++i) {
            const QPointF at = mid + in * 26 + (b - a) * (0.6 * (i - 0.5));
            QPainterPath chevron;
            chevron.moveTo(-5, -6);
            chevron.lineTo(2, 0);
            chevron.lineTo(-5, 6);
            chevron.lineTo(-2, 6);
            chevron.lineTo(5, 0);
            chevron.lineTo(-2, -6);
            chevron.closeSubpath();
            B::gold_fill(p,
                         QTransform()
                             .translate(at.x(), at.y())
                             .rotateRadians(angle)
                             .scale(1.6, 1.6)
                             .map(chevron),
                         0.8);
        }
    }
    // Gold fleurons on the slab's corners.
    for (const QPointF corner :
         {outer.topLeft(), outer.topRight(), outer.bottomLeft(), outer.bottomRight()}) {
        const QPointF c = corner + QPointF(corner.x() < outer.center().x() ? 8 : -8,
                                           corner.y() < outer.center().y() ? 8 : -8);
        B::gold_fill(p, B::diamond(c, 7, 7), 1.0);
    }

    // The 76 cells of the wall; the entrances carry a second gold ring.
    for (int i = 0; i < L::TRACK_LEN; ++i)
        cell(p, to_plate(L::TRACK[i]), CELL_R, TRACK_CELL, QColor(0xb0, 0x84, 0x3c));
    for (int s = 0; s < 4; ++s) {
        const QPointF c = to_plate(L::track_cell(L::entrance_index(s)));
        p.setPen(QPen(QColor(0xff, 0xe0, 0x8a), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, CELL_R - 4.2, CELL_R - 4.2);
    }
    return image;
}

void BoardArt::_lane(QPainter& p, int seat, int k)
{
    const Kingdom& kd = kingdom(k);
    const QRectF r = lane_rect(seat);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(r);
    // The carpet of the throne lane fills its rectangle, edged in gold.
    QLinearGradient g(r.topLeft(), r.width() < r.height() ? r.topRight() : r.bottomLeft());
    g.setColorAt(0, kd.deep.darker(130));
    g.setColorAt(0.5, kd.deep);
    g.setColorAt(1, kd.deep.darker(130));
    p.fillRect(r, g);
    p.setPen(QPen(QColor(0x1c, 0x10, 0x06), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(1, 1, -1, -1));
    p.setPen(QPen(QColor(0xd9, 0xa8, 0x52), 1.4));
    p.drawRect(r.adjusted(3, 3, -3, -3));
    for (int i = 0; i < 4; ++i)
        cell(p, to_plate(L::lane_cell(seat, i)), LANE_CELL_R, kd.light, QColor(0xd0, 0xa0, 0x4a));
    // The crown at the lane's inner end, between its last cell and the rectangle's edge.
    const QPointF last = to_plate(L::lane_cell(seat, 3));
    const QPointF first = to_plate(L::lane_cell(seat, 0));
    const QPointF dir = (last - first) / std::hypot(last.x() - first.x(), last.y() - first.y());
    QPointF edge = last;
    while (r.contains(edge + dir)) edge += dir;
    crown_mark(p, (last + dir * LANE_CELL_R + edge) / 2, 11);
    p.restore();
}

void BoardArt::_slots(QPainter& p, int seat)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        const QPointF c = to_plate(L::home_cell(seat, i));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1c, 0x10, 0x06));
        p.drawEllipse(c, SLOT_RING_R + 0.8, SLOT_RING_R + 0.8);
        B::gold_fill(p, disc(c, SLOT_RING_R), 0);
        // A stone pedestal, its middle flat and its rim shaded.
        QRadialGradient g(c, SLOT_R);
        g.setColorAt(0, SLOT);
        g.setColorAt(0.55, SLOT);
        g.setColorAt(1, SLOT.darker(150));
        p.setBrush(QColor(0x1c, 0x10, 0x06));
        p.drawEllipse(c, SLOT_R + 0.8, SLOT_R + 0.8);
        p.setBrush(g);
        p.drawEllipse(c, SLOT_R, SLOT_R);
    }
    p.restore();
}

QImage BoardArt::home_piece(int k)
{
    const Kingdom& kd = kingdom(k);
    // The courtyard, centred on the home centre: wider than the slots, deeper below it.
    const double half_w = 100 * SCALE, top = 84 * SCALE, bottom = 108 * SCALE;
    QImage image = B::canvas(104, 112);
    const QPointF c(52, 56);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF yard(c.x() - half_w, c.y() - top, 2 * half_w, top + bottom);
    QPainterPath shape = Look::rounded(yard, 12);
    // A pennant of the kingdom rising over the courtyard's top edge.
    QPainterPath flag;
    flag.moveTo(c.x() - 12, yard.top() + 2);
    flag.lineTo(c.x() - 12, 1);
    flag.lineTo(c.x() + 12, 1);
    flag.lineTo(c.x() + 12, yard.top() + 2);
    flag.closeSubpath();
    shape = shape.united(flag);
    B::shadow(p, shape, QPointF(0, 2), 3, 0.5);
    QLinearGradient g(yard.topLeft(), yard.bottomLeft());
    g.setColorAt(0, kd.main.lighter(112));
    g.setColorAt(0.5, kd.main);
    g.setColorAt(1, kd.main.darker(120));
    p.fillPath(shape, g);
    B::gold_band(p, B::inset(Look::rounded(yard, 12), 3), 3.5, 1.2);
    QPainterPath flag_edge;
    flag_edge.addRect(QRectF(c.x() - 12, 1, 24, yard.top() + 1));
    B::gold_line(p, flag_edge, 1.2);
    crown_mark(p, QPointF(c.x(), 1 + (yard.top() + 1) / 2.0 + 1), 15);
    // Openings where every seat's pedestals stand; the board paints the pedestals exactly.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int i = 0; i < 4; ++i) p.drawEllipse(c + slot_offset(i), 17.0, 17.0);
    return image;
}

QImage BoardArt::gate_piece(int k)
{
    const Kingdom& kd = kingdom(k);
    QImage image = B::canvas(32, 32);
    const QPointF c(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The gate: a turret ring of four battlements round a cell of the kingdom's colour.
    QPainterPath ring = disc(c, GATE_R + 1.6);
    for (int i = 0; i < 4; ++i) {
        const double a = i * PI / 2 + PI / 4;
        QPainterPath merlon;
        merlon.addRect(QRectF(-2.6, -(GATE_R + 4.4), 5.2, 4.0));
        ring = ring.united(QTransform().translate(c.x(), c.y()).rotateRadians(a).map(merlon));
    }
    B::gold_fill(p, ring, 1.0);
    cell(p, c, GATE_R, kd.main, QColor(0xd0, 0xa0, 0x4a));
    return image;
}

QImage BoardArt::board()
{
    QImage image = _layer();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int s = 0; s < 4; ++s) {
        _lane(p, s, s);
        const QImage home = home_piece(s);
        p.drawImage(centred(home, to_plate(L::home_center(s))), home);
        _slots(p, s);
        const QImage gate = gate_piece(s);
        p.drawImage(centred(gate, to_plate(L::track_cell(L::gate_index(s)))), gate);
    }
    return image;
}

QList<Picture> BoardArt::overlays()
{
    QList<Picture> out;
    const QImage layer = _layer();
    const QString dir = QStringLiteral("marcha/art/r57/cores/");
    for (int s = 0; s < 4; ++s) {
        const QRect grown = lane_rect(s).adjusted(-1, -1, 1, 1);
        for (int k = 0; k < 4; ++k) {
            if (k == s) continue;
            QImage recoloured = layer.copy(grown);
            QPainter p(&recoloured);
            p.translate(-grown.topLeft());
            _lane(p, s, k);
            p.end();
            out.push_back({dir + QStringLiteral("pista_l%1_c%2.png").arg(s).arg(k), recoloured});
        }
    }
    for (int k = 0; k < 4; ++k) {
        out.push_back({dir + QStringLiteral("base_%1.png").arg(k), home_piece(k)});
        out.push_back({dir + QStringLiteral("saida_%1.png").arg(k), gate_piece(k)});
    }
    return out;
}

}  // namespace marcha_art
