/*
 * Paints the card from back to front on a transparent canvas: wood, window rim, name plate, status
 * ribbon, outer edge. palette() chooses the colours once, and the helpers take that set, so the
 * locked card differs from the open one only in its colours and its grain seed. The shape helpers
 * return bare paths, while bevel(), diamond() and gem() draw straight to the painter and leave
 * their own pen and brush set. Each later step therefore sets the pen and brush it needs.
 */
#include "avatar_art/card_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>

namespace avatar_art {

namespace {

// Filled by position in palette(), so a field added or moved here needs the same change in both of
// its lists.
struct Palette {
    QColor trim;  // the gilded (or iron) edges
    QColor trim_light;
    QColor trim_dark;
    QColor wood_a;  // the frame's wood, two tones of grain
    QColor wood_b;
    QColor plate_top;  // the name plate
    QColor plate_bottom;
    QColor ribbon_top;  // the status ribbon
    QColor ribbon_bottom;
    QColor gem;
};

Palette palette(bool locked)
{
    if (locked)
        return {QColor(0x8c, 0x93, 0x98), QColor(0xc8, 0xcf, 0xd2), QColor(0x3a, 0x3f, 0x44),
                QColor(0x2a, 0x2c, 0x2e), QColor(0x3a, 0x3b, 0x3c), QColor(0x24, 0x28, 0x2c),
                QColor(0x14, 0x17, 0x1a), QColor(0x2a, 0x2c, 0x30), QColor(0x16, 0x18, 0x1b),
                QColor(0x5a, 0x62, 0x6a)};
    return {QColor(0xf2, 0xc6, 0x6d), QColor(0xff, 0xea, 0xa8), QColor(0x7a, 0x52, 0x18),
            QColor(0x5a, 0x34, 0x16), QColor(0x7a, 0x4a, 0x22), QColor(0x17, 0x3a, 0x2a),
            QColor(0x0b, 0x1e, 0x16), QColor(0x1a, 0x2a, 0x52), QColor(0x0c, 0x14, 0x2c),
            QColor(0x3e, 0xc8, 0x8a)};
}

// Blends linearly from a (k = 0) to b (k = 1) and drops alpha, so the result is opaque. In
// bevel(), k = 0.45 takes the gold trim's red from 242 toward 122, giving 188.
QColor mix(const QColor& a, const QColor& b, double k)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * k),
                            float(a.greenF() + (b.greenF() - a.greenF()) * k),
                            float(a.blueF() + (b.blueF() - a.blueF()) * k));
}

// Wood grain: long wavy streaks of two tones with a few darker knots of noise.
QImage wood(QSize size, const Palette& c, quint32 seed)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator rng(seed);
    // The generator gives one phase, then one number per pixel in row order. The same size and
    // seed therefore repeat the same grain, and an extra draw anywhere would change the whole
    // picture.
    const double phase = rng.bounded(6.28);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // The y term repeats about every 30 rows and so makes horizontal bands. The slow sine
            // over x shifts them by up to 3 radians, about 14 rows, which bends the bands into
            // waves.
            const double v = 0.5 + 0.5 * std::sin(y * 0.21 + 3.0 * std::sin(x * 0.013 + phase) +
                                                  0.8 * std::sin(x * 0.05 + y * 0.02));
            // Noise from 0.85 to just under 1 only scales v down, so speckles lean toward wood_a
            // and the blend factor stays within 0..1.
            const double grain = 0.85 + 0.15 * (rng.bounded(1000) / 1000.0);
            const QColor col = mix(c.wood_a, c.wood_b, v * grain);
            // rgb() sets alpha to 255, so the value is also valid in the premultiplied format.
            line[x] = col.rgb();
        }
    }
    return img;
}

