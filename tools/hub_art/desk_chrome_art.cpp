/*
 * Paints the hub's desktop chrome: plates laid straight onto a home-page image, and separate
 * pictures listed with their asset paths. Small helpers fit text and build plaques, page grounds,
 * titles and buttons, and the page painters combine them from back to front. Most boxes come from
 * DeskGeometry and are used as pixel positions without scaling, so each target image must have the
 * size its boxes were laid out for. Text is painted into the pictures, so changing a caption here
 * means making the files again.
 */
#include "desk_chrome_art.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "hub/desk_geometry.h"
#include "platform/fonts.h"
#include "uikit_art/art_brush.h"

namespace hub_art {

namespace {

using uikit_art::ArtBrush;
using G = hub::DeskGeometry;

const QColor CREAM{0xf1, 0xe6, 0xc8};
const QColor CREAM_DIM{0xd8, 0xcf, 0xb4};
const QColor RANKED_GOLD{0xff, 0xd3, 0x6e};
// Kept opaque; soft_dark takes its channels and adds the alpha for each gradient stop.
const QColor SHADE{0x06, 0x0a, 0x12};

QPainterPath rounded(const QRectF& r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// The largest Cinzel size up to `px` at which `text` fits `width`.
QFont fitted_title(const QString& text, double width, int px, int floor_px = 10)
{
    // Tries sizes downwards and measures each one. From 26 it tests 26 to 11; the floor of 10 is
    // returned unmeasured, so a very long text can still be wider than asked.
    for (; px > floor_px; --px) {
        const QFont f = platform::Fonts::title_font(px);
        if (QFontMetricsF(f).horizontalAdvance(text) <= width) return f;
    }
    return platform::Fonts::title_font(floor_px);
}

// Works as fitted_title does, for the body font and with a fixed floor of 9.
QFont fitted_body(const QString& text, double width, int px, int weight = QFont::Medium)
{
    for (; px > 9; --px) {
        const QFont f = platform::Fonts::body_font(px, weight);
        if (QFontMetricsF(f).horizontalAdvance(text) <= width) return f;
    }
    return platform::Fonts::body_font(9, weight);
}

// Text centred in a box on its cap height.
QPointF centred_baseline(const QFont& font, const QRectF& box)
{
    const QFontMetricsF m(font);
    // With a cap height of 20 and a box centred at y 100, the baseline is 110 and the capitals
    // span 90 to 110. The x is the box's middle, so it suits only drawing that centres text on its
    // point.
    return QPointF(box.center().x(), box.center().y() + m.capHeight() / 2.0);
}

// A lacquered plate with a gold band, a soft drop shadow and studs at the ends.
void plaque(QPainter& p, const QRectF& r, const ArtBrush::Plate& colours, double band,
            std::uint32_t seed, bool studs = true)
{
    // The corner radius follows the height up to a limit: 48 px gives 11.52, and from about 58 px
    // upwards it stays at 14.
    const QPainterPath shape = rounded(r, std::min(14.0, r.height() * 0.24));
    ArtBrush::shadow(p, shape, QPointF(0, 5), 8, 0.55);
    ArtBrush::plate(p, shape, colours, 1.0, seed);
    ArtBrush::inner_shadow(p, shape, 6, 0.35);
    // Band and inner line are inset in multiples of the band's width, so a thicker band pushes the
    // line further in.
    ArtBrush::gold_band(p, ArtBrush::inset(shape, band), band);
    ArtBrush::gold_line(p, ArtBrush::inset(shape, band * 2.8), 1.0);
    if (studs) {
        // Stud height also follows the plaque: 40 px gives 5.6, and 7 is reached at 50 px. Their
        // centres lie 4.2 band widths from the ends, which is 14.7 px for a band of 3.5.
        const double ry = std::min(7.0, r.height() * 0.14);
        ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(r.left() + band * 4.2, r.center().y()),
                                                 ry * 0.75, ry),
                            1.2);
        ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(r.right() - band * 4.2, r.center().y()),
                                                 ry * 0.75, ry),
                            1.2);
    }
}

// A wooden plaque with gold trim (account, Club, plate frames).
void wood_plaque(QPainter& p, const QPainterPath& shape, std::uint32_t seed, double band = 4.0)
{
    // Takes a path rather than a rectangle, so the pointed account plaque and the rounded Club
    // plaque share it. The shadow goes first, to lie beneath the wood.
    ArtBrush::shadow(p, shape, QPointF(0, 6), 10, 0.6);
    ArtBrush::wood(p, shape, seed, false, 0, 0.35);
    ArtBrush::inner_shadow(p, shape, 8, 0.4);
    ArtBrush::gold_band(p, ArtBrush::inset(shape, band), band);
}

