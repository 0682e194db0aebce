// The effects over the table (particles, the slam, the heartbeat frame, the colour flash) and
// the flash line.
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "xeque/xeque_draw_context.h"
#include "xeque/xeque_effects.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view_pages.h"

namespace xeque {

namespace {

const QColor CREAM_LIGHT(0xfb, 0xf1, 0xd8);
const QColor WINE(0x6e, 0x0c, 0x16);
const QColor GOLD(0xf2, 0xc6, 0x6d);
const QColor BEAT_RED(0xff, 0x1e, 0x28);

// Works on its own copy, so the caller's colour stays as it was. The clamp lets callers pass a
// bare product of fades: 1.2 becomes 1 and -0.1 becomes 0.
QColor with_alpha(QColor c, double a)
{
    c.setAlphaF(float(std::clamp(a, 0.0, 1.0)));
    return c;
}

// Each branch builds its shape from the particle's position, size and angle, and fades it by the
// life left. The branches count on the painter having no pen, so one that sets a pen must clear it
// again.
void draw_particles(DrawContext& ctx)
{
    QPainter& p = ctx.p;
    p.save();
    p.setPen(Qt::NoPen);
    for (const Particle& part : ctx.ui.particles) {
        // Share of life left, 1 when new and 0 at the end: 0.5 left of 2 gives 0.25. The tiny
        // floor keeps a zero max_life from dividing by zero.
        const double a = std::clamp(part.life / std::max(1e-6, part.max_life), 0.0, 1.0);
        const QString& kind = part.kind;
        if (kind == QLatin1String("smoke")) {
            // Swells as it fades.
            const double r = part.size * (1.6 - 0.6 * a);
            // The colour's own alpha counts too, so translucent smoke stays translucent. At a =
            // 0.5 the radius is 1.3 times the size and the alpha 0.4 of the colour's own.
            p.setBrush(with_alpha(part.colour, part.colour.alphaF() * a * 0.8));
            p.drawEllipse(part.pos, r, r);
        } else if (kind == QLatin1String("spark")) {
            p.setPen(QPen(with_alpha(part.colour, a), 0.6 * part.size, Qt::SolidLine, Qt::RoundCap));
            // The tail runs back against the velocity, so a faster spark draws a longer streak.
            p.drawLine(part.pos, part.pos - part.vel * 0.03);
            // Without this the white head and the particles after it would get the streak's
            // outline.
            p.setPen(Qt::NoPen);
            p.setBrush(with_alpha(Qt::white, a));
            p.drawEllipse(part.pos, part.size / 2, part.size / 2);
        } else if (kind == QLatin1String("confetti") || kind == QLatin1String("ash")) {
            // Flutters as it turns: its width follows the angle.
            const QPointF along(std::cos(part.angle), std::sin(part.angle));
            const QPointF across(-along.y(), along.x());
            const QPointF l = along * (part.size / 2);
            // Half the width: nothing at angle 0, widest at 45 degrees with 0.3 of the size,
            // nothing again at 90.
            const QPointF w = across * (0.3 * part.size * std::abs(std::sin(2 * part.angle)));
            p.setBrush(with_alpha(part.colour, kind == QLatin1String("ash") ? a * 0.7 : a));
            // The corners alternate between length and width to go round the diamond; listing both
            // ends of one axis together would make the outline cross itself.
            p.drawPolygon(QPolygonF({part.pos + l, part.pos + w, part.pos - l, part.pos - w}));
        } else {
            // Every kind not named above ends here, as a triangle with corners 120 degrees apart
            // at a distance of one size.
            QPolygonF shard;
            for (int i = 0; i < 3; ++i) {
                const double t = part.angle + i * 2 * std::numbers::pi / 3;
                shard << part.pos + QPointF(std::cos(t), std::sin(t)) * part.size;
            }
            p.setBrush(with_alpha(part.colour, a));
            p.drawPolygon(shard);
        }
    }
    p.restore();
}

// Centred on x = 0 of the slam's own frame.
void draw_sub_line(DrawContext& ctx, const QString& line, double baseline)
{
    // The text box starts 1.5 page widths left of zero and is 3 wide, so its middle falls on x =
    // 0.
    ctx.d.text(line, QPointF(-1.5 * ctx.w(), baseline), QStringLiteral("ui_sp4"), 44, CREAM_LIGHT,
               3 * ctx.w(), Qt::AlignHCenter, 4);
}

// The bands go down first in page coordinates; the painter then moves to the slam's centre, turns
// and scales, and the title and its line are placed around (0, 0).
void draw_slam(DrawContext& ctx)
{
    const XequeUi::Slam& slam = ctx.ui.slam;
    QPainter& p = ctx.p;
    ViewDraw& d = ctx.d;
    const double st = slam.t;
    const double opacity = fx::slam_opacity(st);
    if (opacity <= 0) return;
    const bool portrait = ctx.ui.layout.name == QLatin1String("portrait");
    const QImage tex = ctx.ui.art.image(QStringLiteral("xeque/art/interface/xeque_anuncio_r126.png"));
    // The painted title serves only the exact text "XEQUE!" and only if its image loaded; any
    // other title, or a null image, is written as text.
    const bool image = slam.title == QLatin1String("XEQUE!") && !tex.isNull();
    const QPointF centre(ctx.w() / 2, ctx.h() * (image ? 0.36 : 0.42));
    p.save();
    // Multiplies the opacity already set instead of replacing it, so an outer fade still counts.
    p.setOpacity(p.opacity() * opacity);
    // Three dark bands across the design behind it.
    const QRectF vis = ctx.visible;
    // Offset from the centre, height and alpha. The middle band reaches 150 each way and the thin
    // ones cover 175 to 205, which leaves a gap of 25.
    for (const auto& [dy, hh, alpha] : {std::tuple{0.0, 300.0, 0.5}, std::tuple{-190.0, 30.0, 0.35},
                                        std::tuple{190.0, 30.0, 0.35}}) {
        p.fillRect(QRectF(vis.left(), centre.y() + dy - hh / 2, vis.width(), hh),
                   QColor::fromRgbF(0, 0, 0, float(alpha)));
    }
    // Moving before turning and scaling makes the slam grow about its own centre; scaling first
    // would scale the move as well.
    p.translate(centre);
    p.rotate(fx::SLAM_TURN * 180 / std::numbers::pi);
    const double s = fx::slam_scale(st);
    p.scale(s, s);
    if (image) {
        const QRectF r = fx::slam_rect(tex, portrait);
        d.tex_rect(tex, r.translated(10, 12), {0, 0, 0, 0.55});
        d.tex_rect(tex, r);
        // A brightened copy over the picture, opaque at st = 0 and fading evenly to nothing at
        // SLAM_FLASH.
        if (st < fx::SLAM_FLASH) d.tex_rect(tex, r, {1.8, 1.8, 1.8, 1 - st / fx::SLAM_FLASH});
        if (!slam.line.isEmpty()) {
            const double base = r.bottom() + 44;
            const double w = d.tw(slam.line, QStringLiteral("ui_sp4"), 44) + 90;
            const QRectF band(-w / 2, base - 46, w, 64);
            // The gold goes under the wine and is 3 larger on each side, so just a thin gold
            // border shows.
            p.fillRect(band.adjusted(-3, -3, 3, 3), GOLD);
            p.fillRect(band, WINE);
            draw_sub_line(ctx, slam.line, base);
        }
    } else {
        const double fs = portrait ? 170 : 210;
        const QString key = QStringLiteral("title");
        const double base = fs * 0.3;
        // The shadow is the same text moved 8 right and 8 down, and has to come before the title
        // to lie under it.
        d.text(slam.title, QPointF(-ctx.w() + 8, base + 8), key, fs, QColor(0, 0, 0, 150),
               2 * ctx.w(), Qt::AlignHCenter);
        d.text(slam.title, QPointF(-ctx.w(), base), key, fs, slam.colour, 2 * ctx.w(),
               Qt::AlignHCenter, 8);
        if (!slam.line.isEmpty()) draw_sub_line(ctx, slam.line, base + 76);
    }
    p.restore();
}

// Eight overlapping rings step outward from the page's edge, each 30 thick and 14 further out than
// the last. Their alpha falls from the full beat strength to an eighth of it.
void draw_heartbeat(DrawContext& ctx)
{
    const double strength = fx::heartbeat(ctx.ui.phase_t);
    const QRectF edge(QPointF(0, 0), ctx.design);
    for (int i = 0; i < 8; ++i) {
        const double g = 14.0 * i;
        QPainterPath ring;
        ring.addRect(edge.adjusted(-g - 15, -g - 15, g + 15, g + 15));
        // The path's default odd-even fill turns this inner rectangle into a hole; for i = 2 the
        // ring covers 13 to 43 outside the page.
        ring.addRect(edge.adjusted(15 - g, 15 - g, g - 15, g - 15));
        ctx.p.fillPath(ring, with_alpha(BEAT_RED, strength * (1 - i / 8.0)));
    }
}

}  // namespace

// A negative slam.t means no slam is running. The colour flash comes last so that it tints the
// particles, slam and frame too.
void draw_effects(DrawContext& ctx)
{
    XequeUi& ui = ctx.ui;
    draw_particles(ctx);
    if (ui.slam.t >= 0) draw_slam(ctx);
    if (ui.phase == QLatin1String("clock")) draw_heartbeat(ctx);
    if (ui.flash_col.alphaF() > 0.01) ctx.p.fillRect(ctx.visible, ui.flash_col);
}

void draw_flash_line(DrawContext& ctx)
{
    ViewDraw& d = ctx.d;
    const QString& text = ctx.ui.flash;
    const QString key = QStringLiteral("ui_sp");
    // Measured with the same key and size as the text drawn below, plus 25 of margin on each side.
    const double w = d.tw(text, key, 28) + 50;
    // Centred across the page being shown, its top at 36 % of the page's height.
    const QRectF r((ctx.w() - w) / 2, ctx.h() * 0.36, w, 56);
    d.panel(r);
    d.text(text, QPointF(r.left(), r.center().y() + 0.36 * 28), key, 28, QColor::fromRgba(IVORY),
           r.width(), Qt::AlignHCenter);
}

}  // namespace xeque
