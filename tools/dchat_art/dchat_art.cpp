/*
 * Builds the direct chat's art: the full frame behind the conversation, two round avatars and a
 * crown, each paired by pictures() with a relative path. Figures and icons are built as single
 * united paths, then handed to ArtBrush, which does the shadows, lacquer and gold. The frame takes
 * the places of its controls from DirectChatLayout, while the panels around them have literal
 * coordinates. A zone moved in the layout therefore moves its plate but not its panel. Painting
 * order is depth throughout, with later shapes covering earlier ones.
 */
#include "dchat_art.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/fonts.h"
#include "social/direct_chat_layout.h"
#include "uikit_art/art_brush.h"
#include "uikit_art/art_text.h"

namespace dchat_art {

namespace {

using B = uikit_art::ArtBrush;
using L = social::DirectChatLayout;
using uikit_art::baseline;
using uikit_art::fitted;
using uikit_art::rounded;

constexpr int AVATAR_SIDE = 192;
constexpr int CROWN_SIDE = 96;

// A five-pointed crown standing on its band, in a box.
QPainterPath crown_path(const QRectF& box)
{
    // Every point is a fraction of the box, so the crown follows its proportions. The side balls
    // are centred at 2 % and 98 % with a radius of 6 % of the width, so they stick out of the box
    // by 4 % on each side, and callers must leave that room.
    const double w = box.width();
    const double h = box.height();
    const double x = box.left();
    const double y = box.top();
    QPainterPath p;
    p.moveTo(x + w * 0.08, y + h * 0.78);
    p.lineTo(x + w * 0.02, y + h * 0.30);
    p.lineTo(x + w * 0.28, y + h * 0.52);
    p.lineTo(x + w * 0.50, y + h * 0.16);
    p.lineTo(x + w * 0.72, y + h * 0.52);
    p.lineTo(x + w * 0.98, y + h * 0.30);
    p.lineTo(x + w * 0.92, y + h * 0.78);
    p.closeSubpath();
    QPainterPath band;
    band.addRoundedRect(QRectF(x + w * 0.08, y + h * 0.76, w * 0.84, h * 0.14), h * 0.04, h * 0.04);
    // Uniting the parts gives one outline. Drawn separately, the band and the balls would each get
    // an edge of their own across the crown.
    p = p.united(band);
    // The middle point is the tallest, so its ball sits at 0.12 of the height and the outer two at
    // 0.27, each just above its point.
    for (const double cx : {0.02, 0.50, 0.98}) {
        QPainterPath ball;
        ball.addEllipse(QPointF(x + w * cx, y + h * (cx == 0.50 ? 0.12 : 0.27)), w * 0.06,
                        w * 0.06);
        p = p.united(ball);
    }
    return p;
}

// A chess king's silhouette (the administrator) or a pawn's (the player), centred in `box`.
QPainterPath king_path(const QRectF& box)
{
    // The parts overlap on purpose so that united() joins them: the body ends at 0.86 inside a
    // base starting at 0.84, the collar covers the body's top at 0.40, and the cross reaches 0.18
    // into a head starting at 0.16. Moving one part alone can split the outline.
    const double w = box.width();
    const double h = box.height();
    const double cx = box.center().x();
    const double y = box.top();
    QPainterPath p;
    // Base and body.
    p.addRoundedRect(QRectF(cx - w * 0.36, y + h * 0.84, w * 0.72, h * 0.14), h * 0.04, h * 0.04);
    QPainterPath body;
    body.moveTo(cx - w * 0.28, y + h * 0.86);
    body.cubicTo(cx - w * 0.24, y + h * 0.62, cx - w * 0.12, y + h * 0.52, cx - w * 0.16,
                 y + h * 0.40);
    body.lineTo(cx + w * 0.16, y + h * 0.40);
    body.cubicTo(cx + w * 0.12, y + h * 0.52, cx + w * 0.24, y + h * 0.62, cx + w * 0.28,
                 y + h * 0.86);
    body.closeSubpath();
    p = p.united(body);
    QPainterPath collar;
    collar.addRoundedRect(QRectF(cx - w * 0.24, y + h * 0.34, w * 0.48, h * 0.09), h * 0.03,
                          h * 0.03);
    p = p.united(collar);
    QPainterPath head;
    head.addEllipse(QPointF(cx, y + h * 0.27), w * 0.15, h * 0.11);
    p = p.united(head);
    // The cross on top.
    QPainterPath upright;
    upright.addRect(QRectF(cx - w * 0.035, y + h * 0.02, w * 0.07, h * 0.16));
    QPainterPath arm;
    arm.addRect(QRectF(cx - w * 0.09, y + h * 0.06, w * 0.18, h * 0.06));
    return p.united(upright.united(arm));
}

// Built like king_path(), with a lower collar and no cross. The head takes both radii from the
// width, so it stays a circle in a box of any proportions.
QPainterPath pawn_path(const QRectF& box)
{
    const double w = box.width();
    const double h = box.height();
    const double cx = box.center().x();
    const double y = box.top();
    QPainterPath p;
    p.addRoundedRect(QRectF(cx - w * 0.34, y + h * 0.82, w * 0.68, h * 0.14), h * 0.04, h * 0.04);
    QPainterPath body;
    body.moveTo(cx - w * 0.26, y + h * 0.84);
    body.cubicTo(cx - w * 0.22, y + h * 0.62, cx - w * 0.10, y + h * 0.56, cx - w * 0.12,
                 y + h * 0.46);
    body.lineTo(cx + w * 0.12, y + h * 0.46);
    body.cubicTo(cx + w * 0.10, y + h * 0.56, cx + w * 0.22, y + h * 0.62, cx + w * 0.26,
                 y + h * 0.84);
    body.closeSubpath();
    p = p.united(body);
    QPainterPath collar;
    collar.addRoundedRect(QRectF(cx - w * 0.2, y + h * 0.41, w * 0.4, h * 0.08), h * 0.03,
                          h * 0.03);
    p = p.united(collar);
    QPainterPath head;
    head.addEllipse(QPointF(cx, y + h * 0.28), w * 0.16, w * 0.16);
    return p.united(head);
}

// A round medallion: a lacquered disc in a gold ring with a figure in cream or gold.
void medallion(QPainter& p, const QRectF& r, const B::Plate& plate, const QPainterPath& figure,
               bool gold_figure, std::uint32_t seed)
{
    // Measures are shares of r, which keeps the look the same for the avatars and the larger
    // frame's portrait. The gold ring goes on last and so covers whatever of the figure or shading
    // reaches the rim.
    QPainterPath disc;
    disc.addEllipse(r);
    B::shadow(p, disc, QPointF(0, r.height() * 0.03), r.height() * 0.04, 0.5);
    B::plate(p, disc, plate, 0.9, seed);
    B::glow(p, r.center() - QPointF(0, r.height() * 0.12), r.width() * 0.42,
            QColor(0xff, 0xe6, 0x94, 46));
    B::inner_shadow(p, disc, r.height() * 0.08, 0.5);
    B::shadow(p, figure, QPointF(0, r.height() * 0.02), r.height() * 0.02, 0.55);
    if (gold_figure) {
        // The outline has a floor of 1.5, which takes effect below a width of 125. At the avatar's
        // 180 it is 2.16.
        B::gold_fill(p, figure, std::max(1.5, r.width() * 0.012));
    } else {
        p.setPen(QPen(B::OUTLINE, std::max(1.5, r.width() * 0.014)));
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, B::CREAM);
        g.setColorAt(1, QColor(0xc9, 0xb8, 0x90));
        p.setBrush(g);
        p.drawPath(figure);
    }
    B::gold_band(p, B::inset(disc, r.width() * 0.05), r.width() * 0.05, 2.0);
}

QImage avatar(bool admin)
{
    // The disc is 180 across with a margin of 6 for its shadow, and the figure's box inside it is
    // 108 x 133.2. The one flag picks plate, figure, fill and seed together, so king and gold
    // always go with navy, pawn and cream with green.
    return B::supersampled(AVATAR_SIDE, AVATAR_SIDE, 2, [admin](QPainter& p) {
        const double s = 1.0;
        const QRectF r(6 * s, 6 * s, (AVATAR_SIDE - 12) * s, (AVATAR_SIDE - 12) * s);
        const QRectF fig =
            r.adjusted(r.width() * 0.2, r.height() * 0.14, -r.width() * 0.2, -r.height() * 0.12);
        medallion(p, r, admin ? B::navy() : B::green(), admin ? king_path(fig) : pawn_path(fig),
                  admin, admin ? 611 : 612);
    });
}

// A plate with an icon and a label over a control's zone.
void button_plate(QPainter& p, const QRectF& zone, const B::Plate& colours, const QString& text,
                  const QPainterPath& icon, std::uint32_t seed)
{
    // The plate is drawn a little smaller than the zone, which leaves part of its shadow inside
    // the zone.
    const QPainterPath plate = rounded(zone.adjusted(2, 4, -2, -4), 16);
    B::shadow(p, plate, QPointF(0, 4), 6, 0.55);
    B::plate(p, plate, colours, 1.0, seed);
    B::gold_band(p, B::inset(plate, 3), 3);
    B::gold_fill(p, icon, 1.6);
    // The label starts 70 units in and stops 14 before the right edge. The callers centre their
    // icons 40 units in, and these end near 55, so a larger icon would run toward the text.
    const QRectF words(zone.left() + 70, zone.top(), zone.width() - 84, zone.height());
    const QFont f = fitted(text, words.width(), 26);
    B::cream_text(p, text, f, baseline(f, words), 2.5);
}

// c is the centre and s the overall size. The head ends 0.08 s above c and the shoulders' curve
// peaks 0.075 s below it, so the two stay apart: at s = 38 the gap is about 6 units.
QPainterPath person_icon(QPointF c, double s)
{
    QPainterPath p;
    p.addEllipse(QPointF(c.x(), c.y() - s * 0.28), s * 0.2, s * 0.2);
    QPainterPath body;
    body.moveTo(c.x() - s * 0.4, c.y() + s * 0.45);
    body.cubicTo(c.x() - s * 0.4, c.y() - s * 0.05, c.x() + s * 0.4, c.y() - s * 0.05,
                 c.x() + s * 0.4, c.y() + s * 0.45);
    body.closeSubpath();
    return p.united(body);
}

QPainterPath horn_icon(QPointF c, double s)
{
    QPainterPath p;
    p.moveTo(c.x() - s * 0.45, c.y() - s * 0.12);
    p.lineTo(c.x() - s * 0.1, c.y() - s * 0.12);
    p.lineTo(c.x() + s * 0.42, c.y() - s * 0.42);
    p.lineTo(c.x() + s * 0.42, c.y() + s * 0.42);
    p.lineTo(c.x() - s * 0.1, c.y() + s * 0.12);
    p.lineTo(c.x() - s * 0.45, c.y() + s * 0.12);
    p.closeSubpath();
    return p;
}

// A round control: lacquer in gold, with its glyph.
void round_button(QPainter& p, const QRectF& zone, const B::Plate& colours,
                  const QPainterPath& glyph, std::uint32_t seed)
{
    // The disc follows the zone's shape, so a zone that is not square gives an ellipse.
    QPainterPath disc;
    disc.addEllipse(zone.adjusted(2, 2, -2, -2));
    B::shadow(p, disc, QPointF(0, 3), 5, 0.6);
    B::plate(p, disc, colours, 1.0, seed);
    B::gold_band(p, B::inset(disc, 2.5), 3);
    B::gold_fill(p, glyph, 1.6);
}

// Paints in layout units, one section over another. The seeds run from 731 to 744 without a
// repeat, so a new plate should take a number outside that run.
void paint_frame(QPainter& p)
{
    const QSizeF size = L::ART;
    // 1. The wooden body with its gold trims.
    const QRectF outer(14, 14, size.width() - 28, size.height() - 28);
    const QPainterPath body = rounded(outer, 46);
    B::shadow(p, body, QPointF(0, 6), 10, 0.65);
    B::wood(p, body, 731, false, 0, 0.25);
    B::gold_band(p, B::inset(body, 6), 6);
    B::gold_line(p, B::inset(body, 26), 2);
    for (const QPointF c :
         {QPointF(44, 44), QPointF(size.width() - 44, 44), QPointF(44, size.height() - 44),
          QPointF(size.width() - 44, size.height() - 44)})
        B::gold_fill(p, B::diamond(c, 11, 11), 1.6);

    // 2. The side panel: the administrator's medallion, name and the two buttons.
    // Inside columns 136..444, so the portrait art (the first 136 columns over 440..) joins
    // wood to wood.
    const QRectF side(136, 110, 308, 866);
    const QPainterPath side_plate = rounded(side, 26);
    B::plate(p, side_plate, B::night(), 0.4, 732);
    B::inner_shadow(p, side_plate, 14, 0.6);
    B::gold_band(p, side_plate, 3.5);
    // The glow must come before the medallion to stay a halo behind it.
    B::glow(p, L::PORTRAIT.center(), 200, QColor(0xf2, 0xc6, 0x6d, 34));
    const QRectF crown_box(side.center().x() - 54, 170, 108, 90);
    B::shadow(p, crown_path(crown_box), QPointF(0, 4), 5, 0.6);
    B::gold_fill(p, crown_path(crown_box), 2.4);
    // These insets are fixed units, unlike the fractions used in avatar(), so a portrait zone of
    // another size needs new ones.
    const QRectF fig = L::PORTRAIT.adjusted(54, 34, -54, -28);
    medallion(p, L::PORTRAIT, B::navy(), king_path(fig), true, 733);
    const QRectF name(L::NAME_PLATE);
    // The plaque leaves the lowest 40 units of the zone free for the second line of text, which
    // takes from 34 to 4 above the bottom. The heading's baseline further down uses the same
    // adjusted rectangle, and the two must change together.
    const QPainterPath plaque = B::pointed_plaque(name.adjusted(26, 12, -26, -40), 18);
    B::plate(p, plaque, B::wine(), 1.0, 734);
    B::gold_band(p, B::inset(plaque, 2.5), 3);
    const QFont nf = platform::Fonts::title_font(34);
    B::gold_text(p, QStringLiteral("VELDOR"), nf, baseline(nf, name.adjusted(26, 12, -26, -40)), 3);
    const QFont rf = platform::Fonts::title_font(17);
    B::cream_text(p, QStringLiteral("ADMINISTRADOR"), rf,
                  baseline(rf, QRectF(name.left(), name.bottom() - 34, name.width(), 30)), 2);
    button_plate(p, L::PROFILE, B::navy(), QStringLiteral("VER PERFIL"),
                 person_icon(QPointF(L::PROFILE.left() + 40, L::PROFILE.center().y() - 2), 38),
                 735);
    button_plate(p, L::CHANNEL, B::green(), QStringLiteral("CANAL OFICIAL"),
                 horn_icon(QPointF(L::CHANNEL.left() + 40, L::CHANNEL.center().y()), 36), 736);

    // 3. The conversation side: its plate, the title band and the close button.
    const QRectF main(466, 110, 930, 866);
    const QPainterPath main_plate = rounded(main, 26);
    B::plate(p, main_plate, B::night(), 0.35, 737);
    B::inner_shadow(p, main_plate, 14, 0.6);
    B::gold_band(p, main_plate, 3.5);
    B::glow(p, QPointF(main.center().x(), 200), 420, QColor(0xf2, 0xc6, 0x6d, 22));
    const QRectF title(600, 150, 640, 96);
    const QPainterPath band = B::pointed_plaque(title.adjusted(10, 14, -10, -14), 30);
    B::shadow(p, band, QPointF(0, 5), 8, 0.55);
    B::plate(p, band, B::navy(), 1.0, 738);
    B::gold_band(p, B::inset(band, 3), 3.5);
    const QString heading = QStringLiteral("CHAT EXCLUSIVO");
    const QFont tf = platform::Fonts::title_font(46);
    // The heading is measured so that the crown can follow its width. The crown's right edge lies
    // 14 units beyond half that width from the title's centre: a width of 400 puts the crown at x
    // = 658 to 706, with that half ending at 720.
    const double tw = QFontMetricsF(tf).horizontalAdvance(heading);
    const QRectF small_crown(title.center().x() - tw / 2 - 62, title.center().y() - 22, 48, 40);
    B::gold_fill(p, crown_path(small_crown), 1.6);
    B::gold_text(p, heading, tf, QPointF(title.center().x() + 8, baseline(tf, title).y()), 3.5);
    QPainterPath x;
    const QPointF xc = L::CLOSE.center();
    for (const int sgn : {1, -1}) {
        QPainterPath bar;
        bar.addRoundedRect(QRectF(-18, -4.5, 36, 9), 4, 4);
        // QTransform applies the last call first, so the bar is turned about its own centre at the
        // origin and then moved to the button. In the other order it would swing around the
        // origin.
        x = x.united(QTransform().translate(xc.x(), xc.y()).rotate(45 * sgn).map(bar));
    }
    round_button(p, L::CLOSE, B::wine(), x, 739);

    // 4. The message well.
    const QPainterPath well = rounded(L::LIST.adjusted(-14, -14, 14, 14), 18);
    B::plate(p, well, {QColor(0x0b, 0x12, 0x22), QColor(0x06, 0x0a, 0x14)}, 0.15, 740);
    B::inner_shadow(p, well, 18, 0.75);
    B::gold_line(p, well, 2.5);

    // 5. The writing bar: plus, the field's well, emote and send.
    QPainterPath across;
    QPainterPath down;
    const QPointF pc = L::PLUS.center();
    across.addRoundedRect(QRectF(pc.x() - 17, pc.y() - 4.5, 34, 9), 4, 4);
    down.addRoundedRect(QRectF(pc.x() - 4.5, pc.y() - 17, 9, 34), 4, 4);
    // The bars are united so that the gold's outline does not cross the middle of the plus.
    round_button(p, L::PLUS, B::navy(), across.united(down), 741);
    // The field grows to the left, up and down but not to the right, where it ends exactly at the
    // input's edge.
    const QPainterPath field = rounded(L::INPUT.adjusted(-10, -6, 0, 6), 16);
    B::plate(p, field, {QColor(0x16, 0x1c, 0x2a), QColor(0x0c, 0x10, 0x1a)}, 0.1, 742);
    B::inner_shadow(p, field, 8, 0.7);
    B::gold_line(p, field, 2);
    const QPointF ec = L::EMOTE.center();
    QPainterPath face;
    face.addEllipse(ec, 16, 16);
    QPainterPath holes;
    // Eyes and mouth are cut out of the face, so the button's lacquer shows through them and no
    // second colour is needed.
    holes.addEllipse(QPointF(ec.x() - 6, ec.y() - 4), 2.6, 3.2);
    holes.addEllipse(QPointF(ec.x() + 6, ec.y() - 4), 2.6, 3.2);
    QPainterPath smile;
    smile.moveTo(ec.x() - 9, ec.y() + 3);
    smile.quadTo(ec.x(), ec.y() + 14, ec.x() + 9, ec.y() + 3);
    // The way back bends less than the way out, which closes a crescent about 2.5 units thick in
    // the middle.
    smile.quadTo(ec.x(), ec.y() + 9, ec.x() - 9, ec.y() + 3);
    round_button(p, L::EMOTE, B::navy(), face.subtracted(holes).subtracted(smile), 743);
    const QPointF sc = L::SEND.center();
    QPainterPath arrow;
    // The point reaches 24 to the right and the tail 20 to the left, with a notch 8 deep cut into
    // the tail.
    arrow.moveTo(sc.x() - 20, sc.y() - 18);
    arrow.lineTo(sc.x() + 24, sc.y());
    arrow.lineTo(sc.x() - 20, sc.y() + 18);
    arrow.lineTo(sc.x() - 12, sc.y());
    arrow.closeSubpath();
    round_button(p, L::SEND, B::green(), arrow, 744);
}

}  // namespace

