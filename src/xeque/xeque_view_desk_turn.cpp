/*
 * Draws the turn banner, the large clock meter, the two action buttons and the hint lines. Each
 * piece takes its place from the layout and draws nothing of its own when that place is empty or
 * absent. What it shows is read from the XequeUi on each call, and blinking and pulsing are
 * computed from ui.t, so no animation state is kept here. The buttons register their hits only
 * while they can be used.
 */
#include "xeque/xeque_view_desk_pieces.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "xeque/xeque_draw_context.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view.h"
#include "xeque/xeque_view_desk_tones.h"

namespace xeque {

using namespace desk_tones;

namespace {

// "perigo", "quase" and "disparado" each have their own words here but share one red in
// state_colour.
QString state_words(const QString& visual)
{
    if (visual == QLatin1String("pulsando")) return QStringLiteral("PULSANDO");
    if (visual == QLatin1String("perigo")) return QStringLiteral("EM PERIGO");
    if (visual == QLatin1String("quase")) return QStringLiteral("QUASE DISPARANDO");
    if (visual == QLatin1String("disparado")) return QStringLiteral("DISPAROU!");
    return QStringLiteral("NEUTRO");
}

}  // namespace

// --- turn, meter, buttons, hint ---

void DeskPieces::turn_banner(DrawContext& ctx)
{
    XequeUi& ui = ctx.ui;
    const QRectF r = ctx.L.turn;
    if (r.isEmpty() || !ui.g) return;
    const Rules& g = *ui.g;
    QString label, timer;
    bool red = false;
    QColor col = OFF_WHITE;
    // A running phase wins over the turn state, so the red label shows even if a turn is waiting,
    // and no timer is set.
    if (!ui.phase.isEmpty()) {
        label = QStringLiteral("XEQUE!");
        red = true;
    } else if (g.state() == State::TURN_WAITING && g.turn() == 0) {
        label = QStringLiteral("SUA VEZ");
        col = QColor(0xff, 0xd2, 0x57);
        // Rounded up, so 61200 ms gives 62 and reads 1:02, and 0:00 appears only once no time is
        // left.
        const int secs = int(std::ceil(ui.turn_left_ms / 1000.0));
        timer = QStringLiteral("%1:%2").arg(secs / 60).arg(secs % 60, 2, 10, QLatin1Char('0'));
    } else if (g.state() == State::TURN_WAITING) {
        label = QStringLiteral("VEZ DE ") + ui.seat_name(g.turn()).toUpper();
    } else {
        label = QStringLiteral("RODADA %1").arg(g.round_no());
    }
    // Tied to the timer text, so the warning can show only on seat 0's own turn.
    const bool low = !timer.isEmpty() && ui.turn_left_ms <= XequeUi::LOW_TIME_MS;
    // The timer counts down by itself.
    if (!timer.isEmpty()) ctx.view._mark_live(r.adjusted(-9, -9, 9, 9));
    // Comes after _mark_live so that the counting timer stays marked even when this pass skips the
    // banner.
    if (ctx.d.outside(r.adjusted(-21, -21, 21, 21))) return;
    if (low) {
        ctx.p.save();
        ctx.p.setPen(QPen(with_alpha(QColor(0xff, 0x3a, 0x30), 0.25 + 0.2 * std::sin(12 * ui.t)), 4));
        ctx.p.setBrush(Qt::NoBrush);
        ctx.p.drawRect(r.adjusted(-7, -7, 7, 7));
        ctx.p.restore();
    }
    if (red) npanel(ctx, r, 0, QColor(0xff, 0x5a, 0x52), true, false, QColor(0x8f, 0x0f, 0x1c), QColor(0x4a, 0x06, 0x0e));
    else npanel(ctx, r);
    const QString key = QStringLiteral("o7_sp");
    if (timer.isEmpty()) {
        const double size = ctx.d.fit(label, key, 30, r.width() - 36);
        otext(ctx, label, QPointF(r.left(), r.center().y() + 0.36 * size), key, size, col, r.width(), Qt::AlignHCenter);
        return;
    }
    otext(ctx, label, QPointF(r.left() + 22, r.center().y() + 0.36 * 30), key, 30, col);
    const bool blink_red = low && int(std::floor(4 * ui.t)) % 2 == 0;
    otext(ctx, timer, QPointF(r.left(), r.center().y() + 0.36 * 30), QStringLiteral("o7"), 30,
          blink_red ? QColor(0xff, 0x4a, 0x42) : OFF_WHITE, r.width() - 22, Qt::AlignRight);
}

void DeskPieces::meter(DrawContext& ctx)
{
    XequeUi& ui = ctx.ui;
    const QRectF r = ctx.L.meter;
    if (r.isEmpty() || !ui.g) return;
    if (ctx.d.outside(r.adjusted(-8, -8, 8, 8))) return;
    // The readings below all belong to this one seat, so the percentage, segments, words and
    // owner's name agree.
    const int seat = ui.clock_focus();
    npanel(ctx, r, 0, QColor::fromRgba(FRAME_GOLD), false, true);
    otext(ctx, QStringLiteral("RELÓGIO DE XEQUE"), QPointF(r.left() + 18, r.top() + 34), QStringLiteral("o7_sp3"),
          18, GOLD_TXT, -1, Qt::AlignLeft, 3);
    const QString visual = ui.clock_visual(seat);
    const bool fired = visual == QLatin1String("disparado");
    const double chance = fired ? 1.0 : ui.clock_next_chance(seat);
    const QString pct = QStringLiteral("%1%").arg(int(std::lround(chance * 100)));
    otext(ctx, pct, QPointF(r.left(), r.top() + 36), QStringLiteral("o7"), 26,
          mix(QColor::fromRgba(CREAM_TXT), QColor(0xff, 0x4a, 0x42), (chance - 0.12) / 0.6), r.width() - 18,
          Qt::AlignRight, 3);
    const int used = ui.clock_used(seat);
    const bool blink = blink_segment(ui, seat) && int(std::floor(5 * ui.t)) % 2 == 0;
    const double gap = 7, h = 29;
    // Side margins of 18 and the four gaps come off first: a meter 400 wide leaves (400 - 36 - 28)
    // / 5 = 67.2 for a segment.
    const double seg_w = (r.width() - 36 - 4 * gap) / 5;
    const double y = r.top() + 50;
    for (int i = 0; i < 5; ++i) {
        const QRectF s(r.left() + 18 + i * (seg_w + gap), y, seg_w, h);
        // A fired clock lights all five whatever used says. Otherwise the first used ones are lit
        // and, during the clock phase, the next one blinks if the focused seat is the loser.
        const bool lit = fired || i < used || (blink && i == used);
        ctx.p.fillRect(s.adjusted(-1.5, -1.5, 1.5, 1.5), RIM);
        if (lit) {
            const QColor c = state_colour(visual);
            ctx.p.fillRect(s, c);
            ctx.p.fillRect(QRectF(s.left(), s.top(), s.width(), 5), DeskCanvas::lighten(c, 0.35));
        } else {
            ctx.p.fillRect(s, QColor::fromRgba(STEEL));
            ctx.p.fillRect(s.adjusted(1.5, 1.5, -1.5, -1.5), QColor(0x0a, 0x14, 0x2a));
        }
    }
    const QString words = state_words(visual);
    const double ws = ctx.d.fit(words, QStringLiteral("o7_sp3"), 27, 0.6 * r.width());
    otext(ctx, words, QPointF(r.left() + 18, r.bottom() - 16), QStringLiteral("o7_sp3"), ws, state_colour(visual));
    const QString who = seat == 0 ? QStringLiteral("Seu relógio") : ui.seat_name(seat);
    const double hs = ctx.d.fit(who, QStringLiteral("o6"), 20, 0.36 * r.width());
    otext(ctx, who, QPointF(r.left(), r.bottom() - 16), QStringLiteral("o6"), hs, OFF_WHITE, r.width() - 18,
          Qt::AlignRight, 3);
}

void DeskPieces::xeque_button(DrawContext& ctx, bool active)
{
    XequeUi& ui = ctx.ui;
    if (!ctx.L.xeque_rect) return;
    const QRectF r = *ctx.L.xeque_rect;
    const bool enabled = ui.can_human_challenge();
    const QString state = XequeView::xeque_button_state(ui, active);
    if (state == QLatin1String("ativado")) {
        // The factor moves between 0.6 and 1. The rings sit 4 to 20 out with pens 4 wide, so they
        // touch edge to edge and reach 22 beyond r.
        const double pulse = 0.6 + 0.4 * (0.5 + 0.5 * std::sin(10 * ui.t));
        ctx.p.save();
        ctx.p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 5; ++i) {
            const double d = 4 * (i + 1);
            ctx.p.setPen(QPen(with_alpha(QColor(0xff, 0x30, 0x2a), (0.22 - 0.04 * i) * pulse), 4));
            ctx.p.drawRect(r.adjusted(-d, -d, d, d));
        }
        ctx.p.restore();
    }
    // Only the art sinks by 3; the hit below keeps r, so the target does not move under the
    // pointer during a press.
    const QRectF drawn = state == QLatin1String("pressionado") ? r.translated(0, 3) : r;
    ctx.view._xeque_art(ctx, drawn, state, enabled);
    // During a phase the art still shows, but no hit is registered.
    if (enabled && ui.phase.isEmpty()) {
        ctx.d.hit(r, QStringLiteral("xeque"));
        const bool calling = state == QLatin1String("normal") || state == QLatin1String("hover");
        if (calling && ui.hint_on) ctx.view._xeque_hint_rect = r;
    }
}

