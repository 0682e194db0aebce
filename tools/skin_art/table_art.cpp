// The desktop match table: a lacquered table standing in the forest of the desk home, with
// the board's frame, two player cards with clock boxes, the chat box's place, the home
// plaque, the tool bar and (ranked and casual) the resign plaque. Every element sits where
// the skin's placement table says.
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "ranked/board_skin_regions.h"
#include "skin_art/skin_pictures.h"
#include "stage_art/frame_kit.h"

namespace skin_art {

namespace {

using R = ranked::PcRegions;
using K = stage_art::FrameKit;
using B = uikit_art::ArtBrush;

// Shared by the plaque and tool bar glyphs and the minimise mark; the clock's hourglass has its
// own darker gold.
const QColor ICON{0xf1, 0xe2, 0xbc};

QImage night_forest(int w, int h)
{
    QImage image = B::canvas(w, h);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(0x0d, 0x16, 0x22));
    g.setColorAt(0.4, QColor(0x1a, 0x24, 0x1c));
    g.setColorAt(1, QColor(0x2a, 0x22, 0x16));
    p.fillRect(image.rect(), g);
    return image;
}

void base(QPainter& p, const QImage& forest)
{
    // A QImage whose file could not be loaded is null, so a missing forest picture ends up here as
    // the gradient instead of stopping the run.
    const QImage art = forest.isNull() ? night_forest(int(R::W), int(R::H)) : forest;
    // The picture is stretched to the whole table area whatever its proportions, so a forest of
    // another shape comes out distorted rather than cropped.
    p.drawImage(QRectF(0, 0, R::W, R::H), art);
    // A touch of night over the scenery so the table reads first.
    p.fillRect(QRectF(0, 0, R::W, R::H), QColor(4, 8, 14, 60));
}

void table(QPainter& p)
{
    const QRectF top(300, 90, 1364, 846);
    const QPainterPath shape = K::rounded(top, 26);
    B::shadow(p, shape, QPointF(0, 14), 22, 0.7);
    B::wood(p, shape, 1701, false, 0, 0.35);
    // The band's path is inset by 5 and its radius drops from 26 to 22, so its corners follow
    // those of the wood. The other framed panels pair their insets and radii in the same way.
    B::gold_band(p, K::rounded(top.adjusted(5, 5, -5, -5), 22), 4, 1.6);
    // Torchlight falling on the table from the forest.
    p.save();
    // The glows reach well beyond the table, so they are clipped to its shape. The restore below
    // lifts the clip; without it everything painted later would be cut to the table too.
    p.setClipPath(shape);
    B::glow(p, QPointF(700, 140), 620, QColor(255, 160, 70, 34));
    B::glow(p, QPointF(1400, 880), 420, QColor(255, 150, 60, 22));
    p.restore();
}

void board_frame(QPainter& p)
{
    const QRectF outer = R::BOARD_FRAME;
    const QPainterPath shape = K::rounded(outer, 18);
    B::shadow(p, shape, QPointF(0, 10), 16, 0.75);
    B::wood(p, shape, 1702, false, 0, 0.5);
    B::gold_band(p, K::rounded(outer.adjusted(5, 5, -5, -5), 14), 5, 1.8);
    // The dark well is 8 larger than the board on each side, so a board laid exactly over R::BOARD
    // keeps a dark border inside the gold line.
    const QRectF well = R::BOARD.adjusted(-8, -8, 8, 8);
    const QPainterPath well_path = K::rounded(well, 6);
    p.fillPath(well_path, QColor(0x1b, 0x10, 0x08));
    B::gold_band(p, well_path, 3, 1.2);
    const double c = 16;
    // Each corner point is moved 16 inwards, and the two signs give that same inward direction for
    // the ornament: the top right one moves by (-16, 16) and passes -1 and 1.
    for (auto [pt, sx, sy] : {std::tuple{outer.topLeft() + QPointF(c, c), 1.0, 1.0},
                              std::tuple{outer.topRight() + QPointF(-c, c), -1.0, 1.0},
                              std::tuple{outer.bottomLeft() + QPointF(c, -c), 1.0, -1.0},
                              std::tuple{outer.bottomRight() + QPointF(-c, -c), -1.0, -1.0}})
        K::corner(p, pt, sx, sy, 30);
    // The files and ranks are the board's own, drawn live so they turn with it.
}

void clock_box(QPainter& p, const QRectF& r)
{
    const QPainterPath box = K::rounded(r, 8);
    B::shadow(p, box, QPointF(0, 3), 5, 0.6);
    p.fillPath(box, QColor(0x0f, 0x1b, 0x32));
    B::inner_shadow(p, box, 6, 0.7);
    B::gold_band(p, box, 2.5, 1.0);
    // The glyph takes a strip 24 wide at the left of the box. Since card widens R::CLOCK by 34 on
    // that side, the strip runs from 30 to 6 left of the clock region and stays clear of the
    // digits' place.
    icons::hourglass(p, QRectF(r.left() + 4, r.top() + 12, 24, r.height() - 24),
                     QColor(0xc9, 0x9a, 0x45));
}

// Paints one player's plate. The flag `bottom` picks the player's place through R::card and
// R::down, so both cards share this code and every part moves together; `clock` is false for
// untimed tables, which leaves out the clock box alone.
void card(QPainter& p, bool bottom, bool clock)
{
    const QRectF c = R::card(bottom);
    const QPainterPath shape = K::rounded(c, 14);
    B::shadow(p, shape, QPointF(0, 6), 10, 0.6);
    B::plate(p, shape, B::navy(), 0.6, bottom ? 1711 : 1712);
    B::gold_band(p, K::rounded(c.adjusted(3, 3, -3, -3), 11), 3.5, 1.4);
    // The portrait's well and the emblem's seat.
    const QRectF avatar = R::down(R::AVATAR, bottom).adjusted(-4, -4, 4, 4);
    // The well is 4 larger than the portrait region on each side, so its edge stays visible around
    // a portrait placed there.
    K::recess(p, avatar, 8);
    const QRectF emblem = R::down(R::EMBLEM, bottom).adjusted(-2, -2, 2, 2);
    // This pen and brush stay on the painter after the card is done, so later drawing has to set
    // its own, as the engraving does before its text.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(emblem);
    // Under the name, a fine rule.
    const R::TextSpec name = R::down(R::NAME, bottom);
    K::rule(p, name.x, name.x + name.width, name.baseline + 8);
    // The box grows 34 to the left for the hourglass but only 6 on the other sides.
    if (clock) clock_box(p, R::down(R::CLOCK, bottom).adjusted(-34, -6, 6, 6));
}

// Paints a labelled button. The glyph comes in as a function pointer, so any drawing from icons
// with the shared signature fits.
void plaque(QPainter& p, const QRectF& r, const B::Plate& colours, const QString& text,
            void (*icon)(QPainter&, const QRectF&, const QColor&), std::uint32_t seed)
{
    K::button_plate(p, r, colours, seed);
    // The glyph box is a square with 9 free above and below: a plaque 50 high gives 32 by 32.
    const QRectF ic(r.left() + 12, r.top() + 9, r.height() - 18, r.height() - 18);
    icon(p, ic, ICON);
    QFont f = K::title_font(r.height() * 0.42);
    // The text is placed around the middle of the space right of the glyph, not the middle of the
    // plaque, with 2 more to the right.
    const double x = (ic.right() + r.right()) / 2.0 + 2;
    // The baseline sits 0.36 of the font size below the centre line, which makes capitals look
    // vertically centred. This counts on title_font setting a size in pixels, because QFont
    // reports -1 for a font sized in points.
    B::gold_text(p, text, f, QPointF(x, r.center().y() + f.pixelSize() * 0.36), 3);
}

void toolbar(QPainter& p)
{
    const QRectF bar = R::TOOLBAR;
    const QPainterPath shape = K::rounded(bar, 16);
    B::shadow(p, shape, QPointF(0, 6), 12, 0.7);
    B::wood(p, shape, 1720, false, 0, 0.45);
    B::gold_band(p, K::rounded(bar.adjusted(3, 3, -3, -3), 13), 3, 1.4);
    // Every button of the bar goes through this one helper, so they share plate, band and glyph
    // margin. It captures the painter by reference and is used only within this function.
    const auto socket = [&](const QRectF& r, void (*icon)(QPainter&, const QRectF&, const QColor&)) {
        const QPainterPath s = K::rounded(r, 10);
        B::plate(p, s, B::night(), 0.5, 1721);
        B::gold_band(p, s, 2, 1.0);
        // A margin of 11 on each side takes 22 off both dimensions: a socket of 48 leaves a glyph
        // box of 26.
        icon(p, r.adjusted(11, 11, -11, -11), ICON);
    };
    socket(R::MIC, icons::mic);
    socket(R::EAR, icons::headphones);
    socket(R::OFF, icons::leave);
    K::recess(p, R::STATUS.adjusted(2, 2, -2, -2), 8);
    socket(R::GEAR, icons::gear);
    socket(R::MUSIC, icons::music);
    socket(R::FX, icons::speaker);
    socket(R::FULL, icons::fullscreen);
}

// The ranked table carries the resign plaque; the bot and room tables an engraving in its
// place, and the room's plates no clock (its games are untimed).
enum class Table { Ranked, Bot, Room };

// Builds one whole table picture from back to front: scenery, table, then everything standing on
// it. The order matters, since each layer paints over the last and the shadows need their ground
// already there.
QImage table_picture(const QImage& forest, Table kind)
{
    QImage image = B::canvas(int(R::W), int(R::H));
    QPainter p(&image);
    // Set once for the whole picture. Helpers that fill shapes directly, such as the sand in the
    // hourglass, rely on it.
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    base(p, forest);
    table(p);
    board_frame(p);
    card(p, false, kind != Table::Room);
    card(p, true, kind != Table::Room);
    // Only an empty hollow is painted here; chat_box makes the panels as separate pictures of the
    // same size as this region.
    K::recess(p, R::CHAT, 16);
    toolbar(p);
    plaque(p, R::HOME, B::navy(), QStringLiteral("INÍCIO"), icons::home, 1730);
    if (kind == Table::Ranked) {
        plaque(p, R::RESIGN, B::wine(), QStringLiteral("DESISTIR"), icons::flag, 1731);
    } else {
        // A quiet engraving where the resign plaque stands in online games.
        QFont f = K::title_font(18);
        // At an alpha of 120 out of 255 the lettering is less than half opaque, so the wood shows
        // through it.
        p.setPen(QColor(0xe6, 0xc2, 0x7a, 120));
        p.setFont(f);
        p.drawText(QRectF(1140, 880, 280, 50), Qt::AlignVCenter | Qt::AlignLeft,
                   kind == Table::Bot ? QStringLiteral("TREINO") : QStringLiteral("ENTRE AMIGOS"));
    }
    // Painting is closed before the image is handed on, so no active painter is still attached to
    // it.
    p.end();
    return image;
}

// The chat box: a framed night panel with the title band, the message well, the input and
// the send button; `empty` keeps only the frame and one well (for the move list).
QImage chat_box(bool bot, bool empty)
{
    const QSizeF size = R::CHAT.size();
    QImage image = B::canvas(int(size.width()), int(size.height()));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The regions are given in table coordinates while this picture starts at its own zero. Taking
    // off the chat box's corner converts them: with the box at (1200, 300), a region at (1214,
    // 700) lands on (14, 400).
    const auto at = [](const QRectF& r) { return r.translated(-R::CHAT.topLeft()); };
    const QRectF outer(0, 0, size.width(), size.height());
    const QPainterPath shape = K::rounded(outer.adjusted(2, 2, -2, -2), 16);
    B::wood(p, shape, bot ? 1741 : 1740, false, 0, 0.4);
    B::gold_band(p, K::rounded(outer.adjusted(6, 6, -6, -6), 13), 3, 1.4);
    // The top 58 is left for the title band, whose rule lies at 54. Below, 78 makes room for the
    // input and the send button; the empty box needs neither and uses 14, like its sides.
    const QRectF well = outer.adjusted(14, 58, -14, empty ? -14 : -78);
    const QPainterPath well_path = K::rounded(well, 10);
    B::plate(p, well_path, bot ? B::Plate{QColor(0x1c, 0x24, 0x1a), QColor(0x0d, 0x13, 0x0c)}
                              : B::night(),
             0.2, 1742);
    B::inner_shadow(p, well_path, 8, 0.8);
    B::gold_band(p, well_path, 2, 1.0);
    K::rule(p, 24, size.width() - 24, 54);
    if (!empty) {
        const QRectF input = at(R::INPUT);
        const QPainterPath in = K::rounded(input, 10);
        p.fillPath(in, QColor(0x08, 0x0d, 0x19, 235));
        B::gold_band(p, in, 2, 1.0);
        const QRectF send = at(R::SEND);
        K::button_plate(p, send, B::green(), 1743);
        QPainterPath arrow;
        const QPointF c = send.center();
        arrow.moveTo(c + QPointF(-12, -11));
        arrow.lineTo(c + QPointF(14, 0));
        arrow.lineTo(c + QPointF(-12, 11));
        // The fourth point is set 6 in from the tail, which notches the back and turns the
        // triangle into a dart.
        arrow.lineTo(c + QPointF(-6, 0));
        arrow.closeSubpath();
        B::gold_fill(p, arrow, 1.5);
        // The minimise mark.
        const QRectF min = at(R::MIN);
        const QPainterPath m = K::rounded(min, 6);
        B::plate(p, m, B::night(), 0.4, 1744);
        B::gold_band(p, m, 1.5, 0.8);
        p.fillRect(QRectF(min.left() + 9, min.center().y() + 4, min.width() - 18, 4), ICON);
    }
    p.end();
    return image;
}

QImage settings_frame()
{
    constexpr int W = 266, H = 243;
    QImage image = B::canvas(W, H);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(3, 3, W - 6, H - 6);
    const QPainterPath shape = K::rounded(outer, 14);
    B::wood(p, shape, 1750, false, 0, 0.35);
    B::gold_band(p, K::rounded(outer.adjusted(4, 4, -4, -4), 11), 3, 1.2);
    // The well ends at 50 + 243 - 62 = 231, leaving the same 12 below it as at its sides.
    const QPainterPath well = K::rounded(QRectF(12, 50, W - 24, H - 62), 9);
    B::plate(p, well, B::night(), 0.2, 1751);
    B::inner_shadow(p, well, 7, 0.8);
    B::gold_band(p, well, 2, 1.0);
    K::rule(p, 22, W - 22, 46);
    p.end();
    return image;
}

}  // namespace

// Pairs each picture with its relative path. The forest is used by the three table pictures only;
// the chat boxes and the settings frame come out the same whatever is passed in.
Pictures table_art(const QImage& forest)
{
    return {
        {QStringLiteral("ranked/art/board_pc.png"), table_picture(forest, Table::Ranked)},
        {QStringLiteral("ranked/art/board_pc_bot.png"), table_picture(forest, Table::Bot)},
        {QStringLiteral("ranked/art/board_pc_room.png"), table_picture(forest, Table::Room)},
        {QStringLiteral("social/art/chat_box_pc.png"), chat_box(false, false)},
        {QStringLiteral("social/art/chat_box_pc_bot.png"), chat_box(true, false)},
        {QStringLiteral("social/art/chat_box_pc_empty.png"), chat_box(false, true)},
        {QStringLiteral("ranked/art/desk_settings_frame.png"), settings_frame()},
    };
}

}  // namespace skin_art
