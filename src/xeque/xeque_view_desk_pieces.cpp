/*
 * Paints the shared building blocks of the desktop look: framed panels, chips, corner brackets,
 * outlined text and lines with emphasised parts. npanel asks the view's DeskState for a panel
 * image at the current scale and copies it in device pixels. When no image comes back or the
 * painter is turned, npanel_immediate paints the same arguments from plain rectangles and finishes
 * with corners. The functions are static and keep nothing between calls, so they work from the
 * context they are given.
 */
#include "xeque/xeque_view_desk_pieces.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "xeque/xeque_draw_context.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view_desk_tones.h"

namespace xeque {

using namespace desk_tones;

namespace {

const QColor INNER(0x0d, 0x09, 0x04);
const QColor OUTLINE = QColor::fromRgbF(0.03f, 0.02f, 0.01f, 0.92f);

}  // namespace

// --- primitives ---

void DeskPieces::grad(DrawContext& ctx, const QRectF& r, QColor top, QColor bottom)
{
    // An inset taken from a very small panel can have a zero or negative size, which isEmpty
    // catches.
    if (r.isEmpty()) return;
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    ctx.p.fillRect(r, g);
}

void DeskPieces::npanel(DrawContext& ctx, const QRectF& r, double header, QColor border, bool glow,
                        bool wine_full, QColor fill_t, QColor fill_b)
{
    const double margin = (glow ? DeskPaint::MARGIN_GLOW : DeskPaint::MARGIN) + 2;
    if (ctx.d.outside(r.adjusted(-margin, -margin, margin, margin))) return;
    DeskState& st = DeskState::of(ctx.view);
    DeskPanelLook look;
    look.header = header;
    look.border = border;
    look.glow = glow;
    look.wine_full = wine_full;
    look.fill_top = fill_t;
    look.fill_bottom = fill_b;
    look.wine_top = QColor::fromRgba(WINE_T);
    look.wine_bottom = QColor::fromRgba(WINE_B);
    look.highlight = QColor::fromRgba(FRAME_HI);
    const QTransform t = ctx.p.transform();
    // Length of the painter's x axis after mapping, which gives the scale: a plain 1.5 zoom has
    // m11 = 1.5 and m12 = 0, so k = 1.5.
    const double k = std::hypot(t.m11(), t.m12());
    const DeskPanelTex tex = st.paint.panel(r, k, look, st.frame);
    // The copy below drops the transform and places the image upright, so a turn or shear, seen in
    // m12, needs the direct painting, which follows the transform.
    if (tex.empty() || std::abs(t.m12()) > 1e-9) {
        npanel_immediate(ctx, r, header, border, glow, wine_full, fill_t, fill_b);
        return;
    }
    // One texture pixel per screen pixel, on whole pixels.
    const QPointF at = t.map(tex.rect.topLeft());
    ctx.p.save();
    ctx.p.resetTransform();
    ctx.p.drawImage(QPointF(std::round(at.x()), std::round(at.y())), tex.tex);
    ctx.p.restore();
}

void DeskPieces::npanel_immediate(DrawContext& ctx, const QRectF& lr, double header, QColor border,
                                  bool glow, bool wine_full, QColor fill_t, QColor fill_b)
{
    QPainter& p = ctx.p;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    if (glow) {
        for (int i = 0; i < 5; ++i) {
            // Rings sit 4, 7, 10, 13 and 16 out, each 3 thick, so they touch without overlapping
            // and end 17.5 beyond lr. The side strips stop short of the top and bottom ones,
            // because a translucent corner painted twice would show stronger.
            const double d = 4 + 3 * i;
            const QRectF o = lr.adjusted(-d, -d, d, d);
            const QColor c = with_alpha(border, 0.16 - 0.03 * i);
            p.fillRect(QRectF(o.left() - 1.5, o.top() - 1.5, o.width() + 3, 3), c);
            p.fillRect(QRectF(o.left() - 1.5, o.bottom() - 1.5, o.width() + 3, 3), c);
            p.fillRect(QRectF(o.left() - 1.5, o.top() + 1.5, 3, o.height() - 3), c);
            p.fillRect(QRectF(o.right() - 1.5, o.top() + 1.5, 3, o.height() - 3), c);
        }
    }
    p.fillRect(lr.adjusted(-3, -3, 3, 3), RIM);
    p.fillRect(lr, DeskCanvas::darken(border, 0.25));
    p.fillRect(QRectF(lr.left(), lr.top(), lr.width(), 1.5), DeskCanvas::lighten(border, 0.45));
    p.fillRect(lr.adjusted(1.5, 1.5, -1.5, -1.5), border);
    const QRectF inner = lr.adjusted(3.5, 3.5, -3.5, -3.5);
    p.fillRect(inner, INNER);
    const QRectF f = inner.adjusted(1, 1, -1, -1);
    const QColor wine_t = QColor::fromRgba(WINE_T), wine_b = QColor::fromRgba(WINE_B);
    if (wine_full) {
        // Both gradients meet on the same tone m, so no step shows at the join: a fill 100 high
        // splits into 45 and 55.
        const QColor m = mix(wine_b, fill_t, 0.4);
        const double top_h = f.height() * 0.45;
        grad(ctx, QRectF(f.left(), f.top(), f.width(), top_h), wine_t, m);
        grad(ctx, QRectF(f.left(), f.top() + top_h, f.width(), f.height() - top_h), m, fill_b);
    } else {
        grad(ctx, f, fill_t, fill_b);
    }
    if (header > 0) {
        const QRectF band(f.left(), f.top(), f.width(), header);
        grad(ctx, band, wine_t, wine_b);
        p.fillRect(QRectF(band.left(), band.bottom() - 2, band.width(), 2), QColor::fromRgbF(0.02f, 0.01f, 0.01f, 0.8f));
        p.fillRect(QRectF(band.left(), band.top(), band.width(), 1), QColor::fromRgbF(1, 0.6f, 0.5f, 0.18f));
    }
    p.restore();
    corners(ctx, lr, border);
}

void DeskPieces::corners(DrawContext& ctx, const QRectF& r, QColor col, double s)
{
    QPainter& p = ctx.p;
    // dx and dy point from each corner into the rectangle, so one set of offsets serves all four:
    // at the top right dx = -1, and the diamond's centre lands 4.5 left and 4.5 down.
    const struct {
        QPointF q;
        double dx, dy;
    } at[4] = {{r.topLeft(), 1, 1}, {r.topRight(), -1, 1}, {r.bottomLeft(), 1, -1}, {r.bottomRight(), -1, -1}};
    const QColor gold = DeskCanvas::lighten(col, 0.15);
    p.save();
    for (const auto& a : at) {
        p.fillRect(DeskPaint::span(a.q, a.dx, a.dy, -2, s + 1, -2, 2), RIM);
        p.fillRect(DeskPaint::span(a.q, a.dx, a.dy, -2, 2, -2, s + 1), RIM);
        p.fillRect(DeskPaint::span(a.q, a.dx, a.dy, -0.5, s, -0.5, 1.2), gold);
        p.fillRect(DeskPaint::span(a.q, a.dx, a.dy, -0.5, 1.2, -0.5, s), gold);
        const QPointF c = a.q + QPointF(4.5 * a.dx, 4.5 * a.dy);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(FRAME_HI));
        p.setRenderHint(QPainter::Antialiasing);
        p.drawPolygon(QPolygonF({c + QPointF(0, -2.2), c + QPointF(2.2, 0), c + QPointF(0, 2.2), c + QPointF(-2.2, 0)}));
    }
    p.restore();
}