// Lays an oval of darkness that fades out at the box's edges, for a box at least as wide as it is
// high. The width must not be zero.
void soft_dark(QPainter& p, const QRectF& r, double alpha)
{
    QRadialGradient g(r.center(), std::max(r.width(), r.height()) / 2.0);
    g.setColorAt(0.0, QColor(SHADE.red(), SHADE.green(), SHADE.blue(), int(255 * alpha)));
    g.setColorAt(0.7, QColor(SHADE.red(), SHADE.green(), SHADE.blue(), int(160 * alpha)));
    g.setColorAt(1.0, Qt::transparent);
    p.save();
    p.translate(r.center());
    // A round gradient in a square of the box's width is squashed to its height about the centre:
    // a 400 x 200 box paints a 400 x 400 square scaled by 0.5. The restore keeps the scaling away
    // from later drawing.
    p.scale(1.0, r.height() / r.width());
    p.translate(-r.center());
    p.fillRect(QRectF(r.center().x() - r.width() / 2, r.center().y() - r.width() / 2, r.width(),
                      r.width()),
               g);
    p.restore();
}

void paint_logo(QPainter& p)
{
    const QRectF box = G::LOGO;
    // The halo comes first and reaches past the box, so the lettering stands out from whatever is
    // already in the image.
    soft_dark(p, box.adjusted(-60, -30, 60, 30), 0.55);
    const QFont big = platform::Fonts::title_font(104, QFont::Black);
    ArtBrush::gold_text(p, QStringLiteral("VELDOR"), big, QPointF(box.center().x(), box.top() + 112),
                        4.0);
    const QFont small = platform::Fonts::title_font(34);
    const QPointF at(box.center().x(), box.top() + 168);
    ArtBrush::cream_text(p, QStringLiteral("R I V O R U"), small, at, 3.0);
    // The rules start 18 px beyond the measured text, so they move with the font's width instead
    // of running into the letters.
    const double half = QFontMetricsF(small).horizontalAdvance(QStringLiteral("R I V O R U")) / 2;
    for (int side : {-1, 1}) {
        QPainterPath rule;
        // The side of -1 or 1 mirrors the layout: a 120 px rule, then a diamond centred 8 px past
        // its end. As the diamond is 5 px wide to each side, 3 px stay open between them.
        const double x0 = at.x() + side * (half + 18);
        rule.moveTo(x0, at.y() - 12);
        rule.lineTo(x0 + side * 120, at.y() - 12);
        ArtBrush::gold_line(p, rule, 2.0);
        ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(x0 + side * 128, at.y() - 12), 5, 7), 1.0);
    }
}

void paint_menu(QPainter& p)
{
    // The backing board: dark glass edged in gold, so the captions read over the path.
    const QPainterPath board = rounded(G::PC_COVER, 18);
    ArtBrush::shadow(p, board, QPointF(0, 8), 14, 0.6);
    // Only the glass fill is translucent; the gold edge that follows is drawn at full strength.
    p.save();
    p.setOpacity(0.78);
    p.fillPath(board, QColor(0x0b, 0x12, 0x20));
    p.restore();
    ArtBrush::gold_line(p, ArtBrush::inset(board, 4), 1.6);

    // Rows 0 to 2 are large, with studs and a second line; rows 3 to 10 are small, without studs,
    // and row 10 has the wine colour. The geometry tables need 11 rectangles and titles, and at
    // least 3 subtitles.
    for (int i = 0; i < 11; ++i) {
        const QRectF r = G::PC_MENU[std::size_t(i)];
        const QString title = QString::fromUtf8(G::TITLES[std::size_t(i)]);
        if (i < 3) {
            const ArtBrush::Plate colours = i == 0   ? ArtBrush::green()
                                            : i == 1 ? ArtBrush::navy()
                                                     : ArtBrush::Plate{QColor(0x3a, 0x2a, 0x5c),
                                                                       QColor(0x1f, 0x16, 0x38)};
            plaque(p, r, colours, 3.5, 40 + i);
            // Leaves 40 px free at each end, which keeps the title clear of the studs.
            const QFont f = fitted_title(title, r.width() - 80, 26);
            const QPointF at(r.center().x(), r.top() + 30);
            if (i == 2) {
                QPainterPath text = ArtBrush::text_path(title, f, at);
                // The outline is stroked before the fill. The 5 px pen straddles the letter edges,
                // and the fill then covers its inner half, leaving about 2.5 px of dark rim.
                p.strokePath(text, QPen(QColor(0x1a, 0x0e, 0x05), 5.0, Qt::SolidLine, Qt::RoundCap,
                                        Qt::RoundJoin));
                p.fillPath(text, RANKED_GOLD);
            } else {
                ArtBrush::cream_text(p, title, f, at, 3.0);
            }
            const QString sub = QString::fromUtf8(G::PAINTED_SUBS[std::size_t(i)]);
            const QFont sf = fitted_body(sub, r.width() - 90, 17);
            // The second baseline lies 21 px under the title's, at 51 against 30 from the row's
            // top. Both are fixed offsets, so a change of row height does not move them.
            QPainterPath st = ArtBrush::text_path(sub, sf, QPointF(r.center().x(), r.top() + 51));
            p.strokePath(st, QPen(QColor(0x10, 0x0a, 0x04), 3.0));
            p.fillPath(st, CREAM_DIM);
        } else {
            const bool quit = i == 10;
            plaque(p, r, quit ? ArtBrush::wine() : ArtBrush::navy(), 3.0, 60 + i, false);
            const QFont f = fitted_title(title, r.width() - 34, 18);
            ArtBrush::cream_text(p, title, f, centred_baseline(f, r), 2.5);
        }
    }
}

