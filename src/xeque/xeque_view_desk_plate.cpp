/*
 * Draws a seat's plate with its portrait, name, tag, crowns, clock, status chip and card count,
 * and also the background and text of a speech bubble. plate reads the seat's status once and
 * derives the border, glow and greyed tones from its id. It then follows an upright or a wide
 * layout, placing each part and handing it to its own function. Hits and live marks are registered
 * before the early return for a plate outside the drawn area, and that order has to stay.
 */
#include "xeque/xeque_view_desk_pieces.h"

#include <QPainter>
#include <array>
#include <algorithm>
#include <cmath>

#include "party/table_host.h"
#include "voice/voice_glyph.h"
#include "xeque/xeque_draw_context.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view_desk_tones.h"

namespace xeque {

using namespace desk_tones;

namespace {

struct StatusLook {
    const char* id;
    QRgb fill, edge, text;
    bool glow;
};

// A chip's glow is separate from its plate's: "pensando" glows here but not in plate_glows, and
// "sua_vez" the other way round. An id missing from this table gets the neutral chip at the end of
// status_chip.
constexpr std::array<StatusLook, 6> STATUS_LOOKS = {{
    {"sua_vez", 0xffffd257, 0xfffff0b0, 0xff2a1505, false},
    {"pensando", 0xff0f2d5e, 0xff86bdf5, 0xffd8ecff, true},
    {"em_risco", 0xff8f0f1c, 0xffff5a52, 0xfffff1ec, true},
    {"xeque_mate", 0xffc11a28, 0xffff7a70, 0xfffff6ee, true},
    {"com_o_relogio", 0xff2a1544, 0xffb880ff, 0xffeedcff, true},
    {"eliminado", 0xff1a1c1f, 0xff4a4d52, 0xff8d9092, false},
}};

// "pensando" and unknown ids fall through to the gold frame.
QColor plate_border(const QString& id)
{
    if (id == QLatin1String("em_risco") || id == QLatin1String("xeque_mate")) return QColor(0xff, 0x5a, 0x52);
    if (id == QLatin1String("com_o_relogio")) return QColor(0xb8, 0x80, 0xff);
    if (id == QLatin1String("sua_vez")) return QColor(0xff, 0xe0, 0x8a);
    if (id == QLatin1String("eliminado")) return QColor(0x55, 0x59, 0x5e);
    return QColor::fromRgba(FRAME_GOLD);
}

bool plate_glows(const QString& id)
{
    return id == QLatin1String("xeque_mate") || id == QLatin1String("com_o_relogio") ||
           id == QLatin1String("em_risco") || id == QLatin1String("sua_vez");
}

}  // namespace

// --- the plate and its parts ---

void DeskPieces::portrait(DrawContext& ctx, const QRectF& ar, int seat, bool elim)
{
    XequeView& v = ctx.view;
    QPainter& p = ctx.p;
    const QColor outer = elim ? QColor(0x4a, 0x4d, 0x52) : QColor::fromRgba(FRAME_GOLD);
    const QColor inner = elim ? QColor(0x7a, 0x7d, 0x82) : QColor(0xff, 0xe0, 0x8a);
    // Each fill covers the middle of the last, so from outside in the frame shows a rim of 1,
    // outer of 2, a rim of 1 and inner of 1, all lying outside ar.
    p.fillRect(ar.adjusted(-5, -5, 5, 5), RIM);
    p.fillRect(ar.adjusted(-4, -4, 4, 4), outer);
    p.fillRect(ar.adjusted(-2, -2, 2, 2), RIM);
    p.fillRect(ar.adjusted(-1, -1, 1, 1), inner);
    const QImage pic = v._avatar(seat, elim);
    if (pic.isNull()) {
        p.fillRect(ar, elim ? QColor(0x2a, 0x2c, 0x2e) : QColor(0x16, 0x2a, 0x52));
        ctx.d.text(ctx.ui.seat_name(seat).left(1).toUpper(), QPointF(ar.left(), ar.top() + ar.height() * 0.7),
                   QStringLiteral("o7"), ar.height() * 0.55, OFF_WHITE, ar.width(), Qt::AlignHCenter);
    } else {
        ctx.d.tex_rect(pic, ar);
    }
    for (const QPointF c : {ar.topLeft(), ar.topRight(), ar.bottomLeft(), ar.bottomRight()})
        p.fillRect(QRectF(c - QPointF(2, 2), QSizeF(4, 4)), elim ? inner : QColor::fromRgba(FRAME_HI));
    v._look(ctx, ar, ctx.ui.seat_look(seat));
    const party::TableVoice::Seat vs = seat_voice(ctx.ui, seat);
    if (vs.shown) voice::VoiceGlyph::draw_seat_voice(p, ar, vs.talking, vs.muted);
}

party::TableVoice::Seat DeskPieces::seat_voice(const XequeUi& ui, int seat)
{
    // The range check has to come before the index into seats. Offline or without a host the
    // caller gets a default Seat.
    if (!ui.online || !ui.host || seat < 0 || seat >= SEATS) return {};
    return ui.host->table_voice().seats[std::size_t(seat)];
}

// Marks the portrait, grown by 10 and on the left by 20.2 (0.3 * 34 + 10), as live. plate calls it
// ahead of its early return, so a plate skipped in this pass still gets its mark.
void DeskPieces::mark_voice(DrawContext& ctx, const QRectF& ar, int seat)
{
    // The speaking rings come and go without the table changing.
    if (seat_voice(ctx.ui, seat).shown) ctx.view._mark_live(ar.adjusted(-0.3 * 34 - 10, -10, 10, 10));
}

void DeskPieces::bot_tag(DrawContext& ctx, const QRectF& r, const QString& tag, bool elim)
{
    ctx.p.fillRect(r.adjusted(-1.5, -1.5, 1.5, 1.5), RIM);
    ctx.p.fillRect(r, elim ? QColor(0x6a, 0x6d, 0x72) : QColor(0x8e, 0xc7, 0xf6));
    const QString key = QStringLiteral("o7_sp");
    const double size = ctx.d.fit(tag, key, 0.72 * r.height(), r.width() - 8);
    ctx.d.text(tag, QPointF(r.left(), r.center().y() + 0.36 * size), key, size,
               elim ? QColor(0x2a, 0x2c, 0x2e) : QColor(0x0a, 0x16, 0x31), r.width(), Qt::AlignHCenter);
}

void DeskPieces::clock_row(DrawContext& ctx, QPointF pos, double w, double h, int seat, double fs)
{
    XequeUi& ui = ctx.ui;
    const QString visual = ui.clock_visual(seat);
    const bool fired = visual == QLatin1String("disparado");
    const int used = ui.clock_used(seat);
    const double chance = fired ? 1.0 : ui.clock_next_chance(seat);
    const QString pct = QStringLiteral("%1%").arg(int(std::lround(chance * 100)));
    // The percentage takes its measured width plus 8 off the right, and five segments with four
    // gaps share the rest. With w = 200, pct_w = 40 and h = 12 the gap is 3.36 and a segment is
    // (160 - 13.44) / 5 = 29.3 wide.
    const double pct_w = ctx.d.tw(pct, QStringLiteral("o7"), fs) + 8;
    const double gap = std::max(2.0, 0.28 * h);
    const double seg_w = (w - pct_w - 4 * gap) / 5;
    // On while floor(5 * t) is even: for t from 0 to 0.2, then off until 0.4. The segment after
    // the used ones blinks: with used = 2, segments 0 and 1 stay lit and 2 blinks; with used = 5
    // none does.
    const bool blink = blink_segment(ui, seat) && int(std::floor(5 * ui.t)) % 2 == 0;
    for (int i = 0; i < 5; ++i) {
        const QRectF s(pos.x() + i * (seg_w + gap), pos.y(), std::max(1.0, seg_w), h);
        const bool lit = fired || i < used || (blink && i == used);
        if (lit) {
            ctx.p.fillRect(s.adjusted(-1, -1, 1, 1), RIM);
            ctx.p.fillRect(s, state_colour(visual));
        } else {
            ctx.p.fillRect(s, QColor::fromRgba(STEEL));
            ctx.p.fillRect(s.adjusted(1, 1, -1, -1), QColor(0x0a, 0x14, 0x2a));
        }
    }
    // The blend factor runs from 0 at a chance of 12% to 1 at 72%. A fired clock gives 1.47, which
    // mix clamps to 1.
    const QColor c = mix(QColor(0xf2, 0xc1, 0x4e), QColor(0xff, 0x4a, 0x42), (chance - 0.12) / 0.6);
    otext(ctx, pct, QPointF(pos.x() + w - pct_w + 6, pos.y() + h / 2 + 0.36 * fs), QStringLiteral("o7"), fs, c,
          -1, Qt::AlignLeft, 3);
}

void DeskPieces::status_chip(DrawContext& ctx, const QRectF& r, const XequeUi::SeatStatus& st, double fs)
{
    for (const StatusLook& l : STATUS_LOOKS) {
        if (st.id == QLatin1String(l.id)) {
            nchip(ctx, r, st.text, QColor::fromRgba(l.fill), QColor::fromRgba(l.edge), QColor::fromRgba(l.text), fs, l.glow);
            return;
        }
    }
    nchip(ctx, r, st.text, QColor::fromRgba(CHIP_FILL), QColor::fromRgba(STEEL), QColor::fromRgba(CREAM_TXT), fs);
}

void DeskPieces::cards_count(DrawContext& ctx, QPointF pos, int seat, double fs)
{
    const double h = 1.15 * fs, w = 0.71 * h;
    const QRectF back(pos.x(), pos.y() - h * 0.8, w, h);
    ctx.p.fillRect(back.adjusted(-1, -1, 1, 1), RIM);
    ctx.p.fillRect(back, QColor::fromRgba(FRAME_GOLD));
    ctx.p.fillRect(back.adjusted(1.5, 1.5, -1.5, -1.5), QColor::fromRgba(NAVY_T));
    // Without a game the count is zero. The seat indexes hands() unchecked here, so it must be
    // valid, as plate ensures.
    const int n = ctx.ui.g ? int(ctx.ui.g->hands()[std::size_t(seat)].size()) : 0;
    otext(ctx, QStringLiteral("×%1").arg(n), QPointF(back.right() + 4, pos.y()), QStringLiteral("o7"), fs,
          QColor::fromRgba(CREAM_TXT), -1, Qt::AlignLeft, 3);
}

void DeskPieces::plate(DrawContext& ctx, int seat)
{
    XequeUi& ui = ctx.ui;
    XequeView& v = ctx.view;
    if (seat < 0 || seat >= SEATS) return;
    const PlateSlot& slot = ctx.L.plates[std::size_t(seat)];
    const XequeUi::SeatStatus st = ui.seat_status(seat);
    const bool elim = st.id == QLatin1String("eliminado");
    const QColor border = plate_border(st.id);
    const bool glow = plate_glows(st.id);
    const QColor fill_t = elim ? QColor(0x24, 0x26, 0x29) : QColor::fromRgba(NAVY_T);
    const QColor fill_b = elim ? QColor(0x16, 0x17, 0x19) : QColor::fromRgba(NAVY_B);
    const QColor name_col = elim ? QColor(0x8d, 0x90, 0x92) : OFF_WHITE;
    const QString name = ui.seat_name(seat);
    const QString tag = ui.seat_tag(seat);
    if (slot.vertical()) {
        // The upright plate is laid out for a width of 180 and scaled by u: a slot 216 wide has u
        // = 1.2 and a height of 362.4. y walks down the plate, advanced after each part by its
        // height plus a gap.
        const double u = slot.width / 180;
        const double h = 302 * u;
        const QRectF r(slot.centre.x() - slot.width / 2, slot.centre.y() - h / 2, slot.width, h);
        // The plate's top and its hit are set before the early return, so they stay current when
        // nothing is painted.
        v.set_plate_top(seat, r.top());
        ctx.d.hit(r, QStringLiteral("seat_%1").arg(seat));
        double y = r.top() + 14 * u;
        const QRectF ar(slot.centre.x() - 43 * u, y, 86 * u, 86 * u);
        mark_voice(ctx, ar, seat);
        if (ctx.d.outside(r.adjusted(-22, -22, 22, 22))) return;
        npanel(ctx, r, 0, border, glow, false, fill_t, fill_b);
        portrait(ctx, ar, seat, elim);
        y = ar.bottom() + 10 * u;
        const double ns = ctx.d.fit(name, QStringLiteral("o6"), 24 * u, r.width() - 16);
        otext(ctx, name, QPointF(r.left(), y + ns * 0.8), QStringLiteral("o6"), ns, name_col, r.width(),
              Qt::AlignHCenter, 3);
        y += ns + 6 * u;
        // Seat 0 carries no tag, so everything under its name moves up by 28 * u.
        if (seat != 0) {
            const double tw = 46 * u * (tag == QLatin1String("BOT") ? 1.0 : 1.45);
            bot_tag(ctx, QRectF(slot.centre.x() - tw / 2, y, tw, 20 * u), tag, elim);
            y += 20 * u + 8 * u;
        }
        // Three crowns and two gaps span 98 * u; starting 1.5 crowns and one gap left of the
        // centre puts them in the middle.
        const double crown_w = 30 * u;
        v._crowns(ctx, QPointF(slot.centre.x() - 1.5 * crown_w - 4 * u, y), seat, crown_w, 4 * u, elim);
        y += crown_w * 192 / 228 + 8 * u;
        clock_row(ctx, QPointF(r.left() + 14 * u, y), r.width() - 28 * u, 12 * u, seat, 15 * u);
        y += 12 * u + 10 * u;
        // clamp needs its lower bound to be no larger than the upper: 132 * u <= 180 * u - 24
        // holds from u = 0.5, a slot 90 wide.
        const double cw = std::clamp(ctx.d.tw(st.text, QStringLiteral("o7_sp"), 17 * u) + 30 * u, 132 * u,
                                     r.width() - 24);
        status_chip(ctx, QRectF(slot.centre.x() - cw / 2, y, cw, 26 * u), st, 17 * u);
        y += 26 * u + 10 * u + 18 * u;
        // Measured with a single digit, so the card back keeps its place when the count changes.
        const double count_w = 0.71 * 1.15 * 18 * u + 4 + ctx.d.tw(QStringLiteral("×0"), QStringLiteral("o7"), 18 * u);
        cards_count(ctx, QPointF(slot.centre.x() - count_w / 2, y), seat, 18 * u);
        return;
    }
    const QRectF r = slot.rect;
    const bool compact = slot.kind == QLatin1String("hc");
    ctx.d.hit(r, QStringLiteral("seat_%1").arg(seat));
    const double side = r.height() - (compact ? 22 : 28);
    const QRectF ar(r.left() + (r.height() - side) / 2, r.top() + (r.height() - side) / 2, side, side);
    mark_voice(ctx, ar, seat);
    if (ctx.d.outside(r.adjusted(-22, -22, 22, 22))) return;
    npanel(ctx, r, 0, border, glow, false, fill_t, fill_b);
    portrait(ctx, ar, seat, elim);
    const double x = ar.right() + 14;
    const double name_fs = compact ? 22 : 28;
    const double tag_w = seat == 0 ? 0 : 44 * (tag == QLatin1String("BOT") ? 1.0 : 1.45);
    // Seat 0 has no tag here, so its name may run to 12 from the right edge; the others leave 54
    // plus the tag's width.
    const double room = r.right() - x - (seat == 0 ? 12 : 54 + tag_w);
    const double ns = ctx.d.fit(name, QStringLiteral("o6"), name_fs, room);
    const double top = r.top() + (compact ? 8 : 12);
    otext(ctx, name, QPointF(x, top + ns * 0.82), QStringLiteral("o6"), ns, name_col, -1, Qt::AlignLeft, 3);
    if (seat != 0)
        bot_tag(ctx, QRectF(x + ctx.d.tw(name, QStringLiteral("o6"), ns) + 8, top + 2, tag_w, ns * 0.78), tag, elim);
    // Based on name_fs, not the fitted ns, so a long name drawn smaller does not pull the crowns
    // and clock up.
    const double row_y = top + name_fs + 6;
    const double crown_w = compact ? 20 : 24;
    v._crowns(ctx, QPointF(x, row_y), seat, crown_w, 4, elim);
    const double cx = x + 3 * (crown_w + 4) + 8;
    const double clock_w = r.right() - 14 - cx;
    const double row_h = crown_w * 192 / 228;
    if (clock_w >= 36) clock_row(ctx, QPointF(cx, row_y + row_h * 0.2), clock_w, row_h * 0.6, seat, compact ? 13 : 15);
    const double chip_h = compact ? 22 : 26;
    const double cw = std::max(112.0, ctx.d.tw(st.text, QStringLiteral("o7_sp"), 17) + 26);
    const double cy = r.bottom() - chip_h - (compact ? 6 : 10);
    // The card count starts 62 from the right edge, so for seats other than 0 the chip stops at
    // 70, leaving 8 between them.
    status_chip(ctx, QRectF(x, cy, std::min(cw, r.right() - x - (seat ? 70 : 12)), chip_h), st, compact ? 15 : 17);
    if (seat != 0) cards_count(ctx, QPointF(r.right() - 62, cy + chip_h * 0.8), seat, compact ? 17 : 19);
}

// c is the vertical centre of the text line. label_t starts where the measured label_n ends, so
// both have to use fs. Nothing shrinks the text, so r must be wide enough for the two labels.
void DeskPieces::bubble_style(DrawContext& ctx, const QRectF& r, double c, const QString& label_n,
                              const QString& label_t, double fs)
{
    QPainter& p = ctx.p;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(RIM);
    p.drawRoundedRect(r.adjusted(-3, -3, 3, 3), 12, 12);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0xff, 0xf8, 0xe8));
    g.setColorAt(1, QColor(0xe8, 0xd8, 0xb4));
    p.setBrush(g);
    p.drawRoundedRect(r, 10, 10);
    p.fillRect(QRectF(r.left() + 8, r.bottom() - 3, r.width() - 16, 1.5), QColor(0xb0, 0x8a, 0x50));
    p.restore();
    const double base = c + 0.405 * fs;
    const double x = r.left() + 16;
    ctx.d.text(label_n, QPointF(x, base), QStringLiteral("o7"), fs, QColor(0xd0, 0x1e, 0x2a));
    ctx.d.text(label_t, QPointF(x + ctx.d.tw(label_n, QStringLiteral("o7"), fs), base), QStringLiteral("o7_sp"),
               fs, QColor(0x2a, 0x15, 0x05));
}

}  // namespace xeque