QPainterPath rounded(const QRectF& r, double radius)
{
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

// A plate with pointed ends, as on the game's banners.
QPainterPath pointed(const QRectF& r, double notch)
{
    // notch is the horizontal length of each point, and the tips touch the rectangle's sides at
    // mid-height. The name plate runs from x = 10 to 212 with notch 12, so its top edge spans 22
    // to 200.
    QPainterPath p;
    p.moveTo(r.left() + notch, r.top());
    p.lineTo(r.right() - notch, r.top());
    p.lineTo(r.right(), r.center().y());
    p.lineTo(r.right() - notch, r.bottom());
    p.lineTo(r.left() + notch, r.bottom());
    p.lineTo(r.left(), r.center().y());
    p.closeSubpath();
    return p;
}

// A gold edge: dark outline, the metal with a lit top and shaded bottom, a thin highlight.
void bevel(QPainter& p, const QPainterPath& path, const Palette& c, double width)
{
    // All three strokes follow the same centre line from widest to narrowest, so each leaves the
    // previous one showing at both sides. The dark stroke reaches width / 2 + 1 beyond the path.
    const QRectF b = path.boundingRect();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c.trim_dark, width + 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    QLinearGradient g(b.topLeft(), b.bottomLeft());
    g.setColorAt(0.0, c.trim_light);
    g.setColorAt(0.45, c.trim);
    g.setColorAt(1.0, mix(c.trim, c.trim_dark, 0.45));
    p.setPen(QPen(QBrush(g), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    QColor hi = c.trim_light;
    hi.setAlphaF(0.55f);
    // The highlight is a quarter of the metal's width but at least 0.6: the ribbon's 1.3 would
    // give 0.325 and is raised to 0.6, while the outer edge's 3.0 gives 0.75.
    p.setPen(QPen(hi, std::max(0.6, width * 0.25)));
    p.drawPath(path);
}

void diamond(QPainter& p, QPointF at, double r, const Palette& c)
{
    QPainterPath d;
    d.moveTo(at.x(), at.y() - r);
    d.lineTo(at.x() + r, at.y());
    d.lineTo(at.x(), at.y() + r);
    d.lineTo(at.x() - r, at.y());
    d.closeSubpath();
    QLinearGradient g(at - QPointF(0, r), at + QPointF(0, r));
    g.setColorAt(0, c.trim_light);
    g.setColorAt(1, c.trim_dark);
    p.setPen(QPen(c.trim_dark, 0.8));
    p.setBrush(g);
    p.drawPath(d);
}

void gem(QPainter& p, QPointF at, double r, const Palette& c)
{
    QRadialGradient g(at - QPointF(r * 0.3, r * 0.35), r * 1.2);
    g.setColorAt(0, c.gem.lighter(170));
    g.setColorAt(0.5, c.gem);
    g.setColorAt(1, c.gem.darker(260));
    p.setPen(QPen(c.trim_dark, 1.0));
    p.setBrush(g);
    p.drawEllipse(at, r, r);
    p.setPen(QPen(c.trim, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, r + 1.2, r + 1.2);
}

}  // namespace

QImage CardArt::paint(bool locked, double scale)
{
    const Palette c = palette(locked);
    const QSize size(int(std::lround(DESIGN_W * scale)), int(std::lround(DESIGN_H * scale)));
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on everything is in design units, pen widths included. Scale 2 gives a 444 x 592
    // image without changing any number below.
    p.scale(scale, scale);

    // The 2-unit inset leaves room for the outer edge: its path lies 1 unit further in, at 3, and
    // its dark stroke reaches 2.5 outward, to 0.5.
    const QRectF body(2, 2, DESIGN_W - 4, DESIGN_H - 4);
    const QRectF window(12, 12, 198, 181);
    const QRectF name(8, 196, 206, 42);
    const QRectF status(26, 244, 170, 38);

    // 1. The wooden body with the portrait window cut out.
    QPainterPath frame = rounded(body, 14);
    QPainterPath hole = rounded(window, 6);
    p.save();
    // Without this clip the wood and the lacquer would cover the window. restore() removes it
    // again, so the next step has to set its own.
    p.setClipPath(frame.subtracted(hole));
    // The grain is made at design size, 218 x 292, and enlarged by the painter's scale.
    p.drawImage(body, wood(QSize(int(body.width()), int(body.height())), c, locked ? 11u : 7u));
    // Lacquer: a soft light from above and a shade toward the foot.
    QLinearGradient lacquer(body.topLeft(), body.bottomLeft());
    lacquer.setColorAt(0, QColor(255, 240, 200, 50));
    lacquer.setColorAt(0.5, QColor(255, 240, 200, 0));
    lacquer.setColorAt(1, QColor(0, 0, 0, 90));
    p.fillRect(body, lacquer);
    p.restore();

    // 2. The window's inner shadow and gilded rim.
    p.save();
    p.setClipPath(frame.subtracted(hole));
    // Four rings step outward over the wood, fading from alpha 48 next to the window to 12 at the
    // fourth.
    for (int i = 1; i <= 4; ++i) {
        p.setPen(QPen(QColor(0, 0, 0, 60 - i * 12), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(rounded(window.adjusted(-i, -i, i, i), 6 + i));
    }
    p.restore();
    bevel(p, rounded(window.adjusted(-1.5, -1.5, 1.5, 1.5), 7), c, 2.4);
    for (const QPointF corner :
         {window.topLeft(), window.topRight(), window.bottomLeft(), window.bottomRight()})
        diamond(p, corner, 5, c);

    // 3. The name plate.
    const QPainterPath plate = pointed(name.adjusted(2, 3, -2, -3), 12);
    QLinearGradient pg(name.topLeft(), name.bottomLeft());
    pg.setColorAt(0, c.plate_top);
    pg.setColorAt(1, c.plate_bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(pg);
    p.drawPath(plate);
    bevel(p, plate, c, 1.6);

    // 4. The status ribbon, with its tails folded behind.
    const QRectF rib = status.adjusted(6, 6, -6, -6);
    // The tails are painted before the ribbon so that it hides their inner ends, which start 4
    // units inside it. side mirrors the shape: the left tail runs from x = 36 out to 18, the right
    // one from 186 to 204.
    for (const double side : {-1.0, 1.0}) {
        QPainterPath tail;
        const double x0 = side < 0 ? rib.left() + 4 : rib.right() - 4;
        const double x1 = x0 + side * 18;
        tail.moveTo(x0, rib.top() + 4);
        tail.lineTo(x1, rib.top() + 4);
        tail.lineTo(x1 - side * 6, rib.center().y() + 2);
        tail.lineTo(x1, rib.bottom() + 2);
        tail.lineTo(x0, rib.bottom() + 2);
        tail.closeSubpath();
        p.setPen(QPen(c.trim_dark, 1));
        p.setBrush(c.ribbon_bottom.darker(130));
        p.drawPath(tail);
    }
    QLinearGradient rg(rib.topLeft(), rib.bottomLeft());
    rg.setColorAt(0, c.ribbon_top);
    rg.setColorAt(1, c.ribbon_bottom);
    const QPainterPath ribbon = pointed(rib, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(rg);
    p.drawPath(ribbon);
    bevel(p, ribbon, c, 1.3);

    // 5. The outer gilded edge, an inner fillet, and the gem at the foot.
    bevel(p, rounded(body.adjusted(1, 1, -1, -1), 13), c, 3.0);
    QColor fillet = c.trim;
    fillet.setAlphaF(0.45f);
    p.setPen(QPen(fillet, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded(body.adjusted(5, 5, -5, -5), 10));
    gem(p, QPointF(DESIGN_W / 2.0, DESIGN_H - 8.0), 4.2, c);
    for (const QPointF at : {QPointF(8, 8), QPointF(DESIGN_W - 8, 8)}) diamond(p, at, 3.5, c);
    p.end();
    return img;
}

}  // namespace avatar_art
