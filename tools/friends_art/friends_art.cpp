/*
 * Paints the friends page and its small icons, and pairs each image with the asset path it is
 * saved under. The page is built back to front on one canvas, with its title, back and content
 * boxes taken from FriendsLayout, so a moved box moves its painting too. Icons are drawn in
 * fractions of their side through a supersampled painter, which lets one drawing serve both 64 and
 * 80 px. Text is measured with font metrics, so a QGuiApplication must exist first.
 */
#include "friends_art.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <cmath>

#include "platform/fonts.h"
#include "social/friends_layout.h"
#include "uikit_art/art_brush.h"
#include "uikit_art/art_text.h"

namespace friends_art {

namespace {

using B = uikit_art::ArtBrush;
using L = social::FriendsLayout;

using uikit_art::baseline;
using uikit_art::fitted;
using uikit_art::rounded;

// Two friends side by side, the nearer one larger: the page's emblem in the title band.
QPainterPath two_figures(QPointF centre, double h)
{
    QPainterPath figs;
    // The figure's height is about 0.95 s: the head's top lies 0.53 s above the centre and the
    // body ends 0.42 s below it. The head ends at -0.15 s and the shoulders start at -0.1 s, which
    // leaves a thin gap for the neck.
    auto figure = [&](QPointF c, double s) {
        QPainterPath f;
        f.addEllipse(QPointF(c.x(), c.y() - s * 0.34), s * 0.19, s * 0.19);
        QPainterPath body;
        body.moveTo(c.x() - s * 0.36, c.y() + s * 0.42);
        body.cubicTo(c.x() - s * 0.36, c.y() - s * 0.02, c.x() - s * 0.2, c.y() - s * 0.1, c.x(),
                     c.y() - s * 0.1);
        body.cubicTo(c.x() + s * 0.2, c.y() - s * 0.1, c.x() + s * 0.36, c.y() - s * 0.02,
                     c.x() + s * 0.36, c.y() + s * 0.42);
        body.closeSubpath();
        return f.united(body);
    };
    // For h = 58 the far figure is scaled to 47.56 and moved 11.6 right and 2.32 up; the near one
    // keeps 58 and moves 9.28 left and 2.32 down. Uniting them leaves one outline without edges
    // crossing inside the overlap.
    figs = figure(centre + QPointF(h * 0.2, -h * 0.04), h * 0.82);
    figs = figs.united(figure(centre + QPointF(-h * 0.16, h * 0.04), h));
    return figs;
}

QImage wide_page()
{
    const QSizeF size(L::PAGE_SIZE);
    QImage img = B::canvas(L::PAGE_SIZE.width(), L::PAGE_SIZE.height());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The wooden frame and the night plate.
    const QRectF outer(6, 6, size.width() - 12, size.height() - 12);
    const QPainterPath frame = rounded(outer, 38);
    // The inner edge lies 30 px inside the outer one, so the wooden border runs from 6 to 36 px
    // and the corner studs, centred at 22, sit on it.
    const QPainterPath inner = rounded(outer.adjusted(30, 30, -30, -30), 22);
    B::shadow(p, frame, QPointF(0, 3), 4, 0.5);
    // Only the ring between the two outlines gets wood; the middle is left for the night plate.
    B::wood(p, frame.subtracted(inner), 401, false, 0, 0.3);
    B::gold_band(p, B::inset(frame, 5), 5);
    B::plate(p, inner, B::night(), 0.35, 402);
    B::inner_shadow(p, inner, 16, 0.55);
    B::gold_band(p, inner, 4);
    B::glow(p, QPointF(outer.left() + 180, outer.top() + 140), 320, QColor(0xf2, 0xc6, 0x6d, 26));
    B::glow(p, QPointF(outer.right() - 160, outer.bottom() - 120), 360,
            QColor(0x49, 0x8a, 0x6a, 30));
    // Corner studs on the wood.
    for (const QPointF c :
         {QPointF(22, 22), QPointF(size.width() - 22, 22), QPointF(22, size.height() - 22),
          QPointF(size.width() - 22, size.height() - 22)})
        B::gold_fill(p, B::diamond(c, 9, 9), 1.4);

    // The title band with its emblem.
    const QRectF title(L::PAGE_TITLE);
    const QPainterPath band = B::pointed_plaque(title.adjusted(20, 18, -20, -18), 34);
    B::shadow(p, band, QPointF(0, 5), 9, 0.55);
    B::plate(p, band, B::navy(), 1.0, 403);
    B::gold_band(p, B::inset(band, 3), 3.5);
    const QFont tf = platform::Fonts::title_font(58);
    const QString text = QStringLiteral("AMIGOS");
    const double tw = QFontMetricsF(tf).horizontalAdvance(text);
    const double emblem = 58;
    // Centres emblem, 18 px gap and text as one group. With a text 300 px wide the group is 376:
    // it starts 188 left of the middle, and the text's own midpoint falls 38 right of it.
    const double start = title.center().x() - (tw + emblem + 18) / 2;
    const QPainterPath figs =
        two_figures(QPointF(start + emblem / 2, title.center().y() + 2), emblem);
    B::gold_fill(p, figs, 2.0);
    // Only the height is taken from baseline; the x is the text's midpoint after the emblem, not
    // the middle of the title box.
    B::gold_text(p, text, tf, QPointF(start + emblem + 18 + tw / 2, baseline(tf, title).y()), 3.5);
    // A rule under the band, fading to the sides.
    for (int side = 0; side < 2; ++side) {
        const double y = title.bottom() + 6;
        // The two halves stop 60 px short of the centre on either side, leaving a 120 px gap.
        // Swapping the colour stops by side keeps the strong end of each half next to that gap.
        const double x0 = side == 0 ? 120 : title.center().x() + 60;
        const double x1 = side == 0 ? title.center().x() - 60 : size.width() - 120;
        QLinearGradient g(x0, 0, x1, 0);
        const QColor on(0xd9, 0xa0, 0x48, 200);
        const QColor off(0xd9, 0xa0, 0x48, 0);
        g.setColorAt(0, side == 0 ? off : on);
        g.setColorAt(1, side == 0 ? on : off);
        p.fillRect(QRectF(x0, y - 1, x1 - x0, 2), g);
    }

    // The back plate: a wine plaque with the door and VOLTAR.
    const QRectF back(L::PAGE_BACK);
    const QPainterPath plate = rounded(back.adjusted(4, 6, -4, -6), 16);
    B::shadow(p, plate, QPointF(0, 5), 7, 0.55);
    B::plate(p, plate, B::wine(), 1.0, 404);
    B::inner_shadow(p, plate, 5, 0.3);
    B::gold_band(p, B::inset(plate, 3.5), 3.5);
    QPainterPath arrow;
    // The arrow spans 32 to 74 px from the plate box's left edge, and the label area starts at 84,
    // so they stay 10 px apart. Moving one means moving the other.
    const QPointF a(back.left() + 52, back.center().y());
    arrow.moveTo(a + QPointF(-20, 0));
    arrow.lineTo(a + QPointF(2, -20));
    arrow.lineTo(a + QPointF(2, -8));
    arrow.lineTo(a + QPointF(22, -8));
    arrow.lineTo(a + QPointF(22, 8));
    arrow.lineTo(a + QPointF(2, 8));
    arrow.lineTo(a + QPointF(2, 20));
    arrow.closeSubpath();
    B::gold_fill(p, arrow, 1.8);
    const QRectF label = back.adjusted(84, 0, -18, 0);
    // The size is fitted to the label area, which is the box's width less 102 px, starting from
    // 38.
    const QFont bf = fitted(QStringLiteral("VOLTAR"), label.width(), 38);
    B::cream_text(p, QStringLiteral("VOLTAR"), bf, baseline(bf, label), 3.0);

    // The content window: a recessed well the lists scroll in.
    const QPainterPath well = rounded(QRectF(L::PAGE_CONTENT).adjusted(-10, -10, 10, 10), 16);
    // The opacity must cover the dark fill alone; without the restore the inner shadow and gold
    // line would be faded as well.
    p.save();
    p.setOpacity(0.72);
    p.fillPath(well, QColor(0x04, 0x07, 0x0e));
    p.restore();
    B::inner_shadow(p, well, 10, 0.6);
    B::gold_line(p, well, 1.4);
    return img;
}

// A presence light: a lit glass bead in a gold ring.
QImage presence_icon(const QColor& light, const QColor& deep, bool lit, int size)
{
    // The bead's radius of 0.29 s stays inside the ring's 0.36 s: 18.56 and 23.04 px for a 64 px
    // icon.
    return B::supersampled(size, size, 4, [&](QPainter& p) {
        const double s = size;
        const QPointF c(s / 2, s / 2);
        QPainterPath ring;
        ring.addEllipse(c, s * 0.36, s * 0.36);
        B::shadow(p, ring, QPointF(0, s * 0.02), 2, 0.45);
        // An unlit light loses this halo and gets a weaker shine, so the states differ by more
        // than colour.
        if (lit) B::glow(p, c, s * 0.5, QColor(light.red(), light.green(), light.blue(), 90));
        // The gradient's centre is moved up and left, as if lit from there. The far edge of the
        // bead lies about 0.45 s from it, beyond the 0.4 s radius, and so takes the plain deep
        // colour.
        QRadialGradient glass(c - QPointF(s * 0.1, s * 0.12), s * 0.4);
        glass.setColorAt(0.0, B::mix(light, Qt::white, 0.55));
        glass.setColorAt(0.45, light);
        glass.setColorAt(1.0, deep);
        QPainterPath bead;
        bead.addEllipse(c, s * 0.29, s * 0.29);
        p.fillPath(bead, glass);
        QPainterPath shine;
        shine.addEllipse(QRectF(c.x() - s * 0.17, c.y() - s * 0.22, s * 0.2, s * 0.12));
        p.fillPath(shine, QColor(255, 255, 255, lit ? 150 : 90));
        B::gold_band(p, ring, s * 0.075, s * 0.02);
    });
}

// Two crossed swords: a friend in a match.
QImage match_icon(int size)
{
    return B::supersampled(size, size, 4, [&](QPainter& p) {
        const double s = size;
        const QPointF c(s / 2, s / 2);
        B::glow(p, c, s * 0.5, QColor(0xf4, 0xce, 0x7f, 60));
        for (int k = 0; k < 2; ++k) {
            // Each sword is drawn upright around the origin. Points are turned first and then
            // moved to the icon's centre, so both swords cross there; the second is painted over
            // the first.
            QTransform t;
            t.translate(c.x(), c.y());
            t.rotate(k == 0 ? 45 : -45);
            QPainterPath blade;
            blade.moveTo(-s * 0.045, s * 0.2);
            blade.lineTo(-s * 0.045, -s * 0.3);
            blade.lineTo(0, -s * 0.4);
            blade.lineTo(s * 0.045, -s * 0.3);
            blade.lineTo(s * 0.045, s * 0.2);
            blade.closeSubpath();
            QPainterPath guard;
            guard.addRoundedRect(QRectF(-s * 0.15, s * 0.18, s * 0.3, s * 0.06), s * 0.03,
                                 s * 0.03);
            QPainterPath grip;
            grip.addRoundedRect(QRectF(-s * 0.035, s * 0.22, s * 0.07, s * 0.16), s * 0.02,
                                s * 0.02);
            const QPainterPath mb = t.map(blade);
            B::shadow(p, mb, QPointF(0, s * 0.02), 2, 0.4);
            // The gradient's ends go through the same transform, so the steel shades across the
            // blade whichever way it leans.
            QLinearGradient steel(t.map(QPointF(-s * 0.05, 0)), t.map(QPointF(s * 0.05, 0)));
            steel.setColorAt(0, QColor(0xf4, 0xf0, 0xe6));
            steel.setColorAt(1, QColor(0x8e, 0x96, 0xa6));
            p.fillPath(mb, steel);
            QPainterPathStroker st;
            // The stroke straddles the edge, so half of its width lies over the steel and half
            // outside it.
            st.setWidth(s * 0.022);
            p.fillPath(st.createStroke(mb), B::OUTLINE);
            B::gold_fill(p, t.map(guard), s * 0.018);
            B::wood(p, t.map(grip), 91 + k, true, 0, 0.2);
        }
    });
}

// A speech bubble with three dots: a conversation.
QImage chat_icon(int size, bool wide)
{
    return B::supersampled(size, size, 4, [&](QPainter& p) {
        const double s = size;
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(s * 0.1, s * 0.14, s * 0.8, s * 0.56), s * 0.2, s * 0.2);
        QPainterPath tail;
        tail.moveTo(s * 0.26, s * 0.62);
        tail.lineTo(s * 0.2, s * 0.88);
        tail.lineTo(s * 0.48, s * 0.66);
        tail.closeSubpath();
        // The tail starts at 0.62 s, above the bubble's lower edge at 0.7 s. Uniting the two keeps
        // the outline from crossing the bubble where they overlap.
        bubble = bubble.united(tail);
        B::shadow(p, bubble, QPointF(0, s * 0.03), 2, 0.45);
        QLinearGradient g(0, s * 0.14, 0, s * 0.8);
        g.setColorAt(0, QColor(0xfb, 0xf4, 0xe0));
        g.setColorAt(1, QColor(0xd9, 0xc9, 0xa0));
        p.fillPath(bubble, g);
        // The larger variant gets a gold trim, the plain one a dark outline.
        if (wide) {
            B::gold_band(p, bubble, s * 0.06, s * 0.018);
        } else {
            QPainterPathStroker st;
            st.setWidth(s * 0.05);
            p.fillPath(st.createStroke(bubble), B::OUTLINE);
        }
        for (int k = 0; k < 3; ++k) {
            QPainterPath dot;
            // Centres fall at 0.32, 0.5 and 0.68 s, symmetrical about the bubble's middle; 0.42 s
            // is its half height without the tail.
            dot.addEllipse(QPointF(s * (0.32 + 0.18 * k), s * 0.42), s * 0.055, s * 0.055);
            p.fillPath(dot, QColor(0x24, 0x33, 0x58));
        }
    });
}

// A pawn with a plus: ask a friend to a game.
QImage invite_icon(int size, bool wide)
{
    return B::supersampled(size, size, 4, [&](QPainter& p) {
        const double s = size;
        QPainterPath pawn;
        // The pawn stands left of centre to make room for the coin: its head ends at 0.53 s and
        // the coin starts at 0.54 s.
        pawn.addEllipse(QPointF(s * 0.4, s * 0.27), s * 0.13, s * 0.13);
        QPainterPath body;
        body.moveTo(s * 0.3, s * 0.4);
        body.lineTo(s * 0.5, s * 0.4);
        body.cubicTo(s * 0.5, s * 0.56, s * 0.6, s * 0.66, s * 0.64, s * 0.74);
        body.lineTo(s * 0.16, s * 0.74);
        body.cubicTo(s * 0.2, s * 0.66, s * 0.3, s * 0.56, s * 0.3, s * 0.4);
        body.closeSubpath();
        QPainterPath base;
        base.addRoundedRect(QRectF(s * 0.1, s * 0.72, s * 0.6, s * 0.12), s * 0.04, s * 0.04);
        // The base starts at 0.72 s and the body ends at 0.74 s, so the union fuses them and the
        // stroke shows no seam between them.
        pawn = pawn.united(body).united(base);
        B::shadow(p, pawn, QPointF(0, s * 0.03), 2, 0.45);
        QLinearGradient g(0, s * 0.14, 0, s * 0.84);
        g.setColorAt(0, QColor(0xfb, 0xf4, 0xe0));
        g.setColorAt(1, QColor(0xc9, 0xb7, 0x8a));
        p.fillPath(pawn, g);
        QPainterPathStroker st;
        st.setWidth(s * 0.045);
        p.fillPath(st.createStroke(pawn), B::OUTLINE);
        // The plus in a gold coin.
        const QPointF c(s * 0.72, s * 0.3);
        QPainterPath coin;
        coin.addEllipse(c, s * 0.18, s * 0.18);
        B::gold_fill(p, coin, s * 0.02);
        // Painted over the coin but under the plus, which keeps its full colour.
        if (wide) B::glow(p, c, s * 0.22, QColor(0xff, 0xe6, 0x94, 50));
        QPainterPath plus;
        plus.addRect(QRectF(c.x() - s * 0.1, c.y() - s * 0.032, s * 0.2, s * 0.064));
        plus.addRect(QRectF(c.x() - s * 0.032, c.y() - s * 0.1, s * 0.064, s * 0.2));
        // The bars overlap in the middle, and a path's default odd-even fill would leave a square
        // hole there; simplified merges them first.
        p.fillPath(plus.simplified(), QColor(0x1f, 0x4a, 0x2c));
    });
}

}  // namespace

