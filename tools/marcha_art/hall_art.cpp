/*
 * Paints the full-screen hall picture, a wide backdrop, and two separate button pictures. hall()
 * works from back to front: walls and floor first, then the title, icons, information sheet and
 * board preview, and the buttons last. The backdrop routine is shared with the wide picture and
 * the button block with the phone picture, which differ in width, seed or label size. Button
 * positions come from shared rectangles in plate coordinates, so the phone block keeps the same
 * layout as the one in the full picture.
 */
#include "marcha_art/hall_art.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "marcha_art/board_art.h"
#include "marcha_art/piece_art.h"
#include "platform/fonts.h"
#include "uikit_art/art_brush.h"

namespace marcha_art {

namespace {

using B = uikit_art::ArtBrush;
using Lay = marcha::BoardLayoutR57;

// A violet button with a gold frame, blank or with its label.
void hall_button(QPainter& p, const QRectF& r, const QString& label, double px)
{
    // The radius follows the height, and the inner line's radius is 8 less but at least 2. A
    // button 60 high gets 14.4 and 6.4; one 30 high would get 7.2 and fall back to 2.
    const double rad = r.height() * 0.24;
    const QPainterPath outer = Look::rounded(r, rad);
    B::shadow(p, outer, QPointF(0, 3), 4, 0.55);
    B::plate(p, B::inset(outer, 4), {QColor(0x4a, 0x24, 0x66), QColor(0x22, 0x0c, 0x32)}, 1.0, 9);
    B::gold_band(p, B::inset(outer, 3), 5, 1.5);
    B::gold_line(p, Look::rounded(r.adjusted(9, 9, -9, -9), std::max(2.0, rad - 8)), 1.2);
    // A blank button stops here, so callers without a label may pass 0 as the text size.
    if (label.isEmpty()) return;
    Look::title_text(p, label, QPointF(r.center().x(), r.center().y() + px * 0.36), px,
                     r.width() - 40, true, 2.2);
}

}  // namespace

// Covers the whole height for the given width, so it must run before anything else is painted. The
// seed is offset for the different parts, which lets the two hall pictures vary while each stays
// repeatable.
void HallArt::_backdrop(QPainter& p, double width, unsigned seed)
{
    // A stone hall: ashlar walls lit by candles, a wooden dais at the bottom.
    const QRectF wall(0, 0, width, H * 0.72);
    {
        // Rounds outwards to whole pixels, so a fractional wall height leaves no uncovered row;
        // the floor painted later covers the excess.
        const QRect box = wall.toAlignedRect();
        QImage stones(box.size(), QImage::Format_ARGB32_Premultiplied);
        const double bw = 96, bh = 44;
        for (int j = 0; j < stones.height(); ++j) {
            auto* line = reinterpret_cast<QRgb*>(stones.scanLine(j));
            const int row = int(j / bh);
            for (int i = 0; i < stones.width(); ++i) {
                // Odd rows are shifted by 48 pixels, half a stone, so the upright joints do not
                // line up from one row to the next.
                const double x = i + (row % 2) * bw / 2;
                // Position within the stone, from 0 up to 1. For j = 50 the row is 1 and fy is 50
                // / 44 - 1, about 0.14.
                const double fx = x / bw - std::floor(x / bw), fy = j / bh - row;
                // Joints lie along the left and top of a stone, about three pixels wide in both
                // directions.
                const double joint = (fx < 0.03 || fy < 0.06) ? 1.0 : 0.0;
                // The inputs are the stone's column and row, so they stay constant across a stone
                // and give it one base tone. The grain below uses the pixel position and varies
                // inside it.
                const double n = B::noise(std::floor(x / bw) * 1.7, row * 3.3, seed);
                const double grain = B::fbm(i * 0.05, j * 0.05, 3, seed + 5);
                QColor c = B::mix(QColor(0x4a, 0x42, 0x3c), QColor(0x30, 0x2a, 0x26), n);
                c = B::mix(c, QColor(0x5c, 0x54, 0x4c), grain * 0.35);
                c = B::mix(c, QColor(0x14, 0x10, 0x0c), joint * 0.8);
                // The format is premultiplied, but the colours mixed here are opaque, and at full
                // alpha both forms are the same. A translucent colour would have to be
                // premultiplied first.
                line[i] = c.rgba();
            }
        }
        p.drawImage(box.topLeft(), stones);
    }
    Look::table_top(p, QRectF(0, wall.bottom(), width, H - wall.bottom()), seed + 1);
    // A dark strip three pixels to either side hides the seam between wall and wood.
    p.fillRect(QRectF(0, wall.bottom() - 3, width, 6), QColor(0x10, 0x08, 0x04));
    const QColor cloths[3] = {Look::WINE, QColor(0x1e, 0x2c, 0x5a), QColor(0x1c, 0x4a, 0x30)};
    // Beside the sheets on the plate; every 480 px on the wide plate, whose middle is hidden.
    QList<double> xs;
    if (width <= W)
        xs = {90, 1404};
    else
        for (double x = 90; x < width; x += 480) xs.push_back(x);
    // The three cloth colours repeat in turn, and the seed changes with the index so that
    // neighbouring banners do not share it.
    for (int i = 0; i < xs.size(); ++i) {
        Look::banner(p, QPointF(xs[i], 90), 84, 250, cloths[i % 3], seed + i);
        // Candles shift towards the middle of the picture: 40 to the right of a banner's x in the
        // left half, 20 to the left in the right half. The one at x = 90 goes to 130.
        Look::candle(p, QPointF(xs[i] + (xs[i] < width / 2 ? 40 : -20), 560), 40);
    }
    // Clear out to half the radius, which is 0.35 of the width, then darkening towards the edges.
    // It comes last so that banners and candles are dimmed along with the wall.
    QRadialGradient dark(QPointF(width / 2, H * 0.45), width * 0.7);
    dark.setColorAt(0.5, QColor(0, 0, 0, 0));
    dark.setColorAt(1.0, QColor(0, 0, 0, 170));
    p.fillRect(QRectF(0, 0, width, H), dark);
}

// Draws in plate coordinates, so a caller with a smaller canvas has to shift the painter first.
// The scale changes the label size and not the button shapes: 22 becomes 27.5 at 1.25.
void HallArt::_buttons(QPainter& p, double label_scale)
{
    Look::framed_wood(p, BUTTONS, 18, 12, 71);
    // The two buttons the game labels stand inside the large button's place, so the large
    // button covers them whole when play is refused.
    hall_button(p, BOTS.intersected(BIG_BUTTON).adjusted(4, 2, -4, -2), QString(), 0);
    hall_button(p, ONLINE.intersected(BIG_BUTTON).adjusted(4, 2, -4, -2), QString(), 0);
    hall_button(p, TUTORIAL.adjusted(4, 3, -4, -3), QStringLiteral("COMO JOGAR"), 22 * label_scale);
    hall_button(p, BACK.adjusted(4, 3, -4, -3), QStringLiteral("VOLTAR"), 22 * label_scale);
    hall_button(p, INVITE.adjusted(4, 3, -4, -3), QStringLiteral("CONVIDAR AMIGO"),
                22 * label_scale);
}

QImage HallArt::hall()
{
    QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before painting.
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The board and the pawns below are drawn at a size other than their own, and smooth scaling
    // keeps their edges from breaking up.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    _backdrop(p, W, 3);

    // The title plaque.
    Look::framed_wood(p, QRectF(116, 4, 418, 78), 14, 10, 17);
    Look::title_text(p, QStringLiteral("MARCHA REAL"), QPointF(325, 46), 38, 360, true, 3);
    {
        QFont f = platform::Fonts::condensed_font(14, QFont::DemiBold);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        B::cream_text(p, QStringLiteral("QUATRO REINOS · DUAS DUPLAS"), f, QPointF(325, 68), 1.5);
    }

    // The icon strip: fullscreen, music, effects, tutorial, back.
    Look::framed_wood(p, QRectF(1158, 6, 310, 62), 12, 6, 23);
    // The left edges are set by hand, with steps of 57, 60, 60 and 67, and pair with the glyphs by
    // index. The two arrays must keep the same length and order.
    const double xs[5] = {1165, 1222, 1282, 1342, 1409};
    const char* glyphs[5] = {"fullscreen", "music", "fx", "help", "back"};
    for (int i = 0; i < 5; ++i)
        Look::icon(p, QRectF(xs[i], 12, i == 4 ? 51 : 50, 50), QLatin1String(glyphs[i]));

    // The information sheet, with its dark band for the access line.
    {
        const QRectF sheet = INFO.adjusted(6, 6, -6, -6);
        Look::framed_wood(p, sheet, 16, 14, 19);
        const QPainterPath page = Look::rounded(sheet.adjusted(16, 16, -16, -16), 8);
        Look::parchment(p, page, 61);
        p.fillPath(B::text_path(QStringLiteral("A MARCHA DOS QUATRO REINOS"),
                                platform::Fonts::title_font(26, QFont::Bold),
                                QPointF(sheet.center().x(), 206)),
                   Look::WINE);
        B::gold_line(
            p,
            [&] {
                // The rule is a path built on the spot, starting and ending 70 pixels inside the
                // sheet.
                QPainterPath rule;
                rule.moveTo(sheet.left() + 70, 222);
                rule.lineTo(sheet.right() - 70, 222);
                return rule;
            }(),
            1.6);
        const QString lines[] = {
            QStringLiteral("Leve os quatro peões do seu reino pela Muralha"),
            QStringLiteral("e coroe-os no Salão do Trono."),
            QStringLiteral("Uma carta por vez: cada uma tira peões do Pátio,"),
            QStringLiteral("avança, recua ou troca de lugar."),
            QStringLiteral("Seu aliado é o reino à sua frente."),
            QStringLiteral("A dupla que coroar 8 peões vence!"),
        };
        const QFont body = platform::Fonts::body_font(21, QFont::Medium);
        double y = 262;
        for (int i = 0; i < 6; ++i) {
            p.fillPath(B::text_path(lines[i], body, QPointF(sheet.center().x(), y)), Look::INK);
            // Sets the text in pairs: 30 to the second line of a pair, 44 to the next pair. The
            // six lines land at 262, 292, 336, 366, 410 and 440.
            y += (i % 2) ? 44 : 30;
        }
        // Reaches 8 pixels past the access limits on both sides, hence the 16 added to the width.
        // No text is painted on it here.
        Look::dark_field(
            p, QRectF(ACCESS_LEFT - 8, ACCESS_TOP, ACCESS_RIGHT - ACCESS_LEFT + 16, ACCESS_BOTTOM - ACCESS_TOP),
            8);
    }

    // The preview: the board as the table shows it, with pawns under way.
    {
        const QRectF frame = PREVIEW.adjusted(4, 4, -4, -4);
        Look::framed_wood(p, frame, 16, 14, 27);
        const QRectF inner = frame.adjusted(16, 16, -16, -16);
        const auto& full = Lay::ART_RECT_FULL;
        // The smaller of the two ratios lets the whole board fit without distortion; the spare
        // room is split evenly on both sides by the rectangle below.
        const double s = std::min(inner.width() / full.width, inner.height() / full.height);
        const QRectF at(inner.center().x() - full.width * s / 2,
                        inner.center().y() - full.height * s / 2, full.width * s, full.height * s);
        // The board picture has a transparent ground, so this dark fill shows through it and in
        // the margins, and has to be painted before it.
        p.fillPath(Look::rounded(inner, 8), QColor(0x10, 0x08, 0x04));
        const QImage board = BoardArt::board().copy(full.x, full.y, full.width, full.height);
        p.drawImage(at, board);
        const double unit = at.width() / Lay::SIZE * full.width / Lay::ART_RECT.width;
        auto point = [&](marcha::BoardPoint q) {
            return QPointF(at.left() + q.x * unit, at.top() + q.y * unit);
        };
        // The home flag does not follow from the point; it is set by hand and selects the taller
        // pawn size.
        struct Placed {
            int kingdom;
            marcha::BoardPoint at;
            bool home;
        };
        // Cells come from the layout tables, so the pawns follow a change of layout. They are
        // painted in list order, a later one covering an earlier one where they overlap.
        const Placed pawns[] = {
            {0, Lay::home_cell(0, 0), true}, {0, Lay::home_cell(0, 3), true},
            {0, Lay::track_cell(9), false},  {0, Lay::lane_cell(0, 1), false},
            {1, Lay::home_cell(1, 1), true}, {1, Lay::track_cell(27), false},
            {1, Lay::track_cell(50), false}, {2, Lay::home_cell(2, 2), true},
            {2, Lay::track_cell(41), false}, {2, Lay::track_cell(66), false},
            {3, Lay::home_cell(3, 0), true}, {3, Lay::track_cell(4), false},
            {3, Lay::track_cell(60), false},
        };
        for (const Placed& pw : pawns) {
            const QImage img = PieceArt::pawn(pw.kingdom, false);
            // Drawn half again as large as on the table, to read in the small picture.
            const double h = (pw.home ? 84 : 62) * unit * 1.5;
            // Takes the width from the picture's own proportions, so changing the height does not
            // stretch the pawn.
            const double w = h * img.width() / img.height();
            const QPointF c = point(pw.at);
            QPainterPath foot;
            // The shadow is centred 11 units below the cell's point, the same level as the pawn's
            // bottom edge, so the pawn appears to stand on it. It is painted first to stay
            // underneath.
            foot.addEllipse(QPointF(c.x(), c.y() + 11 * unit), w * 0.4, w * 0.14);
            p.fillPath(foot, QColor(0, 0, 0, 110));
            p.drawImage(QRectF(c.x() - w / 2, c.y() + 11 * unit - h, w, h), img);
        }
    }

    _buttons(p, 1.0);
    return image;
}

QImage HallArt::hall_wide()
{
    QImage image(WIDE_W, H, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The backdrop alone, without text, sheets or buttons. The greater width also selects the
    // repeating row of banners instead of the fixed pair.
    _backdrop(p, WIDE_W, 4);
    return image;
}

QImage HallArt::big_button()
{
    // Drawn from the origin at the size of its rectangle and with an empty label, so it carries no
    // words of its own.
    return B::supersampled(int(BIG_BUTTON.width()), int(BIG_BUTTON.height()), 2, [](QPainter& p) {
        Look::wine_button(p, QRectF(0, 0, BIG_BUTTON.width(), BIG_BUTTON.height()), QString(), 0,
                          false);
    });
}

QImage HallArt::phone_buttons()
{
    // The same block, its labels larger for a phone held upright.
    return B::supersampled(int(BUTTONS.width()), int(BUTTONS.height()), 2, [](QPainter& p) {
        // Moves the block's top left corner to the origin, so that _buttons() can keep its plate
        // coordinates. Whatever falls outside BUTTONS is cut off by the canvas.
        p.translate(-BUTTONS.topLeft());
        _buttons(p, 1.25);
    });
}

QList<Picture> HallArt::pictures()
{
    const QString r57 = QStringLiteral("marcha/art/r57/");
    // Each call paints all four pictures afresh and returns them in memory; nothing is written to
    // disk here.
    return {
        {r57 + QStringLiteral("salao.png"), hall()},
        {r57 + QStringLiteral("salao_wide.png"), hall_wide()},
        {r57 + QStringLiteral("botao_jogar_agora_vazio.png"), big_button()},
        {r57 + QStringLiteral("salao_botoes_cel.png"), phone_buttons()},
    };
}

}  // namespace marcha_art
