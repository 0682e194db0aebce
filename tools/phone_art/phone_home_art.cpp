/*
 * Paints the fixed part of the phone home: a forest ground with the club plaque, logo, player
 * card, menu plates and tab band over it, plus the empty shield plate. Places come from the shared
 * home geometry, so the plates follow it when it changes. The helpers each paint one region
 * straight onto the painter they are given, and paint_home() calls them in layer order. glyph()
 * only builds outlines, which the menu and the tab band fill with gold. The seven menu entries and
 * the five tabs get no caption here. pictures() adds the insignia sheet from InsigniaCut.
 */
#include "phone_home_art.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "hub/mobile_home_geometry.h"
#include "insignia_cut.h"
#include "platform/fonts.h"

namespace phone_art {

namespace {

using uikit_art::ArtBrush;
using G = hub::MobileHomeGeometry;

// The glow goes down first, so that the words stand on a darkened patch of forest.
void logo(QPainter& p)
{
    const QRectF box = G::LOGO;
    ArtBrush::glow(p, box.center(), 320, QColor(0x06, 0x0a, 0x12, 150));
    const QFont big = platform::Fonts::title_font(112, QFont::Black);
    ArtBrush::gold_text(p, QStringLiteral("VELDOR"), big, QPointF(box.center().x(), box.top() + 118), 4.0);
    const QFont small = platform::Fonts::title_font(36);
    const QPointF at(box.center().x(), box.top() + 176);
    ArtBrush::cream_text(p, QStringLiteral("R I V O R U"), small, at, 3.0);
    // The side rules are placed from the measured width of the small line, so they follow the
    // font. If it measures 200, the right rule runs from 118 to 228 px off the centre and its
    // diamond sits at 236; side mirrors this to the left.
    const double half = QFontMetricsF(small).horizontalAdvance(QStringLiteral("R I V O R U")) / 2;
    for (int side : {-1, 1}) {
        QPainterPath rule;
        const double x0 = at.x() + side * (half + 18);
        rule.moveTo(x0, at.y() - 12);
        rule.lineTo(x0 + side * 110, at.y() - 12);
        ArtBrush::gold_line(p, rule, 2.0);
        ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(x0 + side * 118, at.y() - 12), 5, 7), 1.0);
    }
}

void club(QPainter& p)
{
    const QRectF r = G::CLUB;
    PhoneKit::wood_plaque(p, PhoneKit::rounded(r, 14), 83);
    ArtBrush::gold_line(p, ArtBrush::inset(PhoneKit::rounded(r, 14), 12), 1.0);
    // The seal's radius of 28 leaves 20 px between it and the plaque's left edge.
    const QPointF c(r.left() + 48, r.center().y());
    QPainterPath seal;
    seal.addEllipse(c, 28, 28);
    p.fillPath(seal, QColor(0x14, 0x1e, 0x33));
    ArtBrush::gold_band(p, seal, 3.0);
    ArtBrush::gold_fill(p, PhoneKit::crown(c, 34), 1.4);
}

void top_row_shade(QPainter& p)
{
    // The shade runs from the left of slot 5 to the right of the sound button, 8 px larger on each
    // side. This relies on slot 5 being the leftmost of the row.
    const QRectF row(G::top_slot(5).left() - 8, G::SOUND.top() - 8,
                     G::SOUND.right() - G::top_slot(5).left() + 16, G::SOUND.height() + 16);
    const QPainterPath s = PhoneKit::rounded(row, 16);
    p.save();
    p.setOpacity(0.55);
    p.fillPath(s, QColor(0x04, 0x07, 0x0e));
    // Opacity is restored first so that the gold edge is drawn at full strength.
    p.restore();
    ArtBrush::gold_line(p, s, 1.2);
}

