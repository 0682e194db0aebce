/*
 * Paints the marcha table plate, its wide twin, and the separate button, turn panel and seat
 * plates, all as opaque layers put down back to front. The places come from the constants in
 * TableArt, in plate pixels, and a cut-out piece is made by moving the painter so that its place
 * on the plate lands at the origin. The turn panel and the backdrop are shared helpers, so a
 * change there shows in more than one picture. pictures() calls every painter and pairs each
 * result with its path.
 */
#include "marcha_art/table_art.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "marcha_art/board_art.h"
#include "marcha_art/piece_art.h"
#include "platform/lanczos.h"
#include "uikit_art/art_brush.h"

namespace marcha_art {

namespace {

using B = uikit_art::ArtBrush;

const char* const ICONS[5] = {"fullscreen", "music", "fx", "help", "menu"};
// Indexed by seat. Entry 0 is empty because seat 0 is the player's own, and seat_plate clamps its
// index to 1 to 3.
const char* const SEAT_BOTS[4] = {"", "rei_do_blitz", "lady_torre", "cavalo_louco"};

}  // namespace

void TableArt::_backdrop(QPainter& p, double width, double height, unsigned seed)
{
    Look::table_top(p, QRectF(0, 0, width, height), seed);
    // Heraldic banners and candles: on the plate beside the board, on the wide plate every
    // 560 px from the left edge, so the phone background (its left corner) shows one of each.
    const QColor cloths[3] = {Look::WINE, QColor(0x1e, 0x2c, 0x5a), QColor(0x3a, 0x1a, 0x4a)};
    QList<double> xs;
    if (width <= W)
        xs = {150, 1520};
    else
        for (double x = 150; x < width; x += 560) xs.push_back(x);
    // At 2400 wide the banners stand at 150, 710, 1270, 1830 and 2390, and the fourth takes the
    // first cloth again. Each candle is shifted 210 px towards the middle: on the 1672 plate they
    // stand at 360 and 1310.
    for (int i = 0; i < xs.size(); ++i) {
        Look::banner(p, QPointF(xs[i], 108), 92, 230, cloths[i % 3], seed + i);
        Look::candle(p, QPointF(xs[i] + (xs[i] < width / 2 ? 210 : -210), 560), 42);
    }
}

// Works in table plate coordinates whoever calls it, so a caller painting another image must set
// the transform first.
void TableArt::_command_panel(QPainter& p)
{
    // The panel framing the turn and the play button, as the phones cut it out.
    Look::framed_wood(p, PANEL.adjusted(4, 4, -4, -4), 18, 14, 41);
    const QRectF turn = TURN;
    const QPainterPath sheet = Look::rounded(turn, 10);
    B::shadow(p, sheet, QPointF(0, 3), 4, 0.5);
    Look::parchment(p, sheet, 47);
    B::gold_band(p, B::inset(sheet, 3), 5, 1.4);
    B::gold_line(p, Look::rounded(turn.adjusted(10, 10, -10, -10), 6), 1.2);
    for (const QPointF c :
         {turn.topLeft() + QPointF(14, 14), turn.topRight() + QPointF(-14, 14),
          turn.bottomLeft() + QPointF(14, -14), turn.bottomRight() + QPointF(-14, -14)})
        B::gold_fill(p, B::diamond(c, 4, 4), 0.8);
    Look::wine_button(p, PLAY, QStringLiteral("JOGAR CARTA"), 26, true);
}

QImage TableArt::table()
{
    // A new QImage holds undefined pixels, so it is filled before anything is painted.
    QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    _backdrop(p, W, H, 5);
    p.drawImage(0, 0, BoardArt::board());

    // The title plaque: the mode's name over the dark band where the round is written.
    Look::framed_wood(p, QRectF(8, 6, 484, 84), 14, 10, 13);
    Look::title_text(p, QStringLiteral("MARCHA REAL"), QPointF(187, 40), 30, 300, true, 2.5);
    Look::dark_field(p, QRectF(30, 46, 314, 28), 6);
    {
        // The medal spans 388 to 452, clear of the dark band that ends at 344 and inside the
        // plaque that ends at 492.
        const QPointF c(420, 48);
        QPainterPath medal;
        medal.addEllipse(c, 32, 32);
        QRadialGradient g(c, 32);
        g.setColorAt(0, QColor(0x5a, 0x24, 0x70));
        g.setColorAt(1, QColor(0x1c, 0x08, 0x26));
        p.fillPath(medal, g);
        B::gold_band(p, medal, 4, 1.2);
        Look::crown(p, QRectF(c.x() - 20, c.y() - 17, 40, 32), 1.2);
    }

    // The icon strip at the top right.
    Look::framed_wood(p, ICON_STRIP.adjusted(0, 2, 0, -6), 14, 8, 29);
    for (int i = 0; i < 5; ++i)
        Look::icon(p, QRectF(ICON_X[i], ICON_Y, ICON_W, ICON_H), QLatin1String(ICONS[i]));

    _command_panel(p);

    // The player's own seat: a plate with a crest in the portrait frame and a dark name field.
    Look::framed_wood(p, SEAT0, 14, 10, 37);
    {
        const QRectF pr = SEAT0_PORTRAIT;
        const QPainterPath frame = Look::rounded(pr, 10);
        // The radius is 46.8 px while the corners lie about 55 px from the centre, so they keep
        // the gradient's last colour.
        QRadialGradient g(pr.center(), pr.width() * 0.6);
        g.setColorAt(0, QColor(0x5a, 0x24, 0x70));
        g.setColorAt(1, QColor(0x1c, 0x08, 0x26));
        p.fillPath(frame, g);
        B::gold_band(p, frame, 4, 1.2);
        Look::crown(p, QRectF(pr.center().x() - 24, pr.center().y() - 20, 48, 38), 1.2);
        Look::dark_field(p, QRectF(1432, 826, 204, 40), 6);
    }
    return image;
}

QImage TableArt::table_wide()
{
    QImage image(WIDE_W, H, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    _backdrop(p, WIDE_W, H, 6);
    return image;
}

QImage TableArt::turn_panel_portrait()
{
    // The panel's region of the table plate, painted anew at twice its size.
    return B::supersampled(int(PANEL.width() * 2), int(PANEL.height() * 2), 1, [](QPainter& p) {
        // Points are translated first and then scaled: the corner (360, 920) becomes (330, 220)
        // and then (660, 440), the image's own corner. With the two calls swapped the panel would
        // land off the image.
        p.scale(2, 2);
        p.translate(-PANEL.topLeft());
        _command_panel(p);
    });
}

QImage TableArt::blank_play_button()
{
    // Same rectangle, text size and flag as the button in _command_panel, so the two differ only
    // by the label. Change them together.
    return B::supersampled(int(PLAY.width()), int(PLAY.height()), 2, [](QPainter& p) {
        p.translate(-PLAY.topLeft());
        Look::wine_button(p, PLAY, QString(), 26, true);
    });
}

QImage TableArt::seat_plate(int seat)
{
    const QImage portrait = PieceArt::portrait(QLatin1String(SEAT_BOTS[std::clamp(seat, 1, 3)]));
    return B::supersampled(PLATE_W, PLATE_H, 2, [&](QPainter& p) {
        Look::framed_wood(p, QRectF(2, 2, PLATE_W - 4, PLATE_H - 6), 14, 9, 50 + seat);
        // Studs on the plate's left end.
        for (const double y : {30.0, 54.0, 78.0})
            B::gold_fill(p, B::diamond(QPointF(20, y), 4, 5), 0.8);
        const QRectF av = PLATE_AVATAR;
        const QPainterPath frame = Look::rounded(av.adjusted(-3, -3, 3, 3), 10);
        p.fillPath(frame, QColor(0x14, 0x08, 0x04));
        p.save();
        p.setClipPath(Look::rounded(av, 8));
        // The portrait is a square of 81 * 1.12 = 90.72 px, larger than the 81 by 75 opening both
        // ways, so no gap shows and the clip trims the overhang.
        const double side = std::max(av.width(), av.height()) * 1.12;
        p.drawImage(QRectF(av.center().x() - side / 2, av.center().y() - side / 2, side, side),
                    portrait);
        // The clip must go before the gold band, which runs along a frame 3 px outside the avatar
        // and would be cut off.
        p.restore();
        B::gold_band(p, frame, 4, 1.2);
        Look::dark_field(p, QRectF(124, 38, 110, 34), 6);
    });
}

QList<Picture> TableArt::pictures()
{
    const QString r57 = QStringLiteral("marcha/art/r57/");
    QList<Picture> out;
    out.push_back({r57 + QStringLiteral("mesa.png"), table()});
    out.push_back({r57 + QStringLiteral("mesa_wide.png"), table_wide()});
    out.push_back({r57 + QStringLiteral("botao_jogar_vazio.png"), blank_play_button()});
    // The seat number goes into the file name, giving placa_perfil_1 to placa_perfil_3.
    for (int s = 1; s <= 3; ++s)
        out.push_back({r57 + QStringLiteral("placa_perfil_%1.png").arg(s), seat_plate(s)});
    out.push_back({QStringLiteral("marcha/art/r86/painel_vez_baixo.png"), turn_panel_portrait()});
    return out;
}

}  // namespace marcha_art