void paint_account_plaque(QPainter& p)
{
    const QRectF r = G::ACCOUNT_PLAQUE;
    wood_plaque(p, ArtBrush::pointed_plaque(r.adjusted(10, 8, -10, -8), 14), 71);
    // The round socket the avatar sits in.
    const QRectF socket = G::ACCOUNT_AVATAR.adjusted(-3, -3, 3, 3);
    // The circle is 3 px larger on each side than the avatar's box, so its rim remains visible
    // around an avatar of that size.
    QPainterPath ring;
    ring.addEllipse(socket);
    p.fillPath(ring, QColor(0x0b, 0x12, 0x20));
    ArtBrush::gold_band(p, ring, 4.0);
}

void paint_club_plaque(QPainter& p)
{
    const QRectF r = G::CLUB;
    wood_plaque(p, rounded(r, 12), 83);
    ArtBrush::gold_line(p, ArtBrush::inset(rounded(r, 12), 12), 1.0);
    // A crown seal on the left.
    const QPointF c(r.left() + 40, r.center().y());
    // The seal's centre is 40 px from the left with a radius of 24, which leaves 16 px of wood
    // beside it. The crown's farthest points are 17 px from the centre, inside the gold rim.
    QPainterPath seal;
    seal.addEllipse(c, 24, 24);
    p.fillPath(seal, QColor(0x14, 0x1e, 0x33));
    ArtBrush::gold_band(p, seal, 3.0);
    QPainterPath crown;
    crown.moveTo(c.x() - 14, c.y() + 8);
    crown.lineTo(c.x() - 15, c.y() - 8);
    crown.lineTo(c.x() - 7, c.y() - 1);
    crown.lineTo(c.x(), c.y() - 12);
    crown.lineTo(c.x() + 7, c.y() - 1);
    crown.lineTo(c.x() + 15, c.y() - 8);
    crown.lineTo(c.x() + 14, c.y() + 8);
    crown.closeSubpath();
    ArtBrush::gold_fill(p, crown, 1.4);
}

// Holds nothing but a shadow. The shape is pulled in 14 px on every side so the blur has room
// within the picture.
QImage paint_profile_under()
{
    const QSize s = G::PROFILE_UNDER.size().toSize();
    return ArtBrush::supersampled(s.width(), s.height(), 2, [&](QPainter& p) {
        const QRectF r(14, 14, s.width() - 28, s.height() - 28);
        ArtBrush::shadow(p, rounded(r, 24), QPointF(0, 4), 14, 0.75);
    });
}