void card(QPainter& p)
{
    const QRectF r = G::CARD;
    const QPainterPath outer = PhoneKit::rounded(r, 24);
    const QPainterPath window = PhoneKit::rounded(r.adjusted(16, 16, -16, -16), 14);
    ArtBrush::shadow(p, outer, QPointF(0, 6), 12, 0.6);
    // The wood is only the 16 px ring around the window. Filling the whole card would let wood
    // show through the window's plate, which is painted at 0.92 opacity.
    ArtBrush::wood(p, outer.subtracted(window), 97, false, 0, 0.3);
    ArtBrush::gold_band(p, ArtBrush::inset(outer, 4), 4);
    p.save();
    p.setOpacity(0.92);
    ArtBrush::plate(p, window, ArtBrush::night(), 0.5, 98);
    p.restore();
    ArtBrush::gold_band(p, window, 3);
    // The socket is 6 px larger than the portrait on each side and the trough 3 px larger than the
    // bar, so a rim stays visible around what is placed there.
    const QPainterPath socket = PhoneKit::rounded(G::PORTRAIT.adjusted(-6, -6, 6, 6), 10);
    p.fillPath(socket, QColor(0x07, 0x0b, 0x14));
    ArtBrush::gold_band(p, socket, 4);
    const QRectF bar = G::BAR.adjusted(-3, -3, 3, 3);
    // A radius of half the height gives round ends: a bar 20 high grows to 26 and gets a radius of
    // 13.
    const QPainterPath trough = PhoneKit::rounded(bar, bar.height() / 2);
    p.fillPath(trough, QColor(0x05, 0x08, 0x10));
    ArtBrush::gold_line(p, trough, 1.4);
    // The shield's niche is the home's own: it shows only with a shield.
}