void DeskPieces::nchip(DrawContext& ctx, const QRectF& r, const QString& label, QColor fill,
                       QColor border, QColor col, double fs, bool glow)
{
    // The widest glow ring is 6 out with a pen 2 wide, so it reaches 7 and stays within this
    // margin.
    if (ctx.d.outside(r.adjusted(-9, -9, 9, 9))) return;
    QPainter& p = ctx.p;
    p.save();
    if (glow) {
        const double alpha[3] = {0.22, 0.15, 0.08};
        for (int i = 0; i < 3; ++i) {
            const double d = 2 + 2 * i;
            p.setPen(QPen(with_alpha(border, alpha[i]), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(-d, -d, d, d));
        }
    }
    p.fillRect(r.adjusted(-1, -1, 1, 1), RIM);
    p.fillRect(r, border);
    p.fillRect(r.adjusted(2, 2, -2, -2), fill);
    p.restore();
    const QString key = QStringLiteral("o7_sp");
    // The label keeps 6 free at each side. Its baseline lies 0.405 of the size below the centre,
    // 7.29 at size 18.
    const double size = ctx.d.fit(label, key, fs, r.width() - 12);
    ctx.d.text(label, QPointF(r.left(), r.center().y() + 0.405 * size), key, size, col, r.width(),
               Qt::AlignHCenter);
}

void DeskPieces::otext(DrawContext& ctx, const QString& s, QPointF pos, const QString& key, double fs,
                       QColor col, double width, Qt::Alignment align, double outline)
{
    ctx.d.text(s, pos, key, fs, col, width, align, outline, OUTLINE);
}

void DeskPieces::rich(DrawContext& ctx, const QString& line, QPointF pos, bool centred, double fs,
                      QColor plain, QColor strong, const QString& plain_key, const QString& strong_key,
                      double plain_outline, double strong_outline)
{
    // Splitting on stars puts emphasised text at odd indexes: "a *b* c" gives "a ", "b", " c". A
    // leading star yields an empty first part, which has to stay in the list to keep that parity.
    // A star without a partner emphasises the rest of the line.
    const QStringList parts = line.split(QLatin1Char('*'));
    double total = 0;
    for (int i = 0; i < parts.size(); ++i)
        total += ctx.d.tw(parts[i], i % 2 ? strong_key : plain_key, fs);
    double x = centred ? pos.x() - total / 2 : pos.x();
    for (int i = 0; i < parts.size(); ++i) {
        if (parts[i].isEmpty()) continue;
        const bool em = i % 2 == 1;
        const QString& key = em ? strong_key : plain_key;
        otext(ctx, parts[i], QPointF(x, pos.y()), key, fs, em ? strong : plain, -1, Qt::AlignLeft,
              em ? strong_outline : plain_outline);
        x += ctx.d.tw(parts[i], key, fs);
    }
}

void DeskPieces::square(ViewDraw& d, const QRectF& r, bool hov)
{
    XequeUi& ui = d.ui();
    // The caller has only a ViewDraw, so a context is built here for npanel, which needs the view
    // to find its DeskState.
    if (!ui.view) return;
    DrawContext ctx{d.p(), ui, *ui.view, d, ui.view->L(), ui.layout.design, QRectF()};
    npanel(ctx, r, 0, QColor::fromRgba(hov ? FRAME_HI : FRAME_GOLD), false, false, QColor(0x16, 0x2a, 0x52),
           QColor(0x0b, 0x17, 0x33));
}

}  // namespace xeque