QImage paint_profile_frame()
{
    const QSize s = G::PROFILE_FRAME.size().toSize();
    // Offsets of the plate body inside the frame picture.
    const QPointF o = -G::PROFILE_FRAME.topLeft();
    return ArtBrush::supersampled(s.width(), s.height(), 2, [&](QPainter& p) {
        const QRectF outer(4, 4, s.width() - 8, s.height() - 8);
        const QPainterPath frame = rounded(outer, 20);
        QPainterPath window = rounded(outer.adjusted(14, 14, -14, -14), 12);
        // The window is cut out of the wood, because the night plate on it is slightly translucent
        // and would let the grain show through.
        ArtBrush::wood(p, frame.subtracted(window), 97, false, 0, 0.3);
        ArtBrush::gold_band(p, ArtBrush::inset(frame, 4), 4);
        p.save();
        p.setOpacity(0.9);
        ArtBrush::plate(p, window, ArtBrush::night(), 0.5, 98);
        p.restore();
        ArtBrush::gold_band(p, window, 3);
        // The portrait socket, the bar trough, the badge niche and the phrase rule.
        const QRectF portrait = G::PROFILE_PORTRAIT.translated(o).adjusted(-5, -5, 5, 5);
        QPainterPath socket = rounded(portrait, 8);
        p.fillPath(socket, QColor(0x07, 0x0b, 0x14));
        ArtBrush::gold_band(p, socket, 3.5);
        const QRectF bar = G::PROFILE_BAR.translated(o).adjusted(-2, -2, 2, 2);
        // A radius of half the height makes the trough's ends fully round, whatever height the bar
        // has.
        QPainterPath trough = rounded(bar, bar.height() / 2);
        p.fillPath(trough, QColor(0x05, 0x08, 0x10));
        ArtBrush::gold_line(p, trough, 1.2);
        const QRectF badge = G::PROFILE_BADGE.translated(o).adjusted(-6, -4, 6, 4);
        QPainterPath niche = rounded(badge, 10);
        p.save();
        p.setOpacity(0.7);
        p.fillPath(niche, QColor(0x05, 0x08, 0x10));
        p.restore();
        ArtBrush::gold_line(p, niche, 1.2);
        const QRectF status = G::PROFILE_STATUS.translated(o);
        // The rule is stored as a bare height, so only the vertical part of the offset applies.
        const double rule_y = G::PROFILE_RULE_Y + o.y();
        QPainterPath rule;
        rule.moveTo(status.left() - 30, rule_y);
        rule.lineTo(status.right() + 30, rule_y);
        ArtBrush::gold_line(p, rule, 1.2);
        // Drawn after the rule so that the diamond covers the line's middle.
        ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(status.center().x(), rule_y), 6,
                                                 G::PROFILE_RULE_DIAMOND),
                            1.0);
    });
}

// The corner radius scales with the side, 15.36 for 96 px and 12.8 for 80, while the gold band
// stays 3.5 px wide in both.
QImage paint_top_frame(int side)
{
    return ArtBrush::supersampled(side, side, 2, [&](QPainter& p) {
        const QPainterPath shape = rounded(QRectF(2, 2, side - 4, side - 4), side * 0.16);
        ArtBrush::plate(p, shape, ArtBrush::navy(), 0.8, 13);
        ArtBrush::inner_shadow(p, shape, 5, 0.35);
        ArtBrush::gold_band(p, ArtBrush::inset(shape, 3.5), 3.5);
    });
}

QImage paint_menu_atlas()
{
    constexpr int W = 450;
    constexpr int H = 68;
    // The order is the atlas's row order: row i occupies y from 68 i to 68 i + 68. Reordering the
    // entries changes the look that each row number gives.
    const ArtBrush::Plate rows[7] = {ArtBrush::green(), ArtBrush::navy(), ArtBrush::navy(),
                                     ArtBrush::green(), ArtBrush::night(), ArtBrush::wine(),
                                     ArtBrush::night()};
    return ArtBrush::supersampled(W, H * 7, 2, [&](QPainter& p) {
        // Each plaque starts 4 px into its row and is 58 high, so 10 px lie between neighbours,
        // where the drop shadow falls.
        for (int i = 0; i < 7; ++i) plaque(p, QRectF(4, H * i + 4, W - 8, H - 10), rows[i], 3, 20 + i);
    });
}

// The shared page ground: dark lacquer under a gold-framed wooden border.
void page_ground(QPainter& p, QSizeF size, std::uint32_t seed)
{
    const QRectF outer(6, 6, size.width() - 12, size.height() - 12);
    const QPainterPath frame = rounded(outer, 34);
    // The second outline lies 26 px inside the first, and only the ring between them is filled
    // with wood.
    const QPainterPath inner = rounded(outer.adjusted(26, 26, -26, -26), 20);
    ArtBrush::wood(p, frame.subtracted(inner), seed, false, 0, 0.35);
    ArtBrush::gold_band(p, ArtBrush::inset(frame, 5), 5);
    // The plate uses the next seed, so a call takes up two consecutive numbers: 140 and 141 for
    // the first page.
    ArtBrush::plate(p, inner, ArtBrush::night(), 0.35, seed + 1);
    ArtBrush::inner_shadow(p, inner, 14, 0.5);
    ArtBrush::gold_band(p, inner, 4);
    // A few faint leaves of light in the corners, so the ground is not flat.
    ArtBrush::glow(p, QPointF(outer.left() + 120, outer.top() + 90), 260, QColor(0xf2, 0xc6, 0x6d, 26));
    ArtBrush::glow(p, QPointF(outer.right() - 120, outer.bottom() - 90), 300,
                   QColor(0x49, 0x8a, 0x6a, 30));
}