// Returns an outline centred on c, with its parts given as fractions of s so that it scales; only
// a few corner radii are fixed pixels. Kinds 0 to 6 match the menu entries by index, and 7 to 11
// are the tabs, with 11 reaching the default. Where parts overlap, the winding rule is set,
// because the path's default odd-even rule would leave a hole in the overlap.
QPainterPath glyph(int kind, QPointF c, double s)
{
    QPainterPath path;
    switch (kind) {
    case 0:  // crossed swords
        for (int side : {-1, 1}) {
            QTransform t;
            t.translate(c.x(), c.y());
            // The sword is drawn upright around the origin, so it is turned about its own middle
            // before it is moved to c.
            t.rotate(side * 45);
            QPainterPath blade;
            blade.moveTo(0, -s * 0.48);
            blade.lineTo(s * 0.07, -s * 0.36);
            blade.lineTo(s * 0.07, s * 0.2);
            blade.lineTo(-s * 0.07, s * 0.2);
            blade.lineTo(-s * 0.07, -s * 0.36);
            blade.closeSubpath();
            blade.addRect(QRectF(-s * 0.2, s * 0.2, s * 0.4, s * 0.08));
            blade.addRect(QRectF(-s * 0.05, s * 0.28, s * 0.1, s * 0.16));
            path.addPath(t.map(blade));
        }
        break;
    case 1: {  // a globe: a ring, a meridian and the equator
        QPainterPath ring;
        ring.addEllipse(c, s * 0.42, s * 0.42);
        QPainterPath hole;
        hole.addEllipse(c, s * 0.34, s * 0.34);
        QPainterPath meridian;
        meridian.addEllipse(c, s * 0.16, s * 0.4);
        QPainterPath m_hole;
        m_hole.addEllipse(c, s * 0.09, s * 0.33);
        QPainterPath equator;
        // The equator ends at 0.38 s, between the ring's inner 0.34 and outer 0.42, so it joins
        // the ring without poking out. The meridian's 0.4 does the same at the top and bottom.
        equator.addRect(QRectF(c.x() - s * 0.38, c.y() - s * 0.035, s * 0.76, s * 0.07));
        path = ring.subtracted(hole).united(meridian.subtracted(m_hole)).united(equator);
        break;
    }
    case 2: {  // a pawn
        path.addEllipse(QPointF(c.x(), c.y() - s * 0.22), s * 0.14, s * 0.14);
        path.moveTo(c.x() - s * 0.12, c.y() - s * 0.05);
        path.quadTo(c.x(), c.y() - s * 0.12, c.x() + s * 0.12, c.y() - s * 0.05);
        path.lineTo(c.x() + s * 0.18, c.y() + s * 0.26);
        path.lineTo(c.x() - s * 0.18, c.y() + s * 0.26);
        path.closeSubpath();
        path.addRoundedRect(QRectF(c.x() - s * 0.3, c.y() + s * 0.26, s * 0.6, s * 0.14), 4, 4);
        // The head reaches slightly into the curved top of the body, and winding keeps that sliver
        // filled.
        path.setFillRule(Qt::WindingFill);
        break;
    }
    case 3:  // a crown
        path = PhoneKit::crown(c, s * 0.8);
        break;
    case 4: {  // two cards
        for (int i = 0; i < 2; ++i) {
            QTransform t;
            t.translate(c.x() + (i ? s * 0.1 : -s * 0.1), c.y());
            t.rotate(i ? 12 : -12);
            QPainterPath cardp;
            cardp.addRoundedRect(QRectF(-s * 0.2, -s * 0.3, s * 0.4, s * 0.6), 5, 5);
            path.addPath(t.map(cardp));
        }
        path.setFillRule(Qt::WindingFill);
        break;
    }
    case 5: {  // a trophy
        path.moveTo(c.x() - s * 0.3, c.y() - s * 0.36);
        path.lineTo(c.x() + s * 0.3, c.y() - s * 0.36);
        path.quadTo(c.x() + s * 0.3, c.y() + s * 0.1, c.x(), c.y() + s * 0.12);
        path.quadTo(c.x() - s * 0.3, c.y() + s * 0.1, c.x() - s * 0.3, c.y() - s * 0.36);
        // The stem starts 0.02 s above the bottom of the cup, so no seam shows between them.
        path.addRect(QRectF(c.x() - s * 0.05, c.y() + s * 0.1, s * 0.1, s * 0.16));
        path.addRoundedRect(QRectF(c.x() - s * 0.22, c.y() + s * 0.26, s * 0.44, s * 0.1), 3, 3);
        path.setFillRule(Qt::WindingFill);
        break;
    }
    case 6: {  // a scroll
        path.addRoundedRect(QRectF(c.x() - s * 0.26, c.y() - s * 0.34, s * 0.52, s * 0.68), 6, 6);
        QPainterPath lines;
        for (int i = 0; i < 4; ++i)
            lines.addRect(QRectF(c.x() - s * 0.16, c.y() - s * 0.2 + i * s * 0.12, s * 0.32, s * 0.04));
        // The four text lines are cut out of the sheet, so the ground shows through them as
        // writing.
        path = path.subtracted(lines);
        break;
    }
    case 7: {  // house
        path.moveTo(c.x(), c.y() - s * 0.4);
        path.lineTo(c.x() + s * 0.42, c.y());
        path.lineTo(c.x() + s * 0.3, c.y());
        path.lineTo(c.x() + s * 0.3, c.y() + s * 0.36);
        path.lineTo(c.x() - s * 0.3, c.y() + s * 0.36);
        path.lineTo(c.x() - s * 0.3, c.y());
        path.lineTo(c.x() - s * 0.42, c.y());
        path.closeSubpath();
        QPainterPath door;
        // The door reaches down to 0.36 s, the foot of the wall, so it is open at the bottom.
        door.addRect(QRectF(c.x() - s * 0.08, c.y() + s * 0.1, s * 0.16, s * 0.26));
        path = path.subtracted(door);
        break;
    }
    case 8: {  // two people
        for (int i = 0; i < 2; ++i) {
            const double dx = i ? s * 0.18 : -s * 0.18;
            path.addEllipse(QPointF(c.x() + dx, c.y() - s * 0.18), s * 0.13, s * 0.13);
            // The bodies are 0.4 s wide but only 0.36 s apart, so they overlap in the middle and
            // read as one group.
            path.addRoundedRect(QRectF(c.x() + dx - s * 0.2, c.y() + s * 0.0, s * 0.4, s * 0.34), 10, 10);
        }
        path.setFillRule(Qt::WindingFill);
        break;
    }
    case 9: {  // a ticket
        path.addRoundedRect(QRectF(c.x() - s * 0.42, c.y() - s * 0.24, s * 0.84, s * 0.48), 6, 6);
        QPainterPath notch;
        // The circles are centred on the short edges, so only half of each bites into the ticket.
        notch.addEllipse(QPointF(c.x() - s * 0.42, c.y()), s * 0.08, s * 0.08);
        notch.addEllipse(QPointF(c.x() + s * 0.42, c.y()), s * 0.08, s * 0.08);
        path = path.subtracted(notch);
        path = path.subtracted(PhoneKit::crown(c, s * 0.36));
        break;
    }
    case 10: {  // a person
        path.addEllipse(QPointF(c.x(), c.y() - s * 0.18), s * 0.16, s * 0.16);
        path.addRoundedRect(QRectF(c.x() - s * 0.28, c.y() + s * 0.02, s * 0.56, s * 0.36), 12, 12);
        path.setFillRule(Qt::WindingFill);
        break;
    }
    default:  // three dots
        for (int i = -1; i <= 1; ++i) path.addEllipse(QPointF(c.x() + i * s * 0.28, c.y()), s * 0.09, s * 0.09);
        break;
    }
    return path;
}

