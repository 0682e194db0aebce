/*
 * Paints the history, about and leagues page grounds, the plates that go on them and the pixel
 * icons, and returns them in memory, paired with the asset paths they are to be saved under.
 * PagesArt::pictures calls one painting function per picture, and each starts from its own image,
 * so they share no state beyond constant colour and icon tables. A page lays its framed ground
 * first and its title, wells and buttons on top, so the order of calls is the stacking order. The
 * captions need a live QGuiApplication, as Qt fonts do.
 */
#include "pages_art.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "hub/pages_geometry.h"
#include "platform/fonts.h"
#include "uikit_art/art_brush.h"
#include "uikit_art/art_text.h"

namespace hub_art {

namespace {

using uikit_art::ArtBrush;

using uikit_art::baseline;
using uikit_art::fitted;
using uikit_art::rounded;

// The framed wooden ground every desk page stands on, with the night plate inside.
void ground(QPainter& p, QSizeF size, std::uint32_t seed)
{
    // The frame keeps 6 clear of the picture's edge: a width of 1000 gives an outer rectangle from
    // 6 to 994, and the inner plate, 26 further in, runs from 32 to 968.
    const QRectF outer(6, 6, size.width() - 12, size.height() - 12);
    const QPainterPath frame = rounded(outer, 34);
    const QPainterPath inner = rounded(outer.adjusted(26, 26, -26, -26), 20);
    // Subtracting the inner outline leaves a ring, so the wood is laid on the border and not under
    // the plate. The plate takes the next seed, so a page seed of 230 uses up 230 and 231.
    ArtBrush::wood(p, frame.subtracted(inner), seed, false, 0, 0.35);
    ArtBrush::gold_band(p, ArtBrush::inset(frame, 5), 5);
    ArtBrush::plate(p, inner, ArtBrush::night(), 0.35, seed + 1);
    ArtBrush::inner_shadow(p, inner, 14, 0.5);
    ArtBrush::gold_band(p, inner, 4);
    // Two faint lights, at alpha 24 and 28 of 255, tint the plate warm at the top left and green
    // at the bottom right without hiding it.
    ArtBrush::glow(p, QPointF(outer.left() + 140, outer.top() + 100), 280, QColor(0xf2, 0xc6, 0x6d, 24));
    ArtBrush::glow(p, QPointF(outer.right() - 140, outer.bottom() - 100), 320, QColor(0x49, 0x8a, 0x6a, 28));
}

// The plaque is 80 narrower than the box and the text is fitted to 160 less than the box, so a
// centred title keeps 40 clear of either end of the plaque. For a box 800 wide and 100 high the
// plaque is 720 wide, and fitted is given 640 and a size of 46.
void title_band(QPainter& p, const QString& text, const QRectF& box)
{
    const QPainterPath band = ArtBrush::pointed_plaque(box.adjusted(40, 8, -40, -8), 30);
    ArtBrush::shadow(p, band, QPointF(0, 4), 8, 0.5);
    ArtBrush::plate(p, band, ArtBrush::navy(), 1.0, 5);
    ArtBrush::gold_band(p, ArtBrush::inset(band, 3), 3);
    const QFont f = fitted(text, box.width() - 160, int(box.height() * 0.46));
    ArtBrush::gold_text(p, text, f, baseline(f, box), 3.0);
}

// The corner radius follows the height until it reaches 14: a plate 40 high gets 9.6, one 100 high
// gets 14 rather than 24. The shadow has to come first, since the plate covers the part of it that
// lies underneath.
void plaque(QPainter& p, const QRectF& r, const ArtBrush::Plate& colours, double band, std::uint32_t seed)
{
    const QPainterPath shape = rounded(r, std::min(14.0, r.height() * 0.24));
    ArtBrush::shadow(p, shape, QPointF(0, 4), 7, 0.5);
    ArtBrush::plate(p, shape, colours, 1.0, seed);
    ArtBrush::inner_shadow(p, shape, 5, 0.3);
    ArtBrush::gold_band(p, ArtBrush::inset(shape, band), band);
}

// The caption is fitted to 60 less than the plate's width, 30 a side when centred, and is drawn
// after the plate so that it stays on top.
void button(QPainter& p, const QRectF& r, const QString& text, const ArtBrush::Plate& colours, int px)
{
    plaque(p, r, colours, 3.5, 31);
    const QFont f = fitted(text, r.width() - 60, px);
    ArtBrush::cream_text(p, text, f, baseline(f, r), 3.0);
}

// A recessed dark well (lists, text panes, troughs).
void well(QPainter& p, const QRectF& r, double radius, double alpha = 0.7)
{
    const QPainterPath shape = rounded(r, radius);
    // The opacity is meant for the dark fill alone. Without the save and restore it would stay set
    // on the painter and fade the shadow, the gold edge and whatever is drawn after the well.
    p.save();
    p.setOpacity(alpha);
    p.fillPath(shape, QColor(0x04, 0x07, 0x0e));
    p.restore();
    ArtBrush::inner_shadow(p, shape, 8, 0.6);
    ArtBrush::gold_line(p, shape, 1.2);
}

void arrow(QPainter& p, const QRectF& r, bool up)
{
    const QPointF c = r.center();
    // The triangle scales with the plate's width: 50 wide gives an a of 11, so it is 22 across and
    // 14.3 high. The tip lies 0.7 a from the centre and the base 0.6 a on the other side. As y
    // grows downward, the upward tip is the one that subtracts.
    const double a = r.width() * 0.22;
    QPainterPath tri;
    if (up) {
        tri.moveTo(c.x() - a, c.y() + a * 0.6);
        tri.lineTo(c.x(), c.y() - a * 0.7);
        tri.lineTo(c.x() + a, c.y() + a * 0.6);
    } else {
        tri.moveTo(c.x() - a, c.y() - a * 0.6);
        tri.lineTo(c.x(), c.y() + a * 0.7);
        tri.lineTo(c.x() + a, c.y() - a * 0.6);
    }
    tri.closeSubpath();
    ArtBrush::gold_fill(p, tri, 1.2);
}

QImage history_page()
{
    using G = hub::HistoryGeometry;
    QImage img = ArtBrush::canvas(int(G::REF.width()), int(G::REF.height()));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    ground(p, G::REF, 230);
    title_band(p, QStringLiteral("HISTÓRICO DE PARTIDAS"), G::TITLE);
    // The trough behind the tabs starts 8 left of TAB_LEFT and ends 8 right of tab(6), with 6 to
    // spare above and below. The 16 in the width covers both sides, because the left edge has
    // already moved by 8. If the last tab changes, the index 6 has to change with it.
    well(p, QRectF(G::TAB_LEFT - 8, G::TAB_TOP - 6, G::tab(6).right() - G::TAB_LEFT + 16, G::TAB_H + 12), 12, 0.5);
    well(p, G::SCROLL.adjusted(-8, -8, 8, 8), 14, 0.55);
    // The scrollbar: arrows, the plain trough, and the grabber resting at the top.
    for (const QRectF& r : {G::UP, G::DOWN}) {
        plaque(p, r, ArtBrush::navy(), 2.0, 233);
        // The loop carries just the rectangle, so the direction comes from comparing it with
        // G::UP. The two rectangles must differ, or both arrows would point up.
        arrow(p, r, r == G::UP);
    }
    // The trough fills the gap between the arrow plates: with UP ending at 300 and DOWN starting
    // at 900 it is 600 high. The path then gives up 2 at either end and 8 at either side.
    const QRectF trough(G::BAR.left(), G::UP.bottom(), G::BAR.width(), G::DOWN.top() - G::UP.bottom());
    QPainterPath t = rounded(trough.adjusted(8, 2, -8, -2), 10);
    p.fillPath(t, QColor(0x06, 0x0a, 0x14));
    ArtBrush::inner_shadow(p, t, 6, 0.6);
    ArtBrush::gold_line(p, t, 1.0);
    // The grabber is drawn after the trough so that it lies over it.
    const QPainterPath grab = rounded(G::GRAB.adjusted(9, 4, -9, -4), 10);
    ArtBrush::plate(p, grab, ArtBrush::Plate{QColor(0xd9, 0xae, 0x55), QColor(0x8f, 0x5e, 0x18)}, 1.0, 234);
    ArtBrush::gold_band(p, grab, 2.0);
    button(p, G::BACK, QStringLiteral("VOLTAR À HOME"), ArtBrush::wine(), 32);
    return img;
}

QImage tab_picture(bool selected)
{
    // The shape runs from 3 to 117 across and from 3 to 61 down, so 3 stays clear on all four
    // sides of the 120 by 64 picture. Both states keep this outline and differ in colours,
    // strength, seed and band, so one can replace the other without a jump.
    return ArtBrush::supersampled(120, 64, 2, [selected](QPainter& p) {
        const ArtBrush::Plate c = selected ? ArtBrush::Plate{QColor(0x8a, 0x62, 0x1e), QColor(0x4e, 0x32, 0x0a)}
                                           : ArtBrush::navy();
        const QPainterPath shape = rounded(QRectF(3, 3, 114, 58), 14);
        ArtBrush::plate(p, shape, c, selected ? 1.2 : 0.8, selected ? 241 : 242);
        ArtBrush::gold_band(p, ArtBrush::inset(shape, selected ? 3 : 2), selected ? 3 : 2);
    });
}

// There are two grounds: the dark red one for a lost game and the green one for anything else,
// which pictures() files as the win row.
QImage row_picture(bool lost)
{
    using G = hub::HistoryGeometry;
    QImage img = ArtBrush::canvas(int(G::ROW_W), int(G::ROW_H));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const ArtBrush::Plate c = lost ? ArtBrush::Plate{QColor(0x4a, 0x16, 0x1c), QColor(0x22, 0x08, 0x0c)}
                                   : ArtBrush::Plate{QColor(0x1c, 0x3a, 0x34), QColor(0x0c, 0x1a, 0x1c)};
    const QPainterPath shape = rounded(QRectF(2, 2, G::ROW_W - 4, G::ROW_H - 4), 14);
    ArtBrush::plate(p, shape, c, 0.6, lost ? 251 : 252);
    ArtBrush::gold_band(p, ArtBrush::inset(shape, 2.5), 2.5);
    // Dividers between the result, the names and the info.
    for (double x : {380.0, 778.0}) {
        QPainterPath rule;
        rule.moveTo(x, 16);
        rule.lineTo(x, G::ROW_H - 16);
        ArtBrush::gold_line(p, rule, 1.0);
    }
    // The painted action plate at the right end.
    plaque(p, G::ROW_ACTION.adjusted(4, 4, -4, -4), ArtBrush::navy(), 2.5, 253);
    return img;
}

QImage about_page()
{
    using G = hub::AboutGeometry;
    QImage img = ArtBrush::canvas(int(G::REF.width()), int(G::REF.height()));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    ground(p, G::REF, 260);
    title_band(p, QStringLiteral("CONHEÇA O VELDOR"), G::TITLE);
    well(p, G::PANE, 18, 0.55);
    QPainterPath rule;
    // Taking the height from LEAD_TOP keeps the rule 14 above whatever starts there, even when the
    // geometry moves. It stops 40 short of the pane's sides.
    rule.moveTo(G::PANE.left() + 40, G::LEAD_TOP - 14);
    rule.lineTo(G::PANE.right() - 40, G::LEAD_TOP - 14);
    ArtBrush::gold_line(p, rule, 1.0);
    button(p, G::BACK, QStringLiteral("VOLTAR À HOME"), ArtBrush::wine(), 32);
    return img;
}

QImage about_row(bool selected)
{
    return ArtBrush::supersampled(220, 92, 2, [selected](QPainter& p) {
        const ArtBrush::Plate c = selected ? ArtBrush::Plate{QColor(0x3a, 0x4c, 0x2a), QColor(0x1e, 0x2a, 0x12)}
                                           : ArtBrush::navy();
        const QPainterPath shape = rounded(QRectF(3, 3, 214, 86), 16);
        ArtBrush::shadow(p, shape, QPointF(0, 3), 5, 0.4);
        ArtBrush::plate(p, shape, c, 0.9, selected ? 261 : 262);
        ArtBrush::gold_band(p, ArtBrush::inset(shape, selected ? 3.5 : 2.5), selected ? 3.5 : 2.5);
        // A chevron in the right margin.
        QPainterPath chev;
        // The tip lies at y 46, half of the picture's height of 92, with the arms ending 14 above
        // and below it. The round join adds half the pen's width, so the mark reaches x 198.5,
        // inside the plate's right edge at 217.
        chev.moveTo(180, 32);
        chev.lineTo(196, 46);
        chev.lineTo(180, 60);
        p.setPen(QPen(QColor(0xf2, 0xc6, 0x6d), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(chev);
    });
}

// Entry i colours the shield on G::tile(i), so the order here must follow the order of the tiles,
// and there must be an entry for each of the eleven the loop draws.
const QColor LEAGUE_COLOURS[11] = {
    QColor(0x8a, 0x5a, 0x2e), QColor(0x6e, 0x74, 0x7a), QColor(0xb0, 0x6a, 0x32),
    QColor(0xc4, 0xcc, 0xd4), QColor(0xf2, 0xc6, 0x4d), QColor(0x7e, 0xc8, 0xc4),
    QColor(0x3e, 0xb4, 0x6a), QColor(0x8c, 0xd4, 0xff), QColor(0x9a, 0x5c, 0xd8),
    QColor(0xd8, 0x44, 0x44), QColor(0xff, 0xe0, 0x7a),
};

QImage leagues_page()
{
    using G = hub::LeaguesGeometry;
    QImage img = ArtBrush::canvas(int(G::REF.width()), int(G::REF.height()));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    ground(p, G::REF, 280);
    // The header plaque and the trough of the league-points bar.
    const QPainterPath head = ArtBrush::pointed_plaque(G::HEADER.adjusted(40, 0, -40, 0), 28);
    ArtBrush::plate(p, head, ArtBrush::navy(), 1.0, 281);
    ArtBrush::gold_band(p, ArtBrush::inset(head, 3), 3);
    // A radius of half the height gives round ends. The trough is painted empty, so how far the
    // bar is filled is no part of this picture.
    QPainterPath trough = rounded(G::TROUGH, G::TROUGH.height() / 2);
    p.fillPath(trough, QColor(0x04, 0x07, 0x0e));
    ArtBrush::gold_line(p, trough, 1.2);
    // Eleven tiles, each a shield in its league's colour.
    for (int i = 0; i < 11; ++i) {
        const QRectF r = G::tile(i);
        plaque(p, r, ArtBrush::Plate{QColor(0x1c, 0x2b, 0x48), QColor(0x0e, 0x16, 0x2a)}, 2.5, 290 + i);
        // The shield is built around a point 72 below the tile's top: its flat top is at 32 and
        // its tip at 120, and it is 68 wide. A tile has to be more than 120 high to hold it.
        const QPointF c(r.center().x(), r.top() + 72);
        QPainterPath shield;
        shield.moveTo(c.x() - 34, c.y() - 40);
        shield.lineTo(c.x() + 34, c.y() - 40);
        shield.lineTo(c.x() + 34, c.y() + 2);
        shield.quadTo(c.x() + 30, c.y() + 34, c.x(), c.y() + 48);
        shield.quadTo(c.x() - 30, c.y() + 34, c.x() - 34, c.y() + 2);
        shield.closeSubpath();
        const QColor col = LEAGUE_COLOURS[i];
        // Both plate colours come from the league's own. Entry 2 has an HSV value of 176, which
        // becomes 220 with lighter(125) and about 103 with darker(170). Where the lighter value
        // would pass 255, as for entry 10, Qt caps it and lowers the saturation instead.
        ArtBrush::plate(p, shield, ArtBrush::Plate{col.lighter(125), col.darker(170)}, 1.2, 300 + i);
        ArtBrush::gold_band(p, shield, 2.5);
        // Stars for the rank within the ladder.
        const int stars = 1 + i / 3;
        // Tiles 0 to 2 get one star, 3 to 5 two, 6 to 8 three, and 9 and 10 four. They stand 15
        // apart around the centre: two at -7.5 and 7.5, four from -22.5 to 22.5. Dividing by 2.0
        // keeps the half step that integer division would drop for even counts.
        for (int s = 0; s < stars; ++s)
            ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(c.x() + (s - (stars - 1) / 2.0) * 15, c.y() - 6), 5, 8), 1.0);
    }
    well(p, G::DETAIL, 16, 0.55);
    well(p, G::REWARDS_WELL, 16, 0.55);
    button(p, G::BACK, QStringLiteral("VOLTAR À HOME"), ArtBrush::wine(), 32);
    // The board-and-pieces button, with its icon socket; the page prints its own caption.
    plaque(p, G::PIECES, ArtBrush::green(), 3.5, 310);
    // The socket is 88 square and centred on the button's height. The small board in it is four
    // cells of 18, so 72 across, and a margin of 8 on each side makes up the 88.
    const QRectF socket(G::PIECES.left() + 22, G::PIECES.center().y() - 44, 88, 88);
    QPainterPath sq = rounded(socket, 10);
    p.fillPath(sq, QColor(0x07, 0x0b, 0x14));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            p.fillRect(QRectF(socket.left() + 8 + 18 * x, socket.top() + 8 + 18 * y, 18, 18),
                       (x + y) % 2 ? QColor(0x6b, 0x43, 0x22) : QColor(0xe6, 0xcf, 0xa0));
    ArtBrush::gold_line(p, sq, 1.4);
    // The point given is the text's baseline, so it lies 9 below the middle of the box to bring
    // the 26 px letters roughly to the centre.
    ArtBrush::cream_text(p, QStringLiteral("Cores e peças"), platform::Fonts::body_font(26),
                         QPointF(G::PIECES_SUB.center().x(), G::PIECES_SUB.center().y() + 9), 2.0);
    return img;
}

// Icons on the 14 x 14 pixel grid of the desk's small pictures.
QImage pixel_icon(const char* const rows[], const QColor palette[4])
{
    // Fourteen columns of 7 make the width of 98, but the height is 94 and rows start at 7 * y +
    // 1. Row 12 covers 85 to 91 and still fits, while row 13 would run from 92 to 98, past the
    // bottom. The icons below leave that last row blank, and a new one should too.
    QImage img(98, 94, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before cells are skipped.
    img.fill(Qt::transparent);
    QPainter p(&img);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; rows[y][x]; ++x) {
            const char c = rows[y][x];
            // Digits 1 to 4 pick palette entries 0 to 3, while a dot or any other character leaves
            // the cell clear. The test also keeps the index inside the four colours.
            if (c < '1' || c > '4') continue;
            p.fillRect(QRect(7 * x, 7 * y + 1, 7, 7), palette[c - '1']);
        }
    return img;
}

// Indexed by the icon digit less one: 1 is near black, 2 gold, 3 light gold and 4 cream.
const QColor GOLD_PALETTE[4] = {QColor(0x1a, 0x0e, 0x05), QColor(0xf2, 0xc6, 0x6d),
                                QColor(0xff, 0xe6, 0x94), QColor(0xf1, 0xe6, 0xc8)};
const QColor DARK_PALETTE[4] = {QColor(0xf1, 0xe6, 0xc8), QColor(0x2a, 0x24, 0x20),
                                QColor(0x4a, 0x40, 0x38), QColor(0x16, 0x12, 0x10)};

// The name doubles as the file name, so ico_todas is filed as ui_kit/pages/ico_todas.png. All
// fourteen rows must be given: pixel_icon reads every one, and a row left out would be a null
// pointer.
struct Icon {
    const char* name;
    const char* rows[14];
    bool dark;
};

const Icon ICONS[] = {
    {"ico_todas",
     {"..............", ".11111..11111.", ".12221..12221.", ".12321..12321.", ".12221..12221.",
      ".11111..11111.", "..............", "..............", ".11111..11111.", ".12221..12221.",
      ".12321..12321.", ".12221..12221.", ".11111..11111.", ".............."},
     false},
    {"ico_computador",
     {"..............", ".111111111111.", ".122222222221.", ".124444444421.", ".124111111421.",
      ".124144441421.", ".124111111421.", ".124444444421.", ".122222222221.", ".111111111111.",
      ".....1221.....", "....122221....", "...11111111...", ".............."},
     false},
    {"ico_online",
     {"..............", ".....1111.....", "...11232211...", "..1232232321..", "..1222332221..",
      ".122223322221.", ".111111111111.", ".122223322221.", "..1222332221..", "..1232232321..",
      "...11232211...", ".....1111.....", "..............", ".............."},
     false},
    {"ico_ranqueada",
     {"..............", "..1111111111..", ".112222222211.", "1.1223332221.1", "1.1222332221.1",
      ".11222222221..", "..1122222211..", "....112211....", ".....1221.....", ".....1221.....",
      "....122221....", "...12222221...", "...11111111...", ".............."},
     false},
    {"ico_local",
     {"..............", "...111...111..", "..12221.14441.", "..12221.14441.", "...121...141..",
      "..12221.14441.", "..12221.14441.", ".1222221444441", ".1111111111111", "..............",
      "..............", "..............", "..............", ".............."},
     false},
    {"ico_marcha",
     {"..............", ".....1.1.1....", ".....1212121..", ".....1222221..", "......11111...",
      "......1221....", ".....122221...", "......1221....", ".....122221...", "....12222221..",
      "...1222222221.", "...1111111111.", "..............", ".............."},
     false},
    {"ico_xeque",
     {"..............", "...11111......", "..1444441.....", "..14111411111.", "..141.1414441.",
      "..1411141.1441", "..14444411.141", "..14111411441.", "..1444441.141.", "...11111.1441.",
      ".......14444..", "........1111..", "..............", ".............."},
     false},
    {"about_ico_como",
     {"..............", "....11........", "....121.......", "....1221......", "....12221.....",
      "....122221....", "....1222221...", "....12222221..", "....12221111..", "....121.121...",
      "....11..1221..", "........1221..", ".........11...", ".............."},
     false},
    {"about_ico_ligas",
     {"..............", "..1111111111..", "..1222222221..", "..1223333221..", "..1222332221..",
      "..1223333221..", "..1222222221..", "...12222221...", "...12233221...", "....122221....",
      ".....1221.....", "......11......", "..............", ".............."},
     false},
    {"about_ico_modos",
     {"..............", ".....111......", "....12221.....", "...1222221....", "..122232221...",
      "..1222222221..", "...11122221...", ".....122221...", "....1222221...", "....1222221...",
      "...122222221..", "...111111111..", "..............", ".............."},
     false},
    {"about_ico_comunidade",
     {"..............", ".1111111111...", ".1444444441...", ".1411411441...", ".1444444441...",
      ".1111141111...", ".....11.111111", "......1144441.", "......1411441.", "......1444441.",
      "......1111141.", "..........11..", "..............", ".............."},
     false},
};

}  // namespace

// The set is painted anew on each call and held in memory as a whole. The paths are fixed names,
// so changing one here means changing whatever loads it.
QList<DeskPicture> PagesArt::pictures()
{
    QList<DeskPicture> out{
        {QStringLiteral("ui_kit/pages/hist_bg.png"), history_page()},
        {QStringLiteral("ui_kit/pages/hist_tab.png"), tab_picture(false)},
        {QStringLiteral("ui_kit/pages/hist_tab_sel.png"), tab_picture(true)},
        {QStringLiteral("ui_kit/pages/hist_row_win.png"), row_picture(false)},
        {QStringLiteral("ui_kit/pages/hist_row_loss.png"), row_picture(true)},
        {QStringLiteral("ui_kit/pages/about_bg.png"), about_page()},
        {QStringLiteral("ui_kit/pages/about_btn.png"), about_row(false)},
        {QStringLiteral("ui_kit/pages/about_btn_sel.png"), about_row(true)},
        {QStringLiteral("ui_kit/pages/ligas_bg.png"), leagues_page()},
    };
    for (const Icon& icon : ICONS)
        out.append({QStringLiteral("ui_kit/pages/%1.png").arg(QLatin1String(icon.name)),
                    pixel_icon(icon.rows, icon.dark ? DARK_PALETTE : GOLD_PALETTE)});
    return out;
}

}  // namespace hub_art