void page_title(QPainter& p, const QString& text, const QRectF& box)
{
    // The band is 60 px shorter than the box at each end and the text 100 px, so at least 40 px of
    // band stay free on both sides of a title that fits.
    const QPainterPath band = ArtBrush::pointed_plaque(box.adjusted(60, 8, -60, -8), 30);
    ArtBrush::shadow(p, band, QPointF(0, 4), 8, 0.5);
    ArtBrush::plate(p, band, ArtBrush::navy(), 1.0, 5);
    ArtBrush::gold_band(p, ArtBrush::inset(band, 3), 3);
    // The first size tried is half the box's height: 60 for a box 120 high.
    const QFont f = fitted_title(text, box.width() - 200, int(box.height() * 0.5));
    ArtBrush::gold_text(p, text, f, centred_baseline(f, box), 3.0);
}

void painted_button(QPainter& p, const QRectF& r, const QString& text,
                    const ArtBrush::Plate& colours, int px)
{
    plaque(p, r, colours, 3.5, 31);
    // Leaves 30 px at each end. A stud's inner tip reaches at most about 20 px in, so a caption
    // that fits stays roughly 10 px away from it.
    const QFont f = fitted_title(text, r.width() - 60, px);
    ArtBrush::cream_text(p, text, f, centred_baseline(f, r), 3.0);
}

QImage paint_bots_page()
{
    const QSizeF s = G::BOTS_REF;
    QImage img = ArtBrush::canvas(int(s.width()), int(s.height()));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The ground has to come first, as it fills the whole inner area and would cover whatever was
    // painted before it.
    page_ground(p, s, 140);
    page_title(p, QStringLiteral("DESAFIO DAS LIGAS"), G::BOTS_TITLE);
    // One plate for each of the cards 0 to 10, all with the same inner layout, so the offsets
    // below count from the card's own top left corner.
    for (int i = 0; i < 11; ++i) {
        const QRectF r = G::card(i);
        const QPainterPath shape = rounded(r, 14);
        ArtBrush::shadow(p, shape, QPointF(0, 4), 8, 0.5);
        ArtBrush::plate(p, shape, ArtBrush::Plate{QColor(0x1c, 0x2b, 0x48), QColor(0x0e, 0x16, 0x2a)},
                        0.6, 150 + i);
        ArtBrush::gold_line(p, ArtBrush::inset(shape, 6), 1.2);
        // The name band.
        QPainterPath band;
        // The band covers 12 to 58 px below the card's top and stays 10 px off its sides.
        band.addRect(QRectF(r.left() + 10, r.top() + 12, r.width() - 20, 46));
        p.save();
        // The translucency ends with the restore; the rule below is drawn at full strength.
        p.setOpacity(0.55);
        p.fillPath(band, QColor(0x05, 0x08, 0x10));
        p.restore();
        QPainterPath rule;
        rule.moveTo(r.left() + 24, r.top() + 150);
        rule.lineTo(r.right() - 24, r.top() + 150);
        ArtBrush::gold_line(p, rule, 1.0);
    }
    painted_button(p, G::BOTS_BACK, QStringLiteral("VOLTAR À HOME"), ArtBrush::wine(), 28);
    painted_button(p, G::BOTS_LOCAL, QStringLiteral("PARTIDA LOCAL"), ArtBrush::green(), 28);
    const QPainterPath note = rounded(G::BOTS_NOTE, 12);
    p.save();
    p.setOpacity(0.6);
    p.fillPath(note, QColor(0x05, 0x08, 0x10));
    p.restore();
    ArtBrush::gold_line(p, note, 1.2);
    return img;
}