// Entries 0 to 2 are wide rows with a medallion at the left, and 3 to 6 are tiles with the glyph
// near the top. The entry's index picks both the place and the glyph, so a reordered menu needs
// the kinds in glyph() reordered too. Each plaque gets a number of its own, 600 to 602, 613 to 616
// and 620.
void menu(QPainter& p)
{
    const PhoneKit::Plate rows[3] = {
        ArtBrush::Plate{QColor(0x3a, 0x2a, 0x5c), QColor(0x1f, 0x16, 0x38)}, ArtBrush::navy(),
        ArtBrush::green()};
    for (int i = 0; i < 3; ++i) {
        const QRectF r = G::MENU[std::size_t(i)];
        PhoneKit::plaque(p, r, rows[i], 4.5, 600 + i, false);
        // The medallion at the left with the entry's glyph.
        const QPointF c(r.left() + 100, r.center().y());
        QPainterPath medal;
        medal.addEllipse(c, 56, 56);
        p.fillPath(medal, QColor(0x07, 0x0b, 0x14));
        ArtBrush::gold_band(p, medal, 4.0);
        ArtBrush::gold_fill(p, glyph(i, c, 80), 1.6);
        ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(r.right() - 36, r.center().y()), 8, 11), 1.2);
    }
    for (int i = 3; i < 7; ++i) {
        const QRectF r = G::MENU[std::size_t(i)];
        PhoneKit::plaque(p, r, i == 3 ? ArtBrush::green() : ArtBrush::navy(), 4.0, 610 + i, false);
        ArtBrush::gold_fill(p, glyph(i, QPointF(r.center().x(), r.top() + 52), 70), 1.6);
    }
    // The season pass card.
    const QRectF pass = G::PASS;
    PhoneKit::plaque(p, pass, PhoneKit::purple(), 4.5, 620);
    ArtBrush::gold_text(p, QStringLiteral("PASSE DA TEMPORADA"), platform::Fonts::title_font(40),
                        QPointF(pass.center().x(), pass.top() + 62), 3.0);
    ArtBrush::cream_text(p, QStringLiteral("Missões, níveis e recompensas"), platform::Fonts::body_font(28),
                         QPointF(pass.center().x(), pass.top() + 104), 2.0);
    // The help strip.
    const QPainterPath help = PhoneKit::rounded(G::HELP.adjusted(-6, -6, 6, 6), 14);
    p.save();
    p.setOpacity(0.5);
    p.fillPath(help, QColor(0x02, 0x05, 0x0a));
    p.restore();
}

