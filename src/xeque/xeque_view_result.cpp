// The result screen, and what lies over every screen: the shade with the menu or the quit
// box, then the flash line.
#include <QPainter>
#include <algorithm>
#include <vector>

#include "xeque/xeque_draw_context.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view_desk.h"
#include "xeque/xeque_view_pages.h"

namespace xeque {

namespace {

const QColor GOLD(0xf2, 0xc6, 0x6d);
const QColor YELLOW(0xff, 0xd8, 0x3a);
const QColor RED_BORDER(0xe0, 0x2a, 0x36);
const QColor LOSS_RED(0xe0, 0x2a, 0x36);

// A black cover at 62 % over the whole window; only what is drawn after it reacts.
void shade(DrawContext& ctx)
{
    // The page beneath has already registered its buttons by now; left in the list, they would
    // still answer through the cover.
    ctx.ui.hits.clear();
    ctx.p.fillRect(ctx.visible, QColor::fromRgbF(0, 0, 0, 0.62f));
}

// Uses the page's size, not the visible window: a box 600 wide on a page of 1920 starts at x =
// 660.
QRectF centred(const DrawContext& ctx, double w, double h)
{
    return {(ctx.w() - w) / 2, (ctx.h() - h) / 2, w, h};
}

// The shade has to come before the buttons, since it empties the hit list they register in.
void draw_menu(DrawContext& ctx)
{
    ViewDraw& d = ctx.d;
    shade(ctx);
    const QRectF r = centred(ctx, 600, 420);
    d.panel(r, GOLD, true);
    d.text(QStringLiteral("MENU"), QPointF(r.left(), r.top() + 70), QStringLiteral("ui_sp4"), 48,
           GOLD, r.width(), Qt::AlignHCenter, 3);
    // The buttons are 76 high and start 96 apart, so 20 lies between them; the last ends at 378 of
    // the panel's 420.
    const double bw = 420, bh = 76, x = r.center().x() - bw / 2;
    d.button_gold(QRectF(x, r.top() + 110, bw, bh), QStringLiteral("CONTINUAR"),
                  QStringLiteral("menu_continue"));
    d.button_dark(QRectF(x, r.top() + 206, bw, bh), QStringLiteral("COMO JOGAR"),
                  QStringLiteral("menu_tutorial"));
    d.button_dark(QRectF(x, r.top() + 302, bw, bh), QStringLiteral("SAIR DA PARTIDA"),
                  QStringLiteral("menu_quit"));
}

void draw_confirm(DrawContext& ctx)
{
    ViewDraw& d = ctx.d;
    shade(ctx);
    const QRectF r = centred(ctx, 660, 340);
    d.panel(r, RED_BORDER, true);
    const QString title = QStringLiteral("SAIR DA PARTIDA?");
    d.text(title, QPointF(r.left(), r.top() + 82), QStringLiteral("ui_sp4"),
           d.fit(title, QStringLiteral("ui_sp4"), 52, r.width() - 60), YELLOW, r.width(),
           Qt::AlignHCenter, 3);
    // A player already out leaves nothing to abandon: the place won stays.
    const Rules* g = ctx.ui.g.get();
    // Seat 0 is the player. With no game at hand the note falls back to the one about abandoning.
    const QString note = g && !g->alive(0) ? QStringLiteral("Você já está fora: sua colocação fica no histórico.")
                                           : QStringLiteral("A partida conta como abandono no histórico.");
    d.text(note, QPointF(r.left(), r.top() + 148), QStringLiteral("ui"),
           d.fit(note, QStringLiteral("ui"), 30, r.width() - 60), QColor::fromRgba(IVORY),
           r.width(), Qt::AlignHCenter, 2);
    // Measured up from the bottom edge. With 40 at each side, two buttons of 270 leave 40 between
    // them in the 660 box.
    const double bw = 270, bh = 80, y = r.bottom() - 40 - bh;
    d.button_dark(QRectF(r.left() + 40, y, bw, bh), QStringLiteral("SAIR"), QStringLiteral("quit_yes"));
    d.button_gold(QRectF(r.right() - 40 - bw, y, bw, bh), QStringLiteral("CONTINUAR"),
                  QStringLiteral("quit_no"));
}

}  // namespace

// The painted result sheet takes this page once it is there; until then a plain page shows
// the outcome, the seats by placing and the three ways on.
void draw_result(DrawContext& ctx)
{
    if (!ctx.ui.g) return;
    // A true result means the page has been drawn, so the plain version below is skipped.
    if (draw_result_r57(ctx)) return;
    ViewDraw& d = ctx.d;
    const Rules& g = *ctx.ui.g;
    const double w = ctx.w(), h = ctx.h();
    // Covers the whole visible area, which can reach past the page, so nothing earlier shows at
    // the sides.
    ctx.p.fillRect(ctx.visible, QColor(0x0b, 0x16, 0x2c));
    const bool won = g.winner() == 0;
    d.text(won ? QStringLiteral("VITÓRIA!") : QStringLiteral("DERROTA"), QPointF(0, h * 0.2),
           QStringLiteral("title"), h * 0.11, won ? GOLD : LOSS_RED, w, Qt::AlignHCenter, 6);
    std::vector<int> seats = {0, 1, 2, 3};
    // A placement of 0 or less means no place yet; 99 sorts such a seat after the placed ones.
    const auto place = [&g](int s) {
        const int p = g.placement(s);
        return p > 0 ? p : 99;
    };
    // The stable sort keeps seats with equal keys, such as several without a place, in seat order.
    std::stable_sort(seats.begin(), seats.end(), [&](int a, int b) { return place(a) < place(b); });
    // Each row takes 6 % of the height and its panel 86 % of that, the rest being the gap to the
    // next row.
    const double row_h = h * 0.06, rw = std::min(w * 0.8, 760.0), x = (w - rw) / 2;
    double y = h * 0.28;
    for (const int seat : seats) {
        const QRectF r(x, y, rw, row_h * 0.86);
        d.panel(r, seat == 0 ? GOLD : QColor::fromRgba(PANEL_BORDER));
        const int p = g.placement(seat);
        const QString rank = p > 0 ? QStringLiteral("%1º").arg(p) : QStringLiteral("—");
        const double fs = r.height() * 0.55;
        d.text(rank, QPointF(r.left() + 24, r.center().y() + 0.36 * fs), QStringLiteral("ui_sp"), fs, GOLD);
        // The name starts 2.2 text sizes after the rank, and its size is fitted to the row's width
        // less three text sizes.
        d.text(ctx.ui.seat_name(seat).toUpper(), QPointF(r.left() + 24 + fs * 2.2, r.center().y() + 0.36 * fs),
               QStringLiteral("ui_sp"), d.fit(ctx.ui.seat_name(seat).toUpper(), QStringLiteral("ui_sp"), fs, rw - fs * 3),
               QColor::fromRgba(IVORY));
        y += row_h;
    }
    // On a page 1000 high the rows end at 520 and the buttons, 80 high, start at 550, 650 and 750.
    const double bw = std::min(w * 0.5, 480.0), bh = std::min(h * 0.08, 92.0);
    const double bx = (w - bw) / 2;
    y += h * 0.03;
    d.button_gold(QRectF(bx, y, bw, bh), QStringLiteral("JOGAR DE NOVO"), QStringLiteral("again"));
    d.button_dark(QRectF(bx, y + bh * 1.25, bw, bh), QStringLiteral("COMO JOGAR"),
                  QStringLiteral("over_tutorial"));
    d.button_dark(QRectF(bx, y + bh * 2.5, bw, bh), QStringLiteral("SAIR"), QStringLiteral("over_menu"));
}

// At an online table nothing pauses the server: over the menu, the quit box and the
// tutorial a line says the match goes on, with the player's time while it runs.
void draw_online_runs_on(DrawContext& ctx)
{
    XequeUi& ui = ctx.ui;
    if (!ui.online || !ui.g || (!ui.menu_open && !ui.confirm_quit && !ui.tutorial_from_game))
        return;
    // The countdown shows only while the game waits on seat 0; otherwise the line just says that
    // the match goes on.
    const bool mine = ui.g->state() == State::TURN_WAITING && ui.g->turn() == 0;
    // Rounds up, so 1 ms still shows as one second and zero appears only when the time is gone; a
    // negative rest also gives 0.
    const int secs = std::max(0, (ui.turn_left_ms + 999) / 1000);
    // Seconds are padded to two digits: 65 gives 1:05.
    const QString line =
        mine ? QStringLiteral("MESA ONLINE: SEU TEMPO CONTINUA CORRENDO · %1:%2")
                   .arg(secs / 60)
                   .arg(secs % 60, 2, 10, QLatin1Char('0'))
             : QStringLiteral("MESA ONLINE: A PARTIDA CONTINUA");
    ViewDraw& d = ctx.d;
    // Keeps 40 free at each side of the page, up to a width of 900; the text is fitted to 40 less
    // than that.
    const double room = std::min(ctx.w() - 80, 900.0);
    const double size = d.fit(line, QStringLiteral("ui_sp"), 30, room - 40);
    const QRectF band((ctx.w() - room) / 2, 28, room, 62);
    ctx.p.setPen(Qt::NoPen);
    ctx.p.setBrush(QColor(12, 8, 6, 220));
    ctx.p.drawRoundedRect(band, 14, 14);
    // Red compares the raw milliseconds, not the rounded seconds, and only on the player's own
    // turn.
    d.text(line, QPointF(band.left(), band.center().y() + 0.36 * size), QStringLiteral("ui_sp"), size,
           mine && ui.turn_left_ms <= XequeUi::LOW_TIME_MS ? LOSS_RED : GOLD, band.width(),
           Qt::AlignHCenter);
}

// Order matters: the later layer covers the earlier. With both the menu and the quit box open, the
// second shade also drops the menu's buttons and darkens the page to about 86 %. The online line
// and the flash line follow the shades and so stay bright.
void draw_overlays(DrawContext& ctx)
{
    if (ctx.ui.menu_open) draw_menu(ctx);
    if (ctx.ui.confirm_quit) draw_confirm(ctx);
    draw_online_runs_on(ctx);
    if (!ctx.ui.flash.isEmpty()) draw_flash_line(ctx);
}

}  // namespace xeque