QImage paint_side_page()
{
    const QSizeF s = G::SIDE_REF;
    QImage img = ArtBrush::canvas(int(s.width()), int(s.height()));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    page_ground(p, s, 170);
    // This title box is written out here, while the other two pages take theirs from DeskGeometry.
    // It has to be changed by hand if the page's size changes.
    page_title(p, QStringLiteral("ESCOLHA SEU LADO"), QRectF(120, 110, 882, 120));
    const struct {
        QRectF rect;
        const char* title;
        const char* sub;
        ArtBrush::Plate colours;
        int tone;  // 0 white, 1 black, 2 half
    } rows[] = {
        {G::SIDE_WHITE, "BRANCAS", "Você faz a primeira jogada", ArtBrush::navy(), 0},
        {G::SIDE_BLACK, "PRETAS", "O bot começa a partida", ArtBrush::navy(), 1},
        {G::SIDE_RANDOM, "ALEATÓRIO", "Deixe a escolha para o sorteio", ArtBrush::green(), 2},
    };
    for (const auto& row : rows) {
        // The tone also tells the three plaques' seeds apart, 180 to 182.
        plaque(p, row.rect, row.colours, 5, 180 + row.tone);
        // A round piece token on the left.
        const QPointF c(row.rect.left() + 110, row.rect.center().y());
        QPainterPath token;
        token.addEllipse(c, 52, 52);
        if (row.tone == 2) {
            p.fillPath(token, QColor(0xf1, 0xe6, 0xc8));
            QPainterPath half;
            half.moveTo(c.x(), c.y() - 52);
            // The arc starts at the top and sweeps 180 degrees clockwise, through the right side
            // to the bottom. Closing it draws the diameter, so the right half turns dark over the
            // cream disc.
            half.arcTo(QRectF(c.x() - 52, c.y() - 52, 104, 104), 90, -180);
            half.closeSubpath();
            p.fillPath(half, QColor(0x16, 0x14, 0x12));
        } else {
            p.fillPath(token, row.tone == 0 ? QColor(0xf1, 0xe6, 0xc8) : QColor(0x16, 0x14, 0x12));
        }
        ArtBrush::gold_band(p, token, 5);
        // The token ends 162 px from the plaque's left edge and the text area starts at 190, so 28
        // px separate them; on the right 40 px stay free.
        const QRectF text(row.rect.left() + 190, row.rect.top(), row.rect.width() - 230,
                          row.rect.height());
        const QFont f = fitted_title(QString::fromUtf8(row.title), text.width(), 58);
        ArtBrush::gold_text(p, QString::fromUtf8(row.title), f,
                            QPointF(text.center().x(), text.top() + 84), 3.5);
        // Only the title is fitted to the area. This line is drawn at 30 px whatever its length,
        // so a longer translation needs checking.
        const QFont sf = platform::Fonts::body_font(30);
        ArtBrush::cream_text(p, QString::fromUtf8(row.sub), sf,
                             QPointF(text.center().x(), text.top() + 130), 2.5);
    }
    painted_button(p, G::SIDE_BACK, QStringLiteral("VOLTAR AOS NÍVEIS"), ArtBrush::wine(), 34);
    return img;
}

QImage paint_config_page()
{
    const QSizeF s = G::CONFIG_REF;
    QImage img = ArtBrush::canvas(int(s.width()), int(s.height()));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    page_ground(p, s, 190);
    page_title(p, QStringLiteral("CONFIGURAÇÕES"), G::CONFIG_TITLE);
    // The premium banner.
    const QRectF banner = G::CONFIG_BANNER;
    plaque(p, banner, ArtBrush::Plate{QColor(0x4a, 0x2c, 0x62), QColor(0x22, 0x12, 0x34)}, 4, 191);
    ArtBrush::gold_text(p, QStringLiteral("VELDOR PREMIUM"), platform::Fonts::title_font(44),
                        QPointF(banner.center().x(), banner.top() + 64), 3.0);
    ArtBrush::cream_text(p, QStringLiteral("Pacote Fundador  ·  Club VELDOR"),
                         platform::Fonts::body_font(26), QPointF(banner.center().x(), banner.top() + 102),
                         2.0);
    // The two slider troughs.
    for (const QRectF& track : {G::CONFIG_MUSIC_TRACK, G::CONFIG_FX_TRACK}) {
        // The trough is 10 px slimmer than its track at the top and bottom: a 40 px track gives a
        // 20 px trough.
        const QRectF r = track.adjusted(0, 10, 0, -10);
        QPainterPath trough = rounded(r, r.height() / 2);
        p.fillPath(trough, QColor(0x05, 0x08, 0x10));
        ArtBrush::inner_shadow(p, trough, 6, 0.6);
        ArtBrush::gold_band(p, trough, 2.5);
    }
    // The four option plates differ only in position and seed. Their icon sockets are left empty
    // and dark.
    for (int i = 0; i < 4; ++i) {
        const QRectF r = G::plate(i);
        const QPainterPath shape = rounded(r, 16);
        ArtBrush::shadow(p, shape, QPointF(0, 4), 8, 0.5);
        ArtBrush::plate(p, shape, ArtBrush::navy(), 0.8, 200 + i);
        ArtBrush::gold_band(p, ArtBrush::inset(shape, 3), 3);
        // The icon socket.
        QPainterPath socket = rounded(QRectF(r.left() + 22, r.center().y() - 58, 116, 116), 14);
        p.fillPath(socket, QColor(0x07, 0x0b, 0x14));
        ArtBrush::gold_line(p, socket, 1.4);
    }
    painted_button(p, G::CONFIG_BACK, QStringLiteral("VOLTAR À HOME"), ArtBrush::wine(), 34);
    return img;
}