QImage DchatArt::frame()
{
    // The image has one pixel per layout unit. This path does not go through supersampled(), so
    // antialiasing is switched on here.
    const QSize size = L::ART.toSize();
    QImage img = B::canvas(size.width(), size.height());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paint_frame(p);
    return img;
}

QImage DchatArt::admin_avatar()
{
    return avatar(true);
}

QImage DchatArt::player_avatar()
{
    return avatar(false);
}

QImage DchatArt::crown()
{
    return B::supersampled(CROWN_SIDE, CROWN_SIDE, 3, [](QPainter& p) {
        const double s = 1.0;
        // The margin of 6 at the sides holds the 3.4 units by which the outer balls leave the box.
        const QRectF box(6 * s, 14 * s, (CROWN_SIDE - 12) * s, (CROWN_SIDE - 26) * s);
        B::shadow(p, crown_path(box), QPointF(0, 2 * s), 2 * s, 0.55);
        B::gold_fill(p, crown_path(box), 2.2 * s);
        // The jewel is centred at 0.83 of the height, the middle of the crown's band: y = 72.1,
        // with the band running from 67.2 to 77.
        B::gold_fill(
            p, B::diamond(QPointF(box.center().x(), box.top() + box.height() * 0.83), 5 * s, 4 * s),
            1.0 * s);
    });
}

QList<Picture> DchatArt::pictures()
{
    // Every call paints all four pictures again, as nothing is cached.
    return {{QStringLiteral("social/art/dchat/frame.png"), frame()},
            {QStringLiteral("social/art/dchat/admin_avatar.png"), admin_avatar()},
            {QStringLiteral("social/art/dchat/player_avatar.png"), player_avatar()},
            {QStringLiteral("social/art/dchat/crown.png"), crown()}};
}

}  // namespace dchat_art
