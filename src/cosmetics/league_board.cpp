/*
 * Paints an ornamented frame around a chess board in layers, each over the one before: a filled
 * band, three outlines, four corner ornaments and sixteen column marks. The theme id picks the
 * shapes, and the accent, plain or darkened, gives the colours outside the band. The helpers set
 * pen and brush as they need and leave them changed, so the one save and restore in the frame
 * painter protects the caller's canvas.
 */
#include "cosmetics/league_board.h"

#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <initializer_list>

namespace cosmetics {

namespace {

bool has_diamond_corners(QStringView theme)
{
    return theme == u"esmeralda" || theme == u"diamante" || theme == u"challenger";
}

// An outline of `width` centred on the edge of `square`.
void outline(QPainter& p, const QRectF& square, double width, const QColor& colour)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(square);
}

// Paints a diamond with a white vertical line through it, or else an 18-unit accent square with a
// darker 10-unit square inside. Both are centred on the frame's corner, so they reach past the
// frame: the challenger diamond ends 18 + 13 = 31 units outside the squares.
void corner(QPainter& p, QPointF at, QStringView theme, const QColor& accent)
{
    if (has_diamond_corners(theme)) {
        const double r = theme == u"challenger" ? 13.0 : 10.0;
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawPolygon(QPolygonF(
            {at + QPointF(0, -r), at + QPointF(r, 0), at + QPointF(0, r), at + QPointF(-r, 0)}));
        p.setPen(QPen(Qt::white, 1.0));
        p.drawLine(at + QPointF(0, -r), at + QPointF(0, r));
        return;
    }
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(at.x() - 9, at.y() - 9, 18, 18), accent);
    p.fillRect(QRectF(at.x() - 5, at.y() - 5, 10, 10), LeagueBoard::darkened(accent, 65));
}

// The points are offsets from `at`, with y growing downwards, and the line is left open.
void polyline(QPainter& p, QPointF at, std::initializer_list<QPointF> points, const QColor& colour)
{
    QPolygonF line;
    for (const QPointF& q : points) line << at + q;
    QPen pen(colour, 2.0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
}

void column_mark(QPainter& p, QPointF at, QStringView theme, const QColor& accent)
{
    if (theme == u"mestre") {
        polyline(p, at, {{-5, -3}, {0, 2}, {5, -3}}, accent);
    } else if (theme == u"grande_mestre") {
        polyline(p, at, {{-5, 3}, {-5, -3}, {0, 0}, {0, -5}, {5, -3}, {5, 3}}, accent);
    } else if (theme == u"esmeralda") {
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawEllipse(at, 3.0, 3.0);
    } else if (theme == u"challenger") {
        polyline(p, at, {{-5, 0}, {5, 0}}, accent);
        polyline(p, at, {{0, -5}, {0, 5}}, accent);
    } else {
        // Themes without a shape of their own, unknown ids included, get a 6 x 4 bar.
        p.fillRect(QRectF(at.x() - 3, at.y() - 2, 6, 4), accent);
    }
}

}  // namespace

QColor LeagueBoard::darkened(const QColor& accent, double percent)
{
    // Meant for 0 to 100, as more would make the factor negative. With 65 a channel of 200 becomes
    // 70; alpha is kept.
    const double k = 1.0 - percent / 100.0;
    return QColor::fromRgbF(float(accent.redF() * k), float(accent.greenF() * k),
                            float(accent.blueF() * k), accent.alphaF());
}

void LeagueBoard::draw_frame(QPainter& canvas, QPointF origin, double side, QStringView theme,
                             const QColor& accent)
{
    canvas.save();
    // 1. The band.
    const QRectF frame(origin - QPointF(MARGIN, MARGIN),
                       QSizeF(side + 2 * MARGIN, side + 2 * MARGIN));
    // This fills the whole square, the board's area included, so the squares have to be painted
    // afterwards. With side 400 it is 436 x 436.
    canvas.fillRect(frame, QColor(FILL));
    // 2. Three outlines, each centred on the edge of its square.
    outline(canvas, frame, 8.0, darkened(accent, 50));
    outline(canvas, frame.adjusted(5, 5, -5, -5), 2.0, accent);
    outline(canvas, frame.adjusted(12, 12, -12, -12), 2.0, darkened(accent, 25));
    // 3. The corners.
    for (const QPointF c :
         {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()}) {
        corner(canvas, c, theme, accent);
    }
    // 4. A mark above and below every column.
    const double tile = side / 8.0;
    for (int i = 0; i < 8; ++i) {
        // The half tile centres the mark on its column: with side 400 the marks stand at 25, 75
        // and so on up to 375 from the left edge.
        const double x = origin.x() + (i + 0.5) * tile;
        column_mark(canvas, QPointF(x, origin.y() - MARK_OFFSET), theme, accent);
        column_mark(canvas, QPointF(x, origin.y() + side + MARK_OFFSET), theme, accent);
    }
    canvas.restore();
}

}  // namespace cosmetics