QImage paint_swords()
{
    return ArtBrush::supersampled(48, 48, 4, [](QPainter& p) {
        for (int side : {-1, 1}) {
            // Each sword needs the untouched transform; without save and restore the second would
            // be moved and turned on top of the first.
            p.save();
            p.translate(24, 24);
            // Turning after the move to (24, 24) makes the picture's centre the pivot. The tip is
            // 21 px from it, so it stays within the 48 px picture at either angle.
            p.rotate(side * 45);
            QPainterPath blade;
            blade.moveTo(0, -21);
            blade.lineTo(3, -16);
            blade.lineTo(3, 9);
            blade.lineTo(-3, 9);
            blade.lineTo(-3, -16);
            blade.closeSubpath();
            // Guard and grip only touch the part above them, at y 9 and 13. With no overlap the
            // path's odd-even fill leaves no holes.
            blade.addRect(QRectF(-9, 9, 18, 4));
            blade.addRect(QRectF(-2, 13, 4, 7));
            ArtBrush::gold_fill(p, blade, 1.5);
            p.restore();
        }
    });
}

// Pixel-art icons, 98 x 94, drawn on a grid of 7 px cells and kept crisp.
QImage pixel_icon(const char* const rows[], int count, const QColor palette[])
{
    // Fourteen columns of 7 px make the width of 98. Rows start 1 px down, so row 13 begins at y
    // 92 and its first 2 px fall inside the picture.
    QImage img(98, 94, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    for (int y = 0; y < count; ++y) {
        // Each row ends at its string's terminator, but the number of rows is taken on trust from
        // count, which must not exceed the array.
        for (int x = 0; rows[y][x]; ++x) {
            const char c = rows[y][x];
            if (c < '1' || c > '4') continue;
            // Digits 1 to 4 pick palette entries 0 to 3, and other characters leave the cell
            // transparent. A '2' in column 5 of row 2 fills the 7 px square at (35, 15) with the
            // second colour.
            p.fillRect(QRect(7 * x, 7 * y + 1, 7, 7), palette[c - '1']);
        }
    }
    return img;
}

// The order matters, since the drawings below refer to these by digit: 1 is the dark outline, 2
// gold, 3 light gold and 4 cream.
const QColor ICON_PALETTE[4] = {QColor(0x1a, 0x0e, 0x05), QColor(0xf2, 0xc6, 0x6d),
                                QColor(0xff, 0xe6, 0x94), QColor(0xf1, 0xe6, 0xc8)};

QImage icon_premove()
{
    // A pawn with an arrow ahead of it: a move made in advance.
    static const char* const rows[] = {
        "..............", ".........1....", "....111..11...", "...12221.121..",
        "...12321.1221.", "...12221.12221", "....1221.1221.", "....1221.121..",
        "...122221.11..", "..12222221.1..", "..11111111....", ".1222222221...",
        ".1111111111...", "..............",
    };
    // The 14 has to match the number of strings above, in this icon and the two that follow.
    return pixel_icon(rows, 14, ICON_PALETTE);
}

QImage icon_board()
{
    // A small chess board in gold and cream.
    static const char* const rows[] = {
        "..............", ".111111111111.", ".142424242421.", ".124242424241.",
        ".142424242421.", ".124242424241.", ".142424242421.", ".124242424241.",
        ".142424242421.", ".124242424241.", ".142424242421.", ".124242424241.",
        ".111111111111.", "..............",
    };
    // Neighbouring rows start with 4 and 2 in turn, which gives the chequered pattern.
    return pixel_icon(rows, 14, ICON_PALETTE);
}

QImage icon_scroll()
{
    // A rolled scroll of terms.
    static const char* const rows[] = {
        "..............", "..1111111111..", ".122222222221.", ".1211111111211",
        "..14444444441.", "..14111111441.", "..14444444441.", "..14111114441.",
        "..14444444441.", "..14111111441.", "..14444444441.", ".1211111111211",
        ".122222222221.", "..1111111111..",
    };
    return pixel_icon(rows, 14, ICON_PALETTE);
}

// Paints the plate alone, without caption or studs. It ends at y 51 of 56, leaving more room below
// than at the sides for the shadow that falls downwards.
QImage art_button_picture(const ArtBrush::Plate& colours)
{
    return ArtBrush::supersampled(180, 56, 2, [&](QPainter& p) {
        plaque(p, QRectF(3, 3, 174, 48), colours, 2.5, 44, false);
    });
}

QImage slider_fill()
{
    return ArtBrush::supersampled(64, 24, 2, [](QPainter& p) {
        QPainterPath bar = rounded(QRectF(1, 2, 62, 20), 10);
        // The gradient runs over exactly the bar's height, 2 to 22, so the light and dark ends
        // meet its edges.
        QLinearGradient g(0, 2, 0, 22);
        g.setColorAt(0.0, QColor(0xff, 0xe6, 0x94));
        g.setColorAt(0.5, QColor(0xf2, 0xc6, 0x6d));
        g.setColorAt(1.0, QColor(0x8f, 0x5e, 0x18));
        p.fillPath(bar, g);
    });
}

QImage slider_knob()
{
    return ArtBrush::supersampled(48, 48, 3, [](QPainter& p) {
        QPainterPath knob;
        // A radius of 19 in a 48 px picture leaves 5 px all round for the rim and the shadow.
        knob.addEllipse(QPointF(24, 24), 19, 19);
        ArtBrush::shadow(p, knob, QPointF(0, 2), 3, 0.6);
        ArtBrush::plate(p, knob, ArtBrush::navy(), 1.0, 3);
        ArtBrush::gold_band(p, knob, 5);
        QPainterPath dot;
        dot.addEllipse(QPointF(24, 24), 5, 5);
        ArtBrush::gold_fill(p, dot, 1.0);
    });
}

}  // namespace

