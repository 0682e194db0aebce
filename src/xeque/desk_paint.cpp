/*
 * Paints framed panels into RGBA images on the processor and keeps the finished textures for
 * reuse. DeskPaint::panel looks a panel up by a text key; on a miss it spends one unit of the
 * frame's budget, paints a DeskCanvas through paint_panel and stores the converted image. Drawing
 * calls take design units, which the origin and scale turn into pixels clipped to the image. Later
 * strokes cover earlier ones, so the order inside paint_panel is part of the look. The cache
 * serves one scale at a time.
 */
#include "xeque/desk_paint.h"

#include <algorithm>
#include <cmath>

namespace xeque {

namespace {

struct Rgba {
    double r, g, b, a;
};

Rgba rgba(const QColor& c) { return {c.redF(), c.greenF(), c.blueF(), c.alphaF()}; }

// Rounds, then clamps, so a value slightly out of range cannot wrap around in the uchar: 0.5 gives
// 128, and 1.01 gives 258, held at 255.
uchar byte(double v) { return uchar(std::clamp(std::lround(v * 255.0), 0L, 255L)); }

const QColor RIM = QColor(0x0b, 0x07, 0x03);
const QColor INNER = QColor(0x0d, 0x09, 0x04);

}  // namespace

DeskCanvas::DeskCanvas(QSizeF size, double k, QPointF origin) : _o(origin), _k(k)
{
    // Rounding up keeps a partly covered last pixel: 100.2 units at scale 1.5 are 150.3, hence 151
    // pixels. The minimum of 1 avoids a null image for an empty size.
    const int w = std::max(1, int(std::ceil(size.width() * k)));
    const int h = std::max(1, int(std::ceil(size.height() * k)));
    _img = QImage(w, h, QImage::Format_RGBA8888);
    // A new QImage holds uninitialised memory, and the translucent path of fill reads the pixels
    // below it.
    _img.fill(Qt::transparent);
}

QRect DeskCanvas::to_pixels(const QRectF& r) const
{
    // Each edge is rounded on its own, not the width, so rectangles sharing an edge meet without
    // gap or overlap. At scale 1.5, 0 to 1.5 and 1.5 to 3 become pixels 0 to 1 and 2 to 4.
    const int x0 = std::max(0, int(std::round((r.left() - _o.x()) * _k)));
    const int y0 = std::max(0, int(std::round((r.top() - _o.y()) * _k)));
    const int x1 = std::min(_img.width(), int(std::round((r.right() - _o.x()) * _k)));
    const int y1 = std::min(_img.height(), int(std::round((r.bottom() - _o.y()) * _k)));
    if (x1 <= x0 || y1 <= y0) return {};
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

void DeskCanvas::fill(const QRectF& r, const QColor& colour)
{
    const QRect px = to_pixels(r);
    if (px.isEmpty()) return;
    const Rgba s = rgba(colour);
    // An alpha this high is stored as 255 anyway, so the pixels are overwritten without blending.
    if (s.a >= 0.999) {
        const uchar v[4] = {byte(s.r), byte(s.g), byte(s.b), byte(s.a)};
        for (int y = px.top(); y <= px.bottom(); ++y) {
            uchar* line = _img.scanLine(y);
            for (int x = px.left(); x <= px.right(); ++x) std::copy(v, v + 4, line + 4 * x);
        }
        return;
    }
    for (int y = px.top(); y <= px.bottom(); ++y) {
        uchar* line = _img.scanLine(y);
        for (int x = px.left(); x <= px.right(); ++x) {
            uchar* d = line + 4 * x;
            const double da = d[3] / 255.0;
            // Source-over blending on straight (not premultiplied) alpha: the colour sum is
            // divided by the resulting alpha. Half-opaque white on opaque black gives oa 1, keep
            // 0.5 and a channel of 128; on an empty pixel keep is 0 and the source colour stays
            // unchanged.
            const double oa = s.a + da * (1 - s.a);
            // Both layers are fully transparent here, and the division below would be by zero.
            if (oa <= 0) {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            const double keep = da * (1 - s.a);
            d[0] = byte((s.r * s.a + d[0] / 255.0 * keep) / oa);
            d[1] = byte((s.g * s.a + d[1] / 255.0 * keep) / oa);
            d[2] = byte((s.b * s.a + d[2] / 255.0 * keep) / oa);
            d[3] = byte(oa);
        }
    }
}

void DeskCanvas::outline(const QRectF& r, double w, const QColor& colour)
{
    const double h = w / 2;
    fill(QRectF(r.x() - h, r.y() - h, r.width() + w, w), colour);
    fill(QRectF(r.x() - h, r.bottom() - h, r.width() + w, w), colour);
    // The side bars fit between the other two because a translucent colour would blend twice where
    // bars overlap. For a 10 by 10 rectangle at the origin and w 3, the top bar spans -1.5 to 1.5,
    // the sides 1.5 to 8.5 and the bottom 8.5 to 11.5.
    fill(QRectF(r.x() - h, r.y() + h, w, r.height() - w), colour);
    fill(QRectF(r.right() - h, r.y() + h, w, r.height() - w), colour);
}

void DeskCanvas::grad(const QRectF& r, const QColor& top, const QColor& bottom)
{
    const QRect px = to_pixels(r);
    if (px.isEmpty()) return;
    const int rows = std::max(1, px.height());
    for (int y = 0; y < px.height(); ++y) {
        // Samples at the row centre: four rows take 0.125, 0.375, 0.625 and 0.875 of the way, so
        // neither end colour appears pure. The ramp is spread over the rows left after clipping.
        const Rgba c = rgba(mix(top, bottom, (y + 0.5) / rows));
        const uchar v[4] = {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
        uchar* line = _img.scanLine(px.top() + y);
        for (int x = px.left(); x <= px.right(); ++x) std::copy(v, v + 4, line + 4 * x);
    }
}

// Fills a rhombus row by row, overwriting what is below, alpha included. hx and hy are half the
// width and half the height.
void DeskCanvas::diamond(QPointF centre, double hx, double hy, const QColor& colour)
{
    const double cx = (centre.x() - _o.x()) * _k;
    const double cy = (centre.y() - _o.y()) * _k;
    const double ry = hy * _k;
    if (ry <= 0) return;
    const Rgba c = rgba(colour);
    const uchar v[4] = {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    const int y0 = int(std::floor(cy - ry));
    const int y1 = int(std::ceil(cy + ry)) - 1;
    for (int y = y0; y <= y1; ++y) {
        // Distance of the row's centre from the middle, 0 there and 1 at the tips; the half width
        // shrinks in proportion, so at 0.5 the row is half as wide as the middle.
        const double dy = std::abs(y + 0.5 - cy) / ry;
        // Must come before scanLine, which needs a row inside the image.
        if (dy >= 1 || y < 0 || y >= _img.height()) continue;
        const double half = (1 - dy) * hx * _k;
        const int x0 = std::max(0, int(std::round(cx - half)));
        const int x1 = std::min(_img.width(), int(std::round(cx + half)));
        uchar* line = _img.scanLine(y);
        for (int x = x0; x < x1; ++x) std::copy(v, v + 4, line + 4 * x);
    }
}

// Scales the channels towards black and keeps the alpha: an `a` of 0.25 leaves 75% of each.
QColor DeskCanvas::darken(const QColor& c, double a)
{
    return QColor::fromRgbF(float(c.redF() * (1 - a)), float(c.greenF() * (1 - a)),
                            float(c.blueF() * (1 - a)), c.alphaF());
}

QColor DeskCanvas::lighten(const QColor& c, double a)
{
    return QColor::fromRgbF(float(c.redF() + (1 - c.redF()) * a),
                            float(c.greenF() + (1 - c.greenF()) * a),
                            float(c.blueF() + (1 - c.blueF()) * a), c.alphaF());
}

QColor DeskCanvas::mix(const QColor& a, const QColor& b, double t)
{
    const auto lerp = [t](double x, double y) { return float(x + (y - x) * t); };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()),
                            lerp(a.blueF(), b.blueF()), lerp(a.alphaF(), b.alphaF()));
}

QRectF DeskPaint::span(QPointF q, double dx, double dy, double ax, double bx, double ay,
                       double by)
{
    // A negative dx or dy swaps the two ends, and to_pixels would take the reversed rectangle for
    // empty. With q.x 100, dx -1 and offsets -2 to 12 the ends are 102 and 88, returned as 88 to
    // 102.
    const double x0 = q.x() + ax * dx, x1 = q.x() + bx * dx;
    const double y0 = q.y() + ay * dy, y1 = q.y() + by * dy;
    return QRectF(QPointF(std::min(x0, x1), std::min(y0, y1)),
                  QPointF(std::max(x0, x1), std::max(y0, y1)));
}

void DeskPaint::corners(DeskCanvas& c, const QRectF& r, const QColor& border,
                        const QColor& highlight, double s)
{
    // dx and dy point from each corner into the panel, so one set of offsets, mirrored by span,
    // draws all four ornaments.
    const struct {
        QPointF q;
        double dx, dy;
    } at[4] = {{r.topLeft(), 1, 1},
               {r.topRight(), -1, 1},
               {r.bottomLeft(), 1, -1},
               {r.bottomRight(), -1, -1}};
    const QColor gold = DeskCanvas::lighten(border, 0.15);
    for (const auto& a : at) {
        // The dark bracket is 4 units thick and reaches one unit past the gold one, leaving a dark
        // edge around it; it has to be painted first.
        c.fill(span(a.q, a.dx, a.dy, -2, s + 1, -2, 2), RIM);
        c.fill(span(a.q, a.dx, a.dy, -2, 2, -2, s + 1), RIM);
        c.fill(span(a.q, a.dx, a.dy, -0.5, s, -0.5, 1.2), gold);
        c.fill(span(a.q, a.dx, a.dy, -0.5, 1.2, -0.5, s), gold);
        c.diamond(a.q + QPointF(4.5 * a.dx, 4.5 * a.dy), 2.2, 2.2, highlight);
    }
}

void DeskPaint::paint_panel(DeskCanvas& c, const QRectF& lr, const DeskPanelLook& look)
{
    if (look.glow) {
        // Five rings from alpha 0.16 down to 0.04. Their distance grows by 3, the stroke width, so
        // they touch without overlapping; the last reaches 16 + 1.5 = 17.5 units out, inside
        // MARGIN_GLOW.
        for (int i = 0; i < 5; ++i) {
            QColor g = look.border;
            g.setAlphaF(float(0.16 - 0.03 * i));
            const double d = 4 + 3 * i;
            c.outline(lr.adjusted(-d, -d, d, d), 3, g);
        }
    }
    // Nested opaque rectangles, each covering the middle of the one before, so only rings stay
    // visible: 3 units of rim outside the panel, 1.5 of dark border, 2 of border and 1 of INNER.
    c.fill(lr.adjusted(-3, -3, 3, 3), RIM);
    c.fill(lr, DeskCanvas::darken(look.border, 0.25));
    c.fill(QRectF(lr.x(), lr.y(), lr.width(), 1.5), DeskCanvas::lighten(look.border, 0.45));
    c.fill(lr.adjusted(1.5, 1.5, -1.5, -1.5), look.border);
    const QRectF inner = lr.adjusted(3.5, 3.5, -3.5, -3.5);
    c.fill(inner, INNER);
    const QRectF f = inner.adjusted(1, 1, -1, -1);
    if (look.wine_full) {
        // Both gradients use this colour where they meet, at 45% of the height, so no seam shows.
        const QColor wine_mix = DeskCanvas::mix(look.wine_bottom, look.fill_top, 0.4);
        const double top_h = f.height() * 0.45;
        c.grad(QRectF(f.x(), f.y(), f.width(), top_h), look.wine_top, wine_mix);
        c.grad(QRectF(f.x(), f.y() + top_h, f.width(), f.height() - top_h), wine_mix,
               look.fill_bottom);
    } else {
        c.grad(f, look.fill_top, look.fill_bottom);
    }
    // The header height is in design units and 0 means no band. The band overwrites the fill; its
    // two edge lines are translucent and blend with it, so they come after.
    if (look.header > 0) {
        const QRectF band(f.x(), f.y(), f.width(), look.header);
        c.grad(band, look.wine_top, look.wine_bottom);
        c.fill(QRectF(band.x(), band.bottom() - 2, band.width(), 2),
               QColor::fromRgbF(0.02f, 0.01f, 0.01f, 0.8f));
        c.fill(QRectF(band.x(), band.y(), band.width(), 1), QColor::fromRgbF(1, 0.6f, 0.5f, 0.18f));
    }
    corners(c, lr, look.border, look.highlight);
}

// Eight digits, red, green, blue, alpha, each padded to two so that neighbouring channels cannot
// run together: (11, 7, 3, 255) gives 0b0703ff.
QString DeskPaint::hex(const QColor& c)
{
    return QStringLiteral("%1%2%3%4")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .arg(c.alpha(), 2, 16, QLatin1Char('0'));
}

// The position is left out, so panels of equal size and look share one texture wherever they
// stand. Any new look field that varies must be added here, or panels would get each other's
// textures.
QString DeskPaint::key(const QSizeF& size, double k, const DeskPanelLook& look)
{
    const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringList{QStringLiteral("p"),
                       QString::asprintf("%.2fx%.2f", size.width(), size.height()),
                       QString::asprintf("%.3f", k),
                       QString::asprintf("%.3f", look.header),
                       hex(look.border),
                       flag(look.glow),
                       flag(look.wine_full),
                       hex(look.fill_top),
                       hex(look.fill_bottom)}
        .join(QLatin1Char('|'));
}

bool DeskPaint::_take_budget(std::uint64_t frame)
{
    // _framed covers the first call: a frame counter starting at 0 equals the initial _frame, and
    // without the flag the budget would stay at 0 for that frame.
    if (!_framed || frame != _frame) {
        _framed = true;
        _frame = frame;
        _left = BUDGET;
    }
    if (_left <= 0) return false;
    --_left;
    return true;
}

DeskPanelTex DeskPaint::panel(const QRectF& r, double k, const DeskPanelLook& look,
                              std::uint64_t frame)
{
    // The tolerance ignores tiny jitter in the scale. _k starts at -1, so the first positive scale
    // is always taken over.
    if (std::abs(k - _k) > RESCALE_EPS) {
        _cache.clear();
        _k = k;
    }
    const double m = look.glow ? MARGIN_GLOW : MARGIN;
    const QString id = key(r.size(), k, look);
    // Places the texture for this call's rectangle, moved up and left by the margin painted around
    // the panel.
    const auto placed = [&](const Entry& e) {
        return DeskPanelTex{e.tex, QRectF(r.topLeft() - QPointF(m, m) + e.offset, e.size)};
    };
    // A hit returns before the budget is touched; only new builds spend it.
    if (const auto it = _cache.constFind(id); it != _cache.constEnd()) return placed(*it);
    if (!_take_budget(frame)) return {};

    DeskCanvas c(QSizeF(r.width() + 2 * m, r.height() + 2 * m), k);
    paint_panel(c, QRectF(m, m, r.width(), r.height()), look);
    // Drops the whole cache once it has passed CACHE_MAX; single entries are not evicted.
    if (_cache.size() > CACHE_MAX) _cache.clear();
    Entry e;
    // The canvas blends with straight alpha, while QPainter draws premultiplied images fastest, so
    // the conversion is done once here.
    e.tex = c.image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Taken from the real pixel count, not the size asked for, so drawing does not stretch the
    // texture: 208.2 units at 1.5 make 313 pixels, or 208.67 units. k must be positive.
    e.size = QSizeF(e.tex.width() / k, e.tex.height() / k);
    ++_builds;
    return placed(*_cache.insert(id, e));
}

}  // namespace xeque