// Paints the band with its upper edge at top, which need not be the home's own position.
void nav_band(QPainter& p, double top)
{
    const QRectF band(0, top, G::DESIGN.width(), G::NAV_H);
    QPainterPath shape;
    shape.addRect(band);
    ArtBrush::wood(p, shape, 700, false, 0, 0.55);
    // The shade darkens the wood downwards, from alpha 40 at the top to 140 at the bottom.
    QLinearGradient shade(0, band.top(), 0, band.bottom());
    shade.setColorAt(0, QColor(0, 0, 0, 40));
    shade.setColorAt(1, QColor(0, 0, 0, 140));
    p.fillRect(band, shade);
    QPainterPath rule;
    rule.moveTo(0, band.top() + 36);
    rule.lineTo(band.width(), band.top() + 36);
    ArtBrush::gold_band(p, rule, 3.0, 1.5);
    const int glyphs[5] = {7, 8, 9, 10, 11};
    for (int i = 0; i < 5; ++i) {
        // The tabs are given at their place on the home, so they are shifted by the same distance
        // as the band. At NAV_TOP the shift is zero.
        const QRectF t = G::tab(i).translated(0, top - G::NAV_TOP);
        // A separator stands 6 px left of each tab but the first, four in all.
        if (i > 0) {
            QPainterPath sep;
            sep.moveTo(t.left() - 6, t.top() + 20);
            sep.lineTo(t.left() - 6, t.bottom() - 14);
            ArtBrush::gold_line(p, sep, 1.0);
        }
        // Painted before the glyph so that the light stays behind the house.
        if (i == 0) ArtBrush::glow(p, QPointF(t.center().x(), t.top() + 56), 70, QColor(0xff, 0xd8, 0x5a, 60));
        ArtBrush::gold_fill(p, glyph(glyphs[i], QPointF(t.center().x(), t.top() + 58), 70), 1.6);
    }
}

// The outline is given in fractions of the plate's size and keeps 8% free at each side, which
// leaves room for the shadow and the edge. On a plate 100 wide the shield's top corners are at 8
// and 92.
QImage shield_plate()
{
    const QSizeF s = G::SHIELD.size();
    return ArtBrush::supersampled(int(s.width()), int(s.height()), 2, [&](QPainter& p) {
        const double w = s.width(), h = s.height();
        QPainterPath shield;
        shield.moveTo(w * 0.08, h * 0.1);
        shield.quadTo(w * 0.5, h * 0.02, w * 0.92, h * 0.1);
        shield.lineTo(w * 0.9, h * 0.55);
        shield.quadTo(w * 0.85, h * 0.82, w * 0.5, h * 0.97);
        shield.quadTo(w * 0.15, h * 0.82, w * 0.1, h * 0.55);
        shield.closeSubpath();
        ArtBrush::shadow(p, shield, QPointF(0, 3), 5, 0.6);
        ArtBrush::plate(p, shield, ArtBrush::night(), 0.8, 77);
        ArtBrush::gold_band(p, ArtBrush::inset(shield, 4), 4);
        ArtBrush::gold_line(p, ArtBrush::inset(shield, 14), 1.2);
    });
}

}  // namespace

QImage PhoneHomeArt::paint_home()
{
    QImage img = PhoneKit::portrait_forest(G::DESIGN.toSize(), 0.18).convertToFormat(QImage::Format_ARGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A darker ground under the plates keeps the captions readable.
    QLinearGradient fall(0, 560, 0, G::NAV_TOP);
    fall.setColorAt(0, QColor(2, 4, 8, 0));
    fall.setColorAt(0.2, QColor(2, 4, 8, 120));
    fall.setColorAt(1, QColor(2, 4, 8, 170));
    // The fill runs 100 px past NAV_TOP, keeping the last colour, so no bright line can show at
    // the band's edge. The band must therefore be painted later, over it.
    p.fillRect(QRectF(0, 560, G::DESIGN.width(), G::NAV_TOP + 100 - 560), fall);
    club(p);
    top_row_shade(p);
    logo(p);
    card(p);
    menu(p);
    nav_band(p, G::NAV_TOP);
    return img;
}

QList<Picture> PhoneHomeArt::pictures()
{
    // The home is painted once and the tab strip is copied out of it, so the strip matches the
    // home pixel for pixel when it is laid over the same place.
    const QImage home = paint_home();
    return {
        {QStringLiteral("ui_v022/assets/home_mobile_v9.png"), home},
        {QStringLiteral("ui_v022/assets/home_nav5.png"),
         home.copy(0, int(G::NAV_TOP), int(G::DESIGN.width()), int(G::NAV_H))},
        {QStringLiteral("ui_v022/assets/r86/escudo_vazio.png"), shield_plate()},
        {QStringLiteral("ui_v022/assets/r86/insignias_recorte.png"), InsigniaCut::paint()},
    };
}

}  // namespace phone_art
