// Whose turn it is and what the player may do: the speech bubble, the turn banner, the clock
// meter, the XEQUE button with its hint balloon, the play button and the help lines.
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "party/table_chat.h"
#include "xeque/xeque_draw_context.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view.h"
#include "xeque/xeque_view_desk_pieces.h"

namespace xeque {

namespace {

const QColor RED(0xe0, 0x2a, 0x36);
const QColor GOLD(0xe8, 0xb2, 0x42);

// Only a count of exactly 1 takes the singular; 0 takes the plural like 2 or 3. The view is passed
// with its length because a string_view need not end in a NUL, and upper-casing happens after
// decoding so accented letters change too.
QString upper_name(Card c, int n)
{
    const auto& table = n == 1 ? NAMES : PLURAL;
    const std::string_view s = table[std::size_t(card_index(c))];
    return QString::fromUtf8(s.data(), qsizetype(s.size())).toUpper();
}

// visual is compared as Latin-1 with the key from clock_visual(), while word is decoded as UTF-8
// for display, so only word may hold accents.
struct StateWord {
    const char* visual;
    const char* word;
};

// A key missing from this table is shown as "NEUTRO" by the meter, yet segment_colour() paints it
// red. A new clock state therefore needs a look at both places.
constexpr std::array<StateWord, 5> STATE_WORDS = {{{"neutro", "NEUTRO"},
                                                   {"pulsando", "PULSANDO"},
                                                   {"perigo", "EM PERIGO"},
                                                   {"quase", "QUASE DISPARANDO"},
                                                   {"disparado", "DISPAROU!"}}};

// "perigo", "quase" and "disparado" share the final red, as does a key not named here.
QColor segment_colour(const QString& visual)
{
    if (visual == QLatin1String("neutro")) return GOLD;
    if (visual == QLatin1String("pulsando")) return QColor(0xb0, 0x68, 0xff);
    return RED;
}

}  // namespace

// The box is sized from the measured texts and then placed by the kind of plate its seat has. The
// count and the rest are measured apart because they use different fonts, and must be drawn with
// the same keys and size or the box no longer fits.
void XequeView::_draw_bubble(DrawContext& ctx)
{
    const XequeUi& ui = *_ui;
    // These tests come first because the seat indexes the plate arrays and the game is asked for
    // its target below.
    if (ui.bubble.seat < 0 || !ui.g || ui.phase == QLatin1String("mate")) return;
    const int seat = ui.bubble.seat;
    const bool desktop = ui.layout.name == QLatin1String("desktop");
    const double size = ui.layout.name == QLatin1String("portrait") ? 28 : 26;
    const QString count_key = desktop ? QStringLiteral("o7") : QStringLiteral("ui");
    const QString rest_key = desktop ? QStringLiteral("o7_sp") : QStringLiteral("ui_sp");
    const QString count = QString::number(ui.bubble.count);
    // The bubble's own target wins over the round's. With neither, the bubble shows just the count
    // and the multiplication sign.
    const std::optional<Card> target = ui.bubble.target ? ui.bubble.target : ui.g->target();
    const QString rest = QStringLiteral(" × ") + (target ? upper_name(*target, 1) : QString());
    const double w = _d.tw(count, count_key, size) + _d.tw(rest, rest_key, size) + (desktop ? 32 : 28);
    const double h = 42;
    const PlateSlot& slot = ctx.L.plates[std::size_t(seat)];
    QRectF box;
    if (slot.vertical()) {
        // A negative entry in _plate_top means no top is known for this plate; the bubble then
        // hangs from a point 140 above the slot's centre.
        const double top = _plate_top[std::size_t(seat)] >= 0 ? _plate_top[std::size_t(seat)] : slot.centre.y() - 140;
        // Upright, the row over the plates holds the round and the target's panel: the bubble
        // stands just inside the plate's top instead.
        const bool upright = ui.layout.name == QLatin1String("portrait");
        // With a plate top of 300, the upright bubble covers 302 to 344, inside the plate, and
        // otherwise 254 to 296, above it.
        box = QRectF(slot.centre.x() - w / 2, upright ? top + 2 : top - 4 - h, w, h);
    } else if (slot.kind == QLatin1String("hc")) {
        box = QRectF(slot.rect.right() + 10, slot.rect.center().y() - h / 2, w, h);
    } else {
        box = QRectF(slot.rect.right() + 14, slot.rect.top() + 6, w, h);
    }
    // Stored before the desktop branch returns, so the box is known in every layout.
    _bubble_box = box;
    if (desktop) {
        DeskPieces::bubble_style(ctx, box, box.center().y(), count, rest, size);
        return;
    }
    ctx.p.setPen(QPen(QColor::fromRgba(EDGE_DARK), 3));
    ctx.p.setBrush(QColor(0xf6, 0xec, 0xd2));
    ctx.p.drawRoundedRect(box, 10, 10);
    // Text is placed by its baseline, so it goes 0.36 of the font size below the middle to look
    // centred; the other labels here use the same factor.
    const double base = box.center().y() + 0.36 * size;
    const double x = box.left() + (desktop ? 16 : 14);
    _d.text(count, QPointF(x, base), count_key, size, RED);
    _d.text(rest, QPointF(x + _d.tw(count, count_key, size), base), rest_key, size, QColor::fromRgba(BROWN));
}

// The cases are ordered: a running phase hides whose turn it is, then comes seat 0's own turn,
// then another seat's, then the round number. The game must exist when this runs, since its state
// decides the label.
void XequeView::_draw_turn_banner(DrawContext& ctx)
{
    // The deck intro and the announcements hold the screen: no turn is told over them.
    if (_ui->intro_anim >= 0 || _ui->slam.t >= 0) return;
    if (desk(*_ui)) {
        DeskPieces::turn_banner(ctx);
        return;
    }
    const XequeUi& ui = *_ui;
    const Rules& g = *ui.g;
    const QRectF r = ctx.L.turn;
    QString label, timer;
    QColor fill(0xff, 0xd2, 0x57), ink = QColor::fromRgba(BROWN);
    if (!ui.phase.isEmpty()) {
        label = QStringLiteral("XEQUE!");
        fill = QColor(0xf0, 0x7a, 0x22);
    } else if (g.state() == State::TURN_WAITING && g.turn() == 0) {
        label = QStringLiteral("SUA VEZ");
        // Rounds up to whole seconds, so 0:00 appears only once the time is gone: 1 ms left gives
        // 1, 60001 ms gives 61. A negative rest counts as 0.
        const int secs = std::max(0, (ui.turn_left_ms + 999) / 1000);
        // The seconds are padded to two digits: 65 becomes "1:05".
        timer = QStringLiteral("%1:%2").arg(secs / 60).arg(secs % 60, 2, 10, QLatin1Char('0'));
    } else if (g.state() == State::TURN_WAITING) {
        label = QStringLiteral("VEZ DE ") + ui.seat_name(g.turn()).toUpper();
        fill = QColor(0x9f, 0xd0, 0xff);
        ink = QColor(0x0a, 0x1a, 0x3a);
    } else {
        label = QStringLiteral("RODADA %1").arg(g.round_no());
    }
    // The timer text is filled only on seat 0's own turn, so a non-empty timer doubles as the test
    // for that turn here and below.
    const bool low = !timer.isEmpty() && ui.turn_left_ms <= XequeUi::LOW_TIME_MS;
    if (!timer.isEmpty()) _mark_live(r.adjusted(-8, -8, 8, 8));
    if (low) {
        // One pulse lasts about half a second (2π / 12), and the frame's opacity swings between
        // 0.4 and 1.
        const double pulse = 0.5 + 0.5 * std::sin(12 * ui.t);
        _d.rect_aa(r.adjusted(-4, -4, 4, 4), QColor::fromRgbF(0.88f, 0.16f, 0.21f, float(0.4 + 0.6 * pulse)), 3);
    }
    _d.panel(r, QColor::fromRgba(EDGE_DARK), false, fill.lighter(112), fill);
    const double size = 0.62 * r.height();
    const bool portrait = ui.layout.name == QLatin1String("portrait");
    if (timer.isEmpty()) {
        const double s = _d.fit(label, QStringLiteral("ui_sp"), size, r.width() - 30);
        _d.text(label, QPointF(r.left() + 15, r.center().y() + 0.36 * s), QStringLiteral("ui_sp"), s, ink,
                portrait ? r.width() - 30 : -1, portrait ? Qt::AlignHCenter : Qt::AlignLeft);
        return;
    }
    // The timer keeps its full size and only the label shrinks. The 45 units set aside are 15 at
    // each end and 15 between the two.
    const double tw = _d.tw(timer, QStringLiteral("ui_sp"), size);
    const double s = _d.fit(label, QStringLiteral("ui_sp"), size, r.width() - 45 - tw);
    _d.text(label, QPointF(r.left() + 15, r.center().y() + 0.36 * s), QStringLiteral("ui_sp"), s, ink);
    // Changes every quarter second: at t = 1.1 the step is 4 and the digits are red, at t = 1.3 it
    // is 5 and they take the normal ink.
    const bool red = low && int(std::floor(ui.t / 0.25)) % 2 == 0;
    _d.text(timer, QPointF(r.right() - 15 - tw, r.center().y() + 0.36 * size), QStringLiteral("ui_sp"), size,
            red ? RED : ink);
}

// Shows one clock, that of the seat clock_focus() picks. The measures are shares of the panel's
// size, so the meter scales with its rectangle.
void XequeView::_draw_meter(DrawContext& ctx)
{
    if (desk(*_ui)) {
        DeskPieces::meter(ctx);
        return;
    }
    XequeUi& ui = *_ui;
    const QRectF r = ctx.L.meter;
    const int seat = ui.clock_focus();
    const QString visual = ui.clock_visual(seat);
    // A fired clock overrides the counters: the chance reads 100% and all five segments are lit,
    // whatever clock_next_chance() and clock_used() return.
    const bool fired = visual == QLatin1String("disparado");
    _d.panel(r);
    const double pad = r.height() * 0.1;
    const double title = r.height() * 0.16;
    _d.text(QStringLiteral("RELÓGIO DE XEQUE"), QPointF(r.left() + pad, r.top() + pad + title * 0.9),
            QStringLiteral("ui_sp"), _d.fit(QStringLiteral("RELÓGIO DE XEQUE"), QStringLiteral("ui_sp"), title, r.width() * 0.66),
            QColor::fromRgba(PANEL_BORDER));
    // The chance of the next pull, top right.
    const double chance = fired ? 1.0 : ui.clock_next_chance(seat);
    // Blends the percentage from gold to red: up to 12% it is pure gold, 42% lies halfway, and
    // from 72% it is pure red.
    const double ct = std::clamp((chance - 0.12) / 0.6, 0.0, 1.0);
    const QColor pct_col = QColor::fromRgbF(float(GOLD.redF() + (RED.redF() - GOLD.redF()) * ct),
                                            float(GOLD.greenF() + (RED.greenF() - GOLD.greenF()) * ct),
                                            float(GOLD.blueF() + (RED.blueF() - GOLD.blueF()) * ct));
    const QString pct = QStringLiteral("%1%").arg(int(std::lround(chance * 100)));
    _d.text(pct, QPointF(r.left(), r.top() + pad + title * 1.1), QStringLiteral("ui"), title * 1.4, pct_col,
            r.width() - pad, Qt::AlignRight, 2);
    // Five segments.
    const int used = ui.clock_used(seat);
    const int lit = fired ? 5 : used;
    // While the loser's clock is being resolved, the first unlit segment flashes, 0.2 s on and 0.2
    // s off. With two used, segments 0 and 1 stay lit and segment 2 flashes.
    const bool blink = ui.phase == QLatin1String("clock") && ui.result && ui.result->loser == seat &&
                       int(std::floor(ui.t / 0.2)) % 2 == 0;
    const double gap = r.width() * 0.02;
    const double sx = r.left() + pad, sw = r.width() - 2 * pad;
    // Five segments have four gaps between them, so the row ends exactly at the right padding. In
    // a panel of 400 by 200 the row is 360 wide, a gap is 8 and a segment 65.6.
    const double seg = (sw - 4 * gap) / 5;
    const double sy = r.top() + r.height() * 0.38, sh = r.height() * 0.22;
    const QColor colour = segment_colour(visual);
    for (int i = 0; i < 5; ++i) {
        const QRectF s(sx + i * (seg + gap), sy, seg, sh);
        ctx.p.fillRect(s.adjusted(-1, -1, 1, 1), QColor(0x0a, 0x12, 0x26));
        ctx.p.fillRect(s, QColor(0x10, 0x1d, 0x3a));
        if (i < lit || (blink && i == used)) ctx.p.fillRect(s.adjusted(2, 2, -2, -2), colour);
    }
    // The state word and the owner.
    QString word = QStringLiteral("NEUTRO");
    for (const StateWord& sw_ : STATE_WORDS) {
        if (visual == QLatin1String(sw_.visual)) word = QString::fromUtf8(sw_.word);
    }
    const double ws = _d.fit(word, QStringLiteral("ui_sp"), r.height() * 0.18, r.width() * 0.62);
    const double base = r.bottom() - pad;
    _d.text(word, QPointF(sx, base), QStringLiteral("ui_sp"), ws, colour);
    const QString owner = seat == 0 ? QStringLiteral("Seu relógio") : ui.seat_name(seat);
    const double os = _d.fit(owner, QStringLiteral("ui"), r.height() * 0.16, r.width() * 0.34);
    _d.text(owner, QPointF(r.left(), base), QStringLiteral("ui"), os, QColor::fromRgba(IVORY), r.width() - pad,
            Qt::AlignRight);
}

// The order of the tests decides: a running phase gives "ativado" even when no challenge is
// possible, and a press wins over the hover that usually comes with it. The returned words also
// become part of the picture's file name in _xeque_art().
QString XequeView::xeque_button_state(const XequeUi& ui, bool active)
{
    if (active || !ui.phase.isEmpty()) return QStringLiteral("ativado");
    if (!ui.can_human_challenge()) return QStringLiteral("desabilitado");
    if (ui.pressed_id == QLatin1String("xeque")) return QStringLiteral("pressionado");
    if (ui.hover_id == QLatin1String("xeque")) return QStringLiteral("hover");
    return QStringLiteral("normal");
}

void XequeView::_draw_xeque_button(DrawContext& ctx, bool active)
{
    if (desk(*_ui)) {
        DeskPieces::xeque_button(ctx, active);
        return;
    }
    const XequeUi& ui = *_ui;
    const bool enabled = ui.can_human_challenge();
    const QString state = xeque_button_state(ui, active);
    QRectF r;
    // Here the layout gives a centre and a scale, not a rectangle: size 1 makes a button 202 high
    // and about 336 wide.
    if (ctx.L.xeque) {
        const double h = 202 * ctx.L.xeque->size;
        const double w = h * 864 / 520;
        r = QRectF(ctx.L.xeque->at - QPointF(w / 2, h / 2), QSizeF(w, h));
    } else if (ctx.L.xeque_rect) {
        // The desktop frame around the art is the desktop table's; the art alone serves until then.
        r = *ctx.L.xeque_rect;
    } else {
        return;
    }
    // Only the picture sinks by 3 when pressed. The click area below is built from r, so it does
    // not move under the pointer.
    const QRectF drawn = state == QLatin1String("pressionado") ? r.translated(0, 3) : r;
    _xeque_art(ctx, drawn, state, enabled);
    // The button takes clicks only when a challenge is possible and no phase runs. The area is
    // drawn in by 8% of the height on each side, about 16 for a height of 202.
    if (enabled && ui.phase.isEmpty()) {
        const double m = 0.08 * r.height();
        _d.hit(r.adjusted(m, m, -m, -m), QStringLiteral("xeque"));
        const bool calling = state == QLatin1String("normal") || state == QLatin1String("hover");
        // Just the place for the balloon is noted here, and a pressed button does not note it.
        if (calling && ui.hint_on) _xeque_hint_rect = r;
    }
}

// Paints from back to front: halos, the button's picture, then the brightening overlay and the
// band of light. The last two belong only to a button that calls for a click.
void XequeView::_xeque_art(DrawContext& ctx, const QRectF& r, const QString& state, bool enabled)
{
    const XequeUi& ui = *_ui;
    const auto pic = [&ui](const QString& s) {
        return ui.art.image(QStringLiteral("xeque/art/interface/botao_xeque_r125_%1.png").arg(s));
    };
    const QImage img = pic(state);
    const bool calling = enabled && ui.phase.isEmpty() &&
                         (state == QLatin1String("normal") || state == QLatin1String("hover"));
    const double t = ui.t;
    QRectF at = r;
    // The margin of 32 takes in the widest halo at 26, and the extra 5% of the height at the sides
    // takes in the shake.
    if (calling) _mark_live(r.adjusted(-32 - 0.05 * r.height(), -32, 32 + 0.05 * r.height(), 32));
    if (calling) {
        // A shake that dies away, at the start of every 3 s.
        const double st = std::fmod(t, 3.0);
        if (st < 0.42) {
            const double k = st / 0.42;
            // Two and a half swings whose reach shrinks in a straight line to zero, so the button
            // comes to rest without a jump. At a height of 202 the first swing reaches about 9
            // units.
            at.translate(0.05 * r.height() * (1 - k) * std::sin(k * 2.5 * 2 * M_PI), 0);
        }
        const double p = 0.5 + 0.5 * std::sin(4.2 * t);
        const QImage glow_src = _d.tinted(img, {1.0, 0.78, 0.25, 1});
        // The three halos kept as one picture at full strength and copied with the pulse as
        // its opacity: three translucent copies a frame went through Qt's per-line path.
        QPainter& q = ctx.p;
        // The pulse multiplies the opacity already set on the painter, which is put back
        // afterwards so the button itself is not dimmed.
        const double was = q.opacity();
        q.setOpacity(was * (0.45 + 0.55 * p));
        // The key names what changes the picture, the state and the width. The pulse and the
        // shaken position stay out of it, as they change from frame to frame. The 26 around the
        // button must match the widest halo below.
        _d.kept(QStringLiteral("xeque_halo_%1_%2").arg(state).arg(at.width()), at.adjusted(-26, -26, 26, 26), [&] {
            for (int i = 0; i < 3; ++i) {
                const double g = std::array<double, 3>{8, 17, 26}[std::size_t(i)];
                _d.tex_rect(glow_src, at.adjusted(-g, -g, g, g), {1, 1, 1, 0.32 - 0.09 * i});
            }
        });
        q.setOpacity(was);
    } else if (state == QLatin1String("ativado")) {
        const double q = 0.5 + 0.5 * std::sin(10 * t);
        const QImage glow_src = _d.tinted(img, {1.0, 0.2, 0.15, 1});
        for (int i = 0; i < 3; ++i) {
            const double g = std::array<double, 3>{6, 13, 20}[std::size_t(i)];
            _d.tex_rect(glow_src, at.adjusted(-g, -g, g, g), {1, 1, 1, (0.2 - 0.05 * i) * (0.6 + 0.4 * q)});
        }
    }
    if (img.isNull()) {
        _d.panel(at, enabled ? QColor(0xff, 0xd2, 0x57) : QColor(0x55, 0x5a, 0x60), false,
                 QColor(0xb0, 0x1a, 0x22), QColor(0x6a, 0x0c, 0x12));
        _d.text(QStringLiteral("XEQUE"), QPointF(at.left(), at.center().y() + 0.36 * at.height() * 0.4),
                QStringLiteral("ui_sp4"), at.height() * 0.4, QColor::fromRgba(IVORY), at.width(), Qt::AlignHCenter, 3);
    } else {
        _d.tex_rect(img, at);
    }
    if (!calling) return;
    const double p = 0.5 + 0.5 * std::sin(4.2 * t);
    // The hover picture fades in and out over the base with the same 4.2 rhythm as the halos, so
    // both brighten together.
    _d.tex_rect(pic(QStringLiteral("hover")), at, {1, 1, 1, 0.85 * p});
    // A band of light sweeping across.
    const double sweep = std::fmod(t, 2.4) / 2.4;
    // The band crosses in the first 1.08 s of each 2.4 s and is absent for the rest.
    if (sweep < 0.45) {
        const double k = sweep / 0.45;
        const double x = at.left() + at.width() * (0.2 + 0.6 * k);
        const double bw = 0.07 * at.width(), lean = 0.06 * at.width();
        const double y0 = at.top() + 0.3 * at.height(), y1 = at.top() + 0.72 * at.height();
        QPolygonF band({QPointF(x + lean, y0), QPointF(x + lean + bw, y0), QPointF(x + bw, y1), QPointF(x, y1)});
        ctx.p.setPen(Qt::NoPen);
        // The sine is zero at both ends of the crossing, so the band fades in and out instead of
        // popping up at the edges.
        ctx.p.setBrush(QColor::fromRgbF(1, 1, 1, float(0.28 * std::sin(M_PI * k))));
        ctx.p.drawPolygon(band);
    }
}

// Everything hangs from the pointer's tip: the box stands 0.7 of the font size above it, and the
// tip bobs up and down by 4% of the button's height.
void XequeView::_xeque_hint_balloon(DrawContext& ctx, const QRectF& r)
{
    const bool portrait = _ui->layout.name == QLatin1String("portrait");
    const double fs = std::clamp(0.2 * r.height(), 18.0, portrait ? 38.0 : 30.0);
    const QString l1 = QStringLiteral("DESCONFIOU?"), l2 = QStringLiteral("DÊ XEQUE!");
    const double lw = std::max(_d.tw(l1, QStringLiteral("ui_sp"), fs), _d.tw(l2, QStringLiteral("ui_sp"), fs));
    const double bob = 0.04 * r.height() * std::sin(2.6 * _ui->t);
    const double w = lw + 1.6 * fs, h = 2.7 * fs;
    // Where the chat's button stands above the XEQUE button the balloon stays under it, its
    // point reaching into the button instead: the chat's button lies over the whole table.
    double drop = 0;
    const bool docked = _ui->host && (_ui->online || _ui->host->table_chat().local()) && !_ui->chat_blocked();
    if (!portrait && docked) {
        // The top edge is taken at the highest point of the bob, not at its present height, so the
        // drop stays steady while the balloon moves. If that edge is at 90 and the chat ends at
        // 100, the balloon goes down by 18.
        const double highest = r.top() - 0.04 * r.height() - 0.7 * fs - h;
        drop = std::max(0.0, ctx.L.chat.bottom() + 8 - highest);
    }
    const QPointF tip(r.left() + 0.1 * r.width(), r.top() + drop + bob);
    double x = tip.x() - w * 0.25;
    // Near a window edge the box slides but the tip stays on the button. The balloon must be no
    // wider than the window less 24, because std::clamp needs its bounds in order.
    x = std::clamp(x, 12.0, ctx.w() - 12 - w);
    const QRectF box(x, tip.y() - 0.7 * fs - h, w, h);
    _hint_box = box;
    QPainterPath path;
    path.addRoundedRect(box, 0.55 * fs, 0.55 * fs);
    // The pointer's base reaches 1 unit into the box, so that simplified() can merge both into one
    // outline with no border line between them.
    QPolygonF pointer({QPointF(tip.x() - 0.35 * fs, box.bottom() - 1), QPointF(tip.x() + 0.35 * fs, box.bottom() - 1), tip});
    path.addPolygon(pointer);
    path = path.simplified();
    _mark_live(box.adjusted(-4, -0.04 * r.height() - 4, 8, 0.04 * r.height() + 0.8 * fs + 10));
    ctx.p.setPen(Qt::NoPen);
    ctx.p.setBrush(QColor(0, 0, 0, 90));
    ctx.p.drawPath(path.translated(3, 4));
    ctx.p.setPen(QPen(QColor::fromRgba(PANEL_BORDER), 3));
    ctx.p.setBrush(QColor(0xf6, 0xec, 0xd2));
    ctx.p.drawPath(path);
    _d.text(l1, QPointF(box.left(), box.top() + 1.15 * fs), QStringLiteral("ui_sp"), fs, QColor(0x7a, 0x10, 0x18),
            box.width(), Qt::AlignHCenter);
    _d.text(l2, QPointF(box.left(), box.top() + 2.25 * fs), QStringLiteral("ui_sp"), fs, RED, box.width(),
            Qt::AlignHCenter);
}

// One button serves for accepting and for playing cards; the id given to it tells the click's
// receiver which was meant.
void XequeView::_draw_play_button(DrawContext& ctx)
{
    if (desk(*_ui)) {
        DeskPieces::play_button(ctx);
        return;
    }
    const XequeUi& ui = *_ui;
    const bool portrait = ui.layout.name == QLatin1String("portrait");
    // 1. The chat half beside it, where the table chat is docked.
    if (!portrait && chat_drawn()) _draw_chat_half(ctx, ctx.L.chat);
    QRectF r = ctx.L.play;
    // Upright, the chat has no place of its own, so it takes the right half of a split play
    // button; r is narrowed before the button is drawn.
    if (portrait && chat_split()) {
        const auto [left, right] = split_rects();
        r = left;
        _draw_chat_half(ctx, right);
    }
    const double size = 0.66 * r.height();
    if (ui.can_human_accept()) {
        _d.button_gold(r, QStringLiteral("ACEITAR"), QStringLiteral("accept"), true, size);
    } else if (_live_turn() && !ui.can_human_play()) {
        // On the player's turn with nothing playable the button still takes clicks, under an id of
        // its own, so a click can be told apart from a real play.
        _d.button_gold(r, QStringLiteral("JOGAR CARTAS"), QStringLiteral("play_empty"), true, size);
    } else {
        _d.button_gold(r, QStringLiteral("JOGAR CARTAS"), QStringLiteral("play"), ui.can_human_play(), size);
    }
}

void XequeView::_draw_hint(DrawContext& ctx)
{
    if (desk(*_ui)) {
        DeskPieces::hint(ctx);
        return;
    }
    if (!ctx.L.hint) return;
    const QStringList lines = _ui->help_text();
    // An empty first line hides the whole panel, even if later lines hold text.
    if (lines.isEmpty() || lines[0].isEmpty()) return;
    const double fs = ctx.L.hint->size;
    const QPointF c = ctx.L.hint->at;
    double w = 0;
    for (const QString& l : lines) w = std::max(w, _d.rich_width(l, QStringLiteral("ui"), fs));
    // The layout's point is the first line's baseline, centred across. With two lines at size 20
    // and a baseline of 500, the panel runs from 478 to 542 and the second baseline is 526; 22
    // units stay free on each side of the widest line.
    const QRectF panel(c.x() - (w + 44) / 2, c.y() - 1.1 * fs, w + 44, 1.3 * fs * lines.size() + 0.6 * fs);
    _d.panel(panel);
    for (int i = 0; i < lines.size(); ++i) {
        _d.rich(lines[i], QPointF(c.x(), c.y() + 1.3 * fs * i), QStringLiteral("ui"), fs,
                QColor::fromRgba(IVORY), QColor(0xff, 0xd2, 0x57));
    }
}

}  // namespace xeque