// Paints over the given image in place, at page coordinates and without scaling. The image must be
// a valid one of the home page's size; painting twice would lay the shadows and translucent board
// down again.
void DeskChromeArt::paint_into_forest(QImage& forest)
{
    QPainter p(&forest);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paint_logo(p);
    paint_menu(p);
    paint_account_plaque(p);
    paint_club_plaque(p);
}

// Gives the logo, account and Club plates on a transparent layer at the same positions as in
// paint_into_forest, but without the menu. The size has to be large enough for those page
// coordinates, since parts outside it are cut off.
QImage DeskChromeArt::paint_plates_alone(QSize size)
{
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paint_logo(p);
    paint_account_plaque(p);
    paint_club_plaque(p);
    return layer;
}

// Every call paints all the pictures again before returning. The plates made for the home page's
// forest are not among them and come only from the two methods above.
QList<DeskPicture> DeskChromeArt::pictures()
{
    return {
        {QStringLiteral("ui_v022/art/home_profile_under.png"), paint_profile_under()},
        {QStringLiteral("ui_v022/art/home_profile_frame.png"), paint_profile_frame()},
        {QStringLiteral("ui_v022/assets/r113/moldura_botao_topo_pc_azul.png"), paint_top_frame(96)},
        {QStringLiteral("ui_v022/assets/r113/moldura_botao_topo_cel_azul.png"), paint_top_frame(80)},
        {QStringLiteral("ui_v022/assets/menu_atlas.png"), paint_menu_atlas()},
        {QStringLiteral("ui_kit/pages/bots_bg.png"), paint_bots_page()},
        {QStringLiteral("ui_kit/pages/lado_bg.png"), paint_side_page()},
        {QStringLiteral("ui_kit/pages/config_bg_r176.png"), paint_config_page()},
        {QStringLiteral("ui_kit/pages/ico_espadas_ouro.png"), paint_swords()},
        {QStringLiteral("ui_kit/pages/config_ico_premove.png"), icon_premove()},
        {QStringLiteral("ui_kit/pages/about_ico_perso.png"), icon_board()},
        {QStringLiteral("ui_kit/pages/about_ico_projeto.png"), icon_scroll()},
        {QStringLiteral("ui_kit/pages/btn_desafiar.png"),
         art_button_picture(ArtBrush::Plate{QColor(0xb0, 0x80, 0x2a), QColor(0x6e, 0x46, 0x10)})},
        {QStringLiteral("ui_kit/pages/btn_jogar_de_novo.png"), art_button_picture(ArtBrush::green())},
        {QStringLiteral("ui_kit/pages/btn_bloqueado.png"),
         art_button_picture(ArtBrush::Plate{QColor(0x4a, 0x4e, 0x52), QColor(0x2a, 0x2c, 0x30)})},
        {QStringLiteral("ui_kit/pages/slider_fill.png"), slider_fill()},
        {QStringLiteral("ui_kit/pages/slider_knob.png"), slider_knob()},
    };
}

}  // namespace hub_art
