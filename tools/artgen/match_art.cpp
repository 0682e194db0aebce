/*
 * Paints the plate buttons and the promotion panel of the match screens, each offered as a job
 * that paints when its closure is called. Every plate, alone or on the panel, comes from one
 * helper that builds rim, body and gloss in layers. The panel takes its positions from
 * ranked::PromotionArt, so the picture follows that layout when it changes. Its steps run from
 * back to front, and each relies on the earlier ones already being in place.
 */
#include "artgen/match_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "artgen/fonts.h"
#include "artgen/gilding.h"
#include "ranked/promotion_art.h"

namespace artgen {

namespace {

// A rounded plate: a gold rim, a glossy body in two tones and a soft lower shade.
void plate(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom, double rim)
{
    // The corner radius follows the height, so plates of different sizes keep the same look. The
    // full plate is filled in gold first and the body then covers all but the rim; the rim must
    // therefore stay under half the height.
    const double radius = r.height() * 0.28;
    QPainterPath outer;
    outer.addRoundedRect(r, radius, radius);
    Gilding::fill(p, outer, rim * 0.35);
    const QRectF inner = r.adjusted(rim, rim, -rim, -rim);
    QPainterPath body;
    // The inner corner is tighter than the outer one, to keep the rim even around the bend. For
    // the 171 px high button with a rim of 12, the radius drops from 47.9 to 39.5.
    body.addRoundedRect(inner, radius - rim * 0.7, radius - rim * 0.7);
    QLinearGradient g(inner.topLeft(), inner.bottomLeft());
    g.setColorAt(0.0, top.lighter(125));
    g.setColorAt(0.45, top);
    g.setColorAt(1.0, bottom);
    p.fillPath(body, g);
    // Gloss over the upper half and a thin dark line inside the rim.
    QPainterPath gloss;
    gloss.addRoundedRect(inner.adjusted(inner.height() * 0.08, inner.height() * 0.06,
                                        -inner.height() * 0.08, -inner.height() * 0.55),
                         radius * 0.6, radius * 0.6);
    // The fade reaches zero at half height while the gloss shape ends at 45%, where an alpha of
    // only about 7 out of 255 is left, so its lower edge hardly shows.
    QLinearGradient gl(inner.topLeft(), QPointF(inner.left(), inner.center().y()));
    gl.setColorAt(0.0, QColor(255, 255, 255, 70));
    gl.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillPath(gloss, gl);
    p.setPen(QPen(QColor(0, 0, 0, 110), 2));
    // Without this, drawPath would fill the finished plate with whatever brush the painter still
    // holds.
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
}

// A symmetric outline: a slightly arched top, straight sides down to 52% of the height, then two
// curves meeting in a point at the bottom. The control point of the arch lies 4% above r, but the
// curve itself peaks 2% below the top, so the shield stays inside r.
QPainterPath shield_path(const QRectF& r)
{
    QPainterPath s;
    s.moveTo(r.left(), r.top() + r.height() * 0.08);
    s.quadTo(r.center().x(), r.top() - r.height() * 0.04, r.right(), r.top() + r.height() * 0.08);
    s.lineTo(r.right(), r.top() + r.height() * 0.52);
    s.quadTo(r.right() - r.width() * 0.06, r.top() + r.height() * 0.86, r.center().x(), r.bottom());
    s.quadTo(r.left() + r.width() * 0.06, r.top() + r.height() * 0.86, r.left(), r.top() + r.height() * 0.52);
    s.closeSubpath();
    return s;
}

}  // namespace

std::vector<ArtJob> MatchArt::jobs()
{
    return {
        {"ranked/art/desk_draw_btn.png", {BUTTON_W, BUTTON_H}, [] { return button("green"); }},
        {"ranked/art/desk_red_btn.png", {BUTTON_W, BUTTON_H}, [] { return button("red"); }},
        {"ranked/art/promo_modal.png", {ranked::PromotionArt::WIDTH, ranked::PromotionArt::HEIGHT},
         [] { return promotion(); }},
    };
}

// Only the exact word "red" gives the red plate; any other value gives the green one. The plate
// has no lettering.
QImage MatchArt::button(const QString& color)
{
    QImage img(BUTTON_W, BUTTON_H, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const bool red = color == QLatin1String("red");
    plate(p, QRectF(6, 6, BUTTON_W - 12, BUTTON_H - 14),
          red ? QColor(0xa8, 0x2c, 0x20) : QColor(0x2f, 0x7a, 0x3a),
          red ? QColor(0x4e, 0x10, 0x0a) : QColor(0x12, 0x3a, 0x1a), 12);
    return img;
}

QImage MatchArt::promotion()
{
    using A = ranked::PromotionArt;
    QImage img(A::WIDTH, A::HEIGHT, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // The framed panel: deep blue stone, a gold band, a radiant glow behind the shield.
    const QRectF frame(8, 8, A::WIDTH - 16, A::HEIGHT - 16);
    QPainterPath outer;
    outer.addRoundedRect(frame, 34, 34);
    QLinearGradient body(frame.topLeft(), frame.bottomLeft());
    body.setColorAt(0.0, QColor(0x1c, 0x2a, 0x4a));
    body.setColorAt(1.0, QColor(0x0a, 0x10, 0x1e));
    p.fillPath(outer, body);
    QRadialGradient glow(A::SHIELD.center(), 330);
    glow.setColorAt(0.0, QColor(0xf7, 0xd2, 0x7a, 110));
    glow.setColorAt(1.0, QColor(0xf7, 0xd2, 0x7a, 0));
    // The clip keeps glow and rays inside the rounded panel, and the translation puts the origin
    // at the shield's centre so the rays can turn around it. restore() undoes both; without it
    // everything below would be shifted and clipped.
    p.save();
    p.setClipPath(outer);
    p.fillRect(frame, glow);
    // Rays behind the shield.
    p.translate(A::SHIELD.center());
    for (int i = 0; i < 24; ++i) {
        // The rotation adds up: 24 turns of 15 degrees make the full circle. Alternate rays differ
        // in alpha, 8 and 16, so the fan does not look flat.
        p.rotate(15);
        QPainterPath ray;
        ray.moveTo(0, 0);
        ray.lineTo(-14, -420);
        ray.lineTo(14, -420);
        ray.closeSubpath();
        p.fillPath(ray, QColor(0xf7, 0xd2, 0x7a, i % 2 ? 16 : 8));
    }
    p.restore();
    Gilding::band(p, outer, 10);

    // The shield waiting for the badge.
    const QPainterPath shield = shield_path(A::SHIELD);
    QLinearGradient sg(A::SHIELD.topLeft(), A::SHIELD.bottomRight());
    sg.setColorAt(0.0, QColor(0x3a, 0x4a, 0x6e));
    sg.setColorAt(1.0, QColor(0x16, 0x1e, 0x34));
    p.fillPath(shield, sg);
    // The shield stays empty apart from its shading and gold edge.
    Gilding::band(p, shield, 9);

    // A thin divider under the texts and the bar's recessed slot.
    p.setPen(QPen(QColor(0xd8, 0xb2, 0x5e, 120), 2));
    p.drawLine(QPointF(A::TITLE.left() + 60, A::OUTCOME.top() - 8),
               QPointF(A::TITLE.right() - 60, A::OUTCOME.top() - 8));
    QPainterPath slot;
    // The slot is 6 px larger than the bar on every side. The dark channel then fills exactly BAR
    // and nothing is drawn in it.
    slot.addRoundedRect(A::BAR.adjusted(-6, -6, 6, 6), 20, 20);
    Gilding::band(p, slot, 5);
    QPainterPath channel;
    channel.addRoundedRect(A::BAR, 16, 16);
    p.fillPath(channel, QColor(0x06, 0x09, 0x12));

    // The two painted buttons with their words.
    plate(p, A::PLAY, QColor(0x2f, 0x7a, 0x3a), QColor(0x12, 0x3a, 0x1a), 9);
    plate(p, A::BACK, QColor(0x2a, 0x3e, 0x70), QColor(0x10, 0x18, 0x32), 9);
    const QFont f = Fonts::title(25);
    Gilding::text(p, QStringLiteral("JOGAR NOVAMENTE"), f,
                  QPointF(A::PLAY.center().x(), A::PLAY.center().y() + 9), 4);
    Gilding::text(p, QStringLiteral("VOLTAR AO RANKED"), f,
                  QPointF(A::BACK.center().x(), A::BACK.center().y() + 9), 4);
    return img;
}

}  // namespace artgen