void DeskPieces::play_button(DrawContext& ctx)
{
    XequeUi& ui = ctx.ui;
    XequeView& v = ctx.view;
    // Comes before the test on the play rectangle, so the chat is drawn even when the layout has
    // no play button.
    if (v.chat_drawn()) v._draw_chat_half(ctx, ctx.L.chat);
    const QRectF r = ctx.L.play;
    if (r.isEmpty()) return;
    QString label = QStringLiteral("JOGAR CARTAS"), id = QStringLiteral("play");
    bool enabled = ui.can_human_play();
    // Accepting outranks playing. On a live turn where can_human_play is false the label stays,
    // but the id becomes "play_empty" and the button still takes a hit. In the remaining cases it
    // is dimmed and gets none.
    if (ui.can_human_accept()) {
        label = QStringLiteral("ACEITAR");
        id = QStringLiteral("accept");
        enabled = true;
    } else if (live_turn(ui) && !ui.can_human_play()) {
        id = QStringLiteral("play_empty");
        enabled = true;
    }
    // Compared only after id is settled, since hover and press are matched by that id.
    const bool hover = enabled && ui.hover_id == id;
    const bool pressed = enabled && ui.pressed_id == id;
    const QRectF at = pressed ? r.translated(0, 2) : r;
    if (enabled) {
        const QColor top = hover ? DeskCanvas::lighten(QColor(0xa0, 0x1c, 0x2c), 0.12) : QColor(0xa0, 0x1c, 0x2c);
        npanel(ctx, at, 0, QColor::fromRgba(FRAME_GOLD), false, false, top, QColor(0x4a, 0x09, 0x11));
    } else {
        npanel(ctx, at, 0, QColor(0x6a, 0x48, 0x2a), false, false, QColor(0x4a, 0x1a, 0x20), QColor(0x2a, 0x0c, 0x10));
    }
    const QString key = QStringLiteral("o7_sp");
    const double size = ctx.d.fit(label, key, 42, at.width() - 50);
    otext(ctx, label, QPointF(at.left(), at.center().y() + 0.36 * size), key, size,
          enabled ? QColor(0xff, 0xf3, 0xd8) : QColor(0xa0, 0x8a, 0x80), at.width(), Qt::AlignHCenter);
    if (enabled) ctx.d.hit(r, id);
}

void DeskPieces::hint(DrawContext& ctx)
{
    if (!ctx.L.hint) return;
    const QStringList lines = ctx.ui.help_text();
    if (lines.isEmpty() || lines[0].isEmpty()) return;
    const QPointF c = ctx.L.hint->at;
    // A fixed box of 1400 by 90 stands in for the text's extent, so nothing is measured before the
    // test. It reaches 50 below the first baseline, and the second lies at 27.
    if (ctx.d.outside(QRectF(c.x() - 700, c.y() - 40, 1400, 90))) return;
    for (int i = 0; i < lines.size() && i < 2; ++i)
        rich(ctx, lines[i], QPointF(c.x(), c.y() + 27 * i), true, 21, QColor::fromRgba(CREAM_TXT),
             QColor(0xff, 0xd2, 0x57), QStringLiteral("o6_sp"), QStringLiteral("o6_sp"), 3, 3);
}

}  // namespace xeque