// Paints the page anew on each call, exactly as the list below does for its first entry.
QImage FriendsArt::page()
{
    return wide_page();
}

QList<Picture> FriendsArt::pictures()
{
    const QString kit = QStringLiteral("ui_kit/art/");
    // Turns a bare name into a path: "ico_chat" becomes "ui_kit/art/ico_chat.png".
    auto at = [&](const char* name) { return kit + QLatin1String(name) + QStringLiteral(".png"); };
    // All the pictures are painted while the list is being built. The online and offline lights
    // share one drawing and differ in colours and the lit flag.
    return {
        {QStringLiteral("ui_kit/pages/amigos_bg.png"), wide_page()},
        {at("ico_amigo_online"),
         presence_icon(QColor(0x7f, 0xd9, 0x8a), QColor(0x1c, 0x5a, 0x2c), true, 64)},
        {at("ico_amigo_partida"), match_icon(64)},
        {at("ico_amigo_offline"),
         presence_icon(QColor(0x8d, 0x96, 0x8a), QColor(0x2a, 0x2e, 0x2c), false, 64)},
        {at("ico_chat"), chat_icon(64, false)},
        {at("ico_convite"), invite_icon(64, false)},
        {at("fr_ico_chat"), chat_icon(80, true)},
        {at("fr_ico_convite"), invite_icon(80, true)},
    };
}

}  // namespace friends_art
