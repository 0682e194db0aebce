// The seat plates and their parts: border by status, portrait with its look, crowns, clock
// row, card count and status chip.
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "xeque/xeque_draw_context.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view.h"
#include "xeque/xeque_view_desk_pieces.h"

namespace xeque {

namespace {

const QColor GREY_BORDER(0x6b, 0x6f, 0x72);
const QColor GREY_TEXT(0x8d, 0x90, 0x92);

// Walks the table from the top and returns the first match. An id that is not in it, the empty one
// included, gets the ordinary panel border, so a new status still draws a plate before it has a
// colour here. The plates use the result for their border and for the glow.
QColor status_colour(const QString& id)
{
    static constexpr std::array<std::pair<const char*, QRgb>, 8> COLOURS = {{
        {"aguardando", 0xffe8b242},
        {"sua_vez", 0xffffd257},
        {"pensando", 0xff6fb4ee},
        {"declarou", 0xffe8b242},
        {"em_risco", 0xffe02a36},
        {"com_o_relogio", 0xffb068ff},
        {"xeque_mate", 0xffe02a36},
        {"eliminado", 0xff6b6f72},
    }};
    for (const auto& [name, rgb] : COLOURS) {
        if (id == QLatin1String(name)) return QColor::fromRgba(rgb);
    }
    return QColor::fromRgba(PANEL_BORDER);
}

// The three colours of a status chip as ARGB values with the alpha byte first, so each needs its
// leading ff to be opaque.
struct ChipLook {
    QRgb fill, border, text;
};

// Ids without a line of their own, such as "aguardando" and "declarou", take the navy look at the
// end. Those two still get an amber border from status_colour, so a change to one status may need
// an edit in both places.
ChipLook chip_look(const QString& id)
{
    if (id == QLatin1String("sua_vez")) return {0xffffd257, 0xffffd257, 0xff2a1505};
    if (id == QLatin1String("pensando")) return {0xff13314f, 0xff6fb4ee, 0xff9fd0ff};
    if (id == QLatin1String("em_risco")) return {0xffa3121f, 0xffe02a36, 0xffffe3dc};
    if (id == QLatin1String("xeque_mate")) return {0xffd91f2d, 0xffff5a52, 0xfffff3e8};
    if (id == QLatin1String("com_o_relogio")) return {0xff2a1544, 0xffb068ff, 0xffe6ccff};
    if (id == QLatin1String("eliminado")) return {0xff1c1d1d, 0xff4a4d4f, 0xff8d9092};
    return {0xff0a1530, 0xff3d4f75, 0xffc9d6cf};
}

// Red is the fallback, not a match: "disparado" gets it, and so does any other visual that is
// neither "neutro" nor "pulsando".
QColor segment_colour(const QString& visual)
{
    if (visual == QLatin1String("neutro")) return QColor(0xe8, 0xb2, 0x42);
    if (visual == QLatin1String("pulsando")) return QColor(0xb0, 0x68, 0xff);
    return QColor(0xe0, 0x2a, 0x36);
}

QColor chance_colour(double chance)
{
    const double t = std::clamp((chance - 0.12) / 0.6, 0.0, 1.0);
    const QColor a(0xe8, 0xb2, 0x42), b(0xff, 0x4a, 0x42);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

}  // namespace

// --- parts ---

QImage XequeView::_avatar(int seat, bool eliminated)
{
    // A seat out of range gives a null image, the same answer as a seat without a picture, so
    // callers need only the one isNull check.
    if (seat < 0 || seat >= SEATS) return {};
    const QImage& pic = _ui->avatars[std::size_t(seat)];
    // A missing picture returns before the grey slot is touched. No empty copy is kept, and a
    // picture that turns up later can still be greyed.
    if (!eliminated || pic.isNull()) return pic;
    // One grey copy is kept per seat and made on first need, because the pixel loop below is too
    // much work for every repaint. A filled slot is returned as it is, without being compared with
    // the current avatar.
    QImage& grey = _grey[std::size_t(seat)];
    if (grey.isNull()) {
        // The loop reads each scan line as QRgb, which needs a 32-bit format. The fixed 160 by 160
        // bounds the work whatever the size of the avatar, and a picture that is not square is
        // squeezed to fit.
        grey = pic.convertToFormat(QImage::Format_ARGB32)
                   .scaled(160, 160, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (int y = 0; y < grey.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
            for (int x = 0; x < grey.width(); ++x) {
                const QRgb c = line[x];
                // Weighted brightness, green counting most, so that the grey keeps the contrast
                // the eye saw in the colours.
                const double l = 0.3 * qRed(c) + 0.59 * qGreen(c) + 0.11 * qBlue(c);
                // Darkens as well as greys, with a little more blue for a cold tone: white becomes
                // (158, 158, 163). Alpha is kept, so cut-out edges stay cut out.
                line[x] = qRgba(int(0.62 * l), int(0.62 * l), int(0.64 * l), qAlpha(c));
            }
        }
    }
    return grey;
}

// Draws the optional frame and badge of a seat around a portrait that is already painted. An
// unknown frame name draws no frame, and the badge does not depend on the frame.
void XequeView::_look(DrawContext& ctx, const QRectF& r, const QVariantMap& look)
{
    if (look.isEmpty()) return;
    const QString frame = look.value(QStringLiteral("frame")).toString();
    ctx.p.setBrush(Qt::NoBrush);
    if (frame == QLatin1String("club")) {
        // Pens are centred on their rectangle, so the offsets keep both lines off the picture: the
        // gold one covers 1 to 5 units outside the edge and the pale one 0 to 1, and they meet
        // without a gap.
        ctx.p.setPen(QPen(QColor(0xe9, 0xb9, 0x4a), 4));
        ctx.p.drawRect(r.adjusted(-3, -3, 3, 3));
        ctx.p.setPen(QPen(QColor(0xff, 0xf1, 0xc0), 1));
        ctx.p.drawRect(r.adjusted(-0.5, -0.5, 0.5, 0.5));
    } else if (frame == QLatin1String("fundador")) {
        // The dark band covers 1.5 to 6.5 units outside the edge. The gold line comes second
        // because it covers 1 to 3 and must lie over the inner part of the dark one.
        ctx.p.setPen(QPen(QColor(0x1b, 0x15, 0x0e), 5));
        ctx.p.drawRect(r.adjusted(-4, -4, 4, 4));
        ctx.p.setPen(QPen(QColor(0xd9, 0xa4, 0x41), 2));
        ctx.p.drawRect(r.adjusted(-2, -2, 2, 2));
    }
    const QImage badge = look.value(QStringLiteral("badge_texture")).value<QImage>();
    if (!badge.isNull()) {
        // The badge is 42% of the portrait's width within limits: a width of 78 gives about 33,
        // and 120 would give 50 but stops at 44.
        const double side = std::clamp(0.42 * r.width(), 16.0, 44.0);
        // Stepping back by 0.8 of the side leaves a fifth of the badge hanging over the right and
        // bottom edges.
        const QPointF at = r.bottomRight() - QPointF(0.8 * side, 0.8 * side);
        _d.tex_rect(badge, QRectF(at, QSizeF(side, side)));
    }
}

// `pos` is the top left of a row of three crowns, whatever Rules::LIVES is. A shorter row is
// centred in that space, and a caller that wants it flush left has to undo the shift, as
// _draw_plate_h does.
void XequeView::_crowns(DrawContext& ctx, QPointF pos, int seat, double width, double gap,
                        bool eliminated)
{
    const QImage whole = _ui->art.image(QStringLiteral("xeque/art/interface/coroa.png"));
    const QImage lost = _ui->art.image(QStringLiteral("xeque/art/interface/coroa_perdida.png"));
    // Before there is a game every crown shows as whole.
    const int lives = _ui->g ? _ui->g->lives()[std::size_t(seat)] : Rules::LIVES;
    // True in every other sixth of a second, and only for the loser while the phase is "mate".
    const bool blink = _ui->phase == QLatin1String("mate") && _ui->result && _ui->result->loser == seat &&
                       int(std::floor(6 * _ui->t)) % 2 == 0;
    // Height follows from the 228 by 192 proportions of the crown picture. Both plate layouts
    // repeat this ratio to place what comes next, so the three must change together.
    const double h = width * 192 / 228;
    const double x0 = pos.x() + (3 - Rules::LIVES) * (width + gap) / 2;
    for (int i = 0; i < Rules::LIVES; ++i) {
        // Crowns are lost from the right. Index `lives` is the first one missing, so that is the
        // crown that flashes back to whole during the blink; those after it stay lost.
        const bool is_lost = i >= lives && !(blink && i == lives);
        const QRectF r(x0 + i * (width + gap), pos.y(), width, h);
        const QImage& pic = is_lost ? lost : whole;
        const ViewDraw::Tint tint = eliminated ? ViewDraw::Tint{0.55, 0.55, 0.55, 1} : ViewDraw::Tint{};
        // Without the picture a plain five-pointed outline stands in, gold or grey. The tint
        // applies only to pictures, so an eliminated seat is not dimmed here.
        if (pic.isNull()) {
            ctx.p.setPen(Qt::NoPen);
            ctx.p.setBrush(is_lost ? GREY_BORDER : QColor(0xf2, 0xc6, 0x6d));
            ctx.p.drawPolygon(QPolygonF({r.bottomLeft(), r.topLeft() + QPointF(0, h * 0.2),
                                         QPointF(r.left() + width * 0.3, r.top() + h * 0.55),
                                         QPointF(r.center().x(), r.top()),
                                         QPointF(r.right() - width * 0.3, r.top() + h * 0.55),
                                         r.topRight() + QPointF(0, h * 0.2), r.bottomRight()}));
            continue;
        }
        _d.tex_rect(pic, r, tint);
    }
}

// Five segments with the chance in percent at their right. `w` covers both, and the segments take
// what the text leaves over.
void XequeView::_clock_row(DrawContext& ctx, QPointF pos, double w, double h, int seat, double size)
{
    XequeUi& ui = *_ui;
    const QString visual = ui.clock_visual(seat);
    const bool fired = visual == QLatin1String("disparado");
    const int used = ui.clock_used(seat);
    // A clock that has gone off lights all five segments, however many were used, and below it
    // shows 100%.
    const int lit = fired ? 5 : used;
    const QColor colour = segment_colour(visual);
    const double chance = fired ? 1.0 : ui.clock_next_chance(seat);
    const QString pct = QStringLiteral("%1%").arg(int(std::lround(chance * 100)));
    // Room is measured for the widest text, "100%", not for the current one. Otherwise the
    // segments would change width as the percentage gains a digit.
    const double room = _d.tw(QStringLiteral("100%"), QStringLiteral("ui_sp"), size) + 6;
    const double gap = std::max(2.0, 0.22 * h);
    // Five segments have four gaps between them. The floor of 1 keeps the width positive in a row
    // that is too narrow, at the price of running past `w`.
    const double seg = std::max(1.0, (w - room - 4 * gap) / 5);
    const double segs_w = 5 * seg + 4 * gap;
    ctx.p.fillRect(QRectF(pos.x() - 2, pos.y() - 2, segs_w + 4, h + 4), QColor(0x0a, 0x12, 0x26));
    // While the phase is "clock", the loser's next segment flickers, changing five times a second.
    // That is index `used`, the first one not yet lit; with all five used there is none to
    // flicker.
    const bool pulling = ui.phase == QLatin1String("clock") && ui.result && ui.result->loser == seat &&
                         int(std::floor(5 * ui.t)) % 2 == 0;
    for (int i = 0; i < 5; ++i) {
        const QRectF r(pos.x() + i * (seg + gap), pos.y(), seg, h);
        ctx.p.fillRect(r, QColor(0x10, 0x1d, 0x3a));
        ctx.p.setPen(QPen(QColor(0x2d, 0x3d, 0x5e), 1.5));
        ctx.p.setBrush(Qt::NoBrush);
        ctx.p.drawRect(r.adjusted(0.75, 0.75, -0.75, -0.75));
        if (i < lit || (pulling && i == used)) ctx.p.fillRect(r.adjusted(1.5, 1.5, -1.5, -1.5), colour);
    }
    _d.text(pct, QPointF(pos.x() + segs_w + 6, pos.y() + h / 2 + 0.36 * size), QStringLiteral("ui_sp"),
            size, chance_colour(chance));
}

// `pos` is the baseline of the number, not the top of the card. The card hangs 0.18 of its height
// below that line: at size 20 it is 21 high and runs from about 17 above to 4 below.
void XequeView::_cards_count(DrawContext& ctx, QPointF pos, int seat, double size)
{
    const double h = 1.05 * size, w = 0.71 * h;
    const QRectF card(pos.x(), pos.y() + 0.18 * h - h, w, h);
    ctx.p.fillRect(card.adjusted(-1, -1, 1, 1), QColor::fromRgba(EDGE_DARK));
    const QImage back = _ui->art.image(QStringLiteral("xeque/art/cartas/carta_verso.png"));
    if (back.isNull()) ctx.p.fillRect(card, QColor(0x13, 0x26, 0x4d));
    else _d.tex_rect(back, card);
    // The count comes from the public state, and is 0 while there is no game.
    const int n = _ui->g ? _ui->g->public_state().hand_counts[std::size_t(seat)] : 0;
    _d.text(QStringLiteral("×%1").arg(n), QPointF(card.right() + 4, pos.y()), QStringLiteral("ui"), size,
            QColor::fromRgba(IVORY));
}

void XequeView::_status_chip(DrawContext& ctx, const QRectF& r, const QString& id,
                             const QString& text, double size)
{
    const ChipLook c = chip_look(id);
    (void)ctx;
    _d.chip(r, text, QColor::fromRgba(c.fill), QColor::fromRgba(c.border), QColor::fromRgba(c.text), size);
}

// --- plates ---

void XequeView::_draw_portrait(DrawContext& ctx, int seat, const QRectF& r, bool eliminated)
{
    ctx.p.fillRect(r.adjusted(-2, -2, 2, 2), eliminated ? GREY_BORDER : QColor(0xf1, 0xe6, 0xc8));
    const QImage pic = _avatar(seat, eliminated);
    if (pic.isNull()) {
        ctx.p.fillRect(r, eliminated ? QColor(0x2a, 0x2c, 0x2e) : QColor(0x24, 0x3a, 0x66));
        // Without a picture the seat shows the first letter of its name. An empty name leaves the
        // plain square.
        _d.text(_ui->seat_name(seat).left(1).toUpper(), QPointF(r.left(), r.top() + r.height() * 0.7),
                QStringLiteral("ui"), r.height() * 0.6, QColor::fromRgba(IVORY), r.width(), Qt::AlignHCenter);
    } else {
        _d.tex_rect(pic, r);
    }
    // Comes last so that the badge lies over the picture.
    _look(ctx, r, _ui->seat_look(seat));
}

void XequeView::_draw_plate(DrawContext& ctx, int seat)
{
    // The desk layout has its own plates, and none of the plate code below runs for it.
    if (desk(*_ui)) {
        DeskPieces::plate(ctx, seat);
        return;
    }
    const PlateSlot& slot = ctx.L.plates[std::size_t(seat)];
    if (slot.vertical()) _draw_plate_v(ctx, seat, slot.centre, slot.width);
    else _draw_plate_h(ctx, seat, slot.rect, slot.kind == QLatin1String("hc"));
}

void XequeView::_draw_plate_h(DrawContext& ctx, int seat, const QRectF& r, bool compact)
{
    XequeUi& ui = *_ui;
    // Outside a partial repaint only its region is kept.
    if (_d.outside(r.adjusted(-24, -24, 24, 24))) {
        _d.hit(r, QStringLiteral("seat_%1").arg(seat));
        return;
    }
    const XequeUi::SeatStatus status = ui.seat_status(seat);
    const bool elim = status.id == QLatin1String("eliminado");
    const QColor border = status_colour(status.id);
    if (status.id == QLatin1String("xeque_mate") || status.id == QLatin1String("com_o_relogio")) {
        _d.glow(r, border, 14);
    }
    if (elim) _d.panel(r, border, false, QColor(0x2a, 0x2c, 0x2e), QColor(0x1a, 0x1b, 0x1c));
    else _d.panel(r, border);
    // The portrait at the left.
    const double side = r.height() - (compact ? 24 : 30);
    const QRectF pic(r.left() + (r.height() - side) / 2, r.top() + (r.height() - side) / 2, side, side);
    _draw_portrait(ctx, seat, pic, elim);
    const double x = pic.right() + 12;
    const double name_h = compact ? 24 : 30;
    // Seat 0 shows no tag, so its name may run almost to the edge; other seats keep 52 units for
    // the tag.
    const double chip_room = seat == 0 ? 8 : 52;
    const QString name = ui.seat_name(seat);
    const double ns = _d.fit(name, QStringLiteral("ui"), name_h, r.right() - x - chip_room - 8);
    const double top = r.top() + (compact ? 8 : 12);
    _d.text(name, QPointF(x, top + ns * 0.82), QStringLiteral("ui"), ns, elim ? GREY_TEXT : QColor::fromRgba(IVORY));
    if (seat != 0) {
        const QString tag = ui.seat_tag(seat);
        const double cw = 40 * (tag == QLatin1String("AMIGO") ? 1.45 : 1.0);
        const QRectF chip(x + _d.tw(name, QStringLiteral("ui"), ns) + 8, top + 2, cw, ns * 0.78);
        if (elim) _d.chip(chip, tag, QColor(0x1c, 0x1d, 0x1d), QColor(0x4a, 0x4d, 0x4f), GREY_TEXT, 14);
        else _d.chip(chip, tag, QColor(0x0a, 0x15, 0x30), QColor(0x3d, 0x4f, 0x75), QColor(0xc9, 0xd6, 0xcf), 14);
    }
    // Crowns and, where there is room, the clock row.
    const double row_y = top + name_h + 6;
    const double crown_w = compact ? 22 : 26;
    // Takes away the shift that _crowns adds for a row shorter than three, so the first crown
    // starts exactly at x, under the name.
    _crowns(ctx, QPointF(x - (3 - Rules::LIVES) * (crown_w + 4) / 2, row_y), seat, crown_w, 4, elim);
    // Leaves the width of one crown plus 10 before the clock row.
    const double cx = x + crown_w + 10;
    const double clock_w = r.right() - 12 - cx;
    const double row_h = crown_w * 192 / 228;
    if (clock_w >= 36) _clock_row(ctx, QPointF(cx, row_y + row_h * 0.2), clock_w, row_h * 0.6, seat, compact ? 14 : 16);
    // The status chip at the bottom, the hand count at the bottom right.
    const double chip_h = compact ? 22 : 26;
    const double size = compact ? 15 : 18;
    const double cw = std::max(86.0, _d.tw(status.text, QStringLiteral("ui_sp"), size) + 22);
    const double cy = r.bottom() - chip_h - (compact ? 6 : 10);
    // The chip may not run under the hand count, which starts 60 from the right edge. Seat 0 shows
    // no count and needs only the 12 of margin.
    _status_chip(ctx, QRectF(x, cy, std::min(cw, r.right() - x - (seat ? 70 : 12)), chip_h), status.id,
                 status.text, size);
    if (seat != 0) _cards_count(ctx, QPointF(r.right() - 60, cy + chip_h * 0.8), seat, compact ? 18 : 20);
    _d.hit(r, QStringLiteral("seat_%1").arg(seat));
}

void XequeView::_draw_plate_v(DrawContext& ctx, int seat, QPointF centre, double width)
{
    XequeUi& ui = *_ui;
    const XequeUi::SeatStatus status = ui.seat_status(seat);
    const bool elim = status.id == QLatin1String("eliminado");
    const QColor border = status_colour(status.id);
    // All sizes follow from a plate 214 wide, where u is 1; a plate 107 wide halves them.
    const double u = width / 214;
    const QString name = ui.seat_name(seat);
    const QString tag = ui.seat_tag(seat);
    const double chip_w = 52 * u * (tag == QLatin1String("AMIGO") ? 1.45 : 1.0);
    const double ns = _d.fit(name, QStringLiteral("ui"), 30 * u, width - 16);
    const double name_w = _d.tw(name, QStringLiteral("ui"), ns);
    // The tag goes beside the name when both fit within the side margins, otherwise on a line of
    // its own.
    const bool one_line = name_w + 52 * u + 10 <= width - 16;
    // The extra 26 is what the second line adds below: 4 of gap and 22 of chip. Change those and
    // this must follow.
    const double h = (one_line ? 304 : 330) * u;
    const QRectF r(centre.x() - width / 2, centre.y() - h / 2, width, h);
    // The top depends on the measured name, so it is known only here. It is stored before the
    // early return so that a partial repaint elsewhere keeps it up to date.
    _plate_top[std::size_t(seat)] = r.top();
    if (_d.outside(r.adjusted(-24, -24, 24, 24))) {
        _d.hit(r, QStringLiteral("seat_%1").arg(seat));
        return;
    }
    if (status.id == QLatin1String("xeque_mate") || status.id == QLatin1String("com_o_relogio")) {
        _d.glow(r, border, 14);
    }
    if (elim) _d.panel(r, border, false, QColor(0x2a, 0x2c, 0x2e), QColor(0x1a, 0x1b, 0x1c));
    else _d.panel(r, border);
    double y = r.top() + 12 * u;
    const QRectF pic(centre.x() - 50 * u, y, 100 * u, 100 * u);
    _draw_portrait(ctx, seat, pic, elim);
    y = pic.bottom() + 10 * u;
    const QColor name_col = elim ? GREY_TEXT : QColor::fromRgba(IVORY);
    const double chip_h = 22 * u;
    const auto tag_chip = [&](const QRectF& c) {
        if (elim) _d.chip(c, tag, QColor(0x1c, 0x1d, 0x1d), QColor(0x4a, 0x4d, 0x4f), GREY_TEXT, 14 * u);
        else _d.chip(c, tag, QColor(0x0a, 0x15, 0x30), QColor(0x3d, 0x4f, 0x75), QColor(0xc9, 0xd6, 0xcf), 14 * u);
    };
    if (one_line) {
        // Name, gap and tag are centred as one line, so the name alone sits left of the middle.
        const double line_w = name_w + 8 * u + chip_w;
        const double x = centre.x() - line_w / 2;
        _d.text(name, QPointF(x, y + ns * 0.82), QStringLiteral("ui"), ns, name_col);
        tag_chip(QRectF(x + name_w + 8 * u, y + (ns - chip_h) / 2, chip_w, chip_h));
        y += ns + 10 * u;
    } else {
        _d.text(name, QPointF(r.left(), y + ns * 0.82), QStringLiteral("ui"), ns, name_col, width, Qt::AlignHCenter);
        y += ns + 4 * u;
        tag_chip(QRectF(centre.x() - chip_w / 2, y, chip_w, chip_h));
        y += chip_h + 10 * u;
    }
    const double crown_w = 34 * u;
    // Half of three crowns and their two gaps, which is the left edge _crowns expects; it then
    // centres a shorter row by itself.
    _crowns(ctx, QPointF(centre.x() - 1.5 * crown_w - 4 * u, y), seat, crown_w, 4 * u, elim);
    y += crown_w * 192 / 228 + 10 * u;
    _clock_row(ctx, QPointF(r.left() + 14 * u, y), width - 28 * u, 14 * u, seat, 16 * u);
    y += 14 * u + 14 * u;
    const double size = 17 * u;
    // std::clamp needs its lower limit below the upper one, which holds from a plate width of
    // about 34.
    const double cw = std::clamp(_d.tw(status.text, QStringLiteral("ui_sp"), size) + 28 * u, 100 * u, width - 18);
    _status_chip(ctx, QRectF(centre.x() - cw / 2, y, cw, 26 * u), status.id, status.text, size);
    // Past the chip and its gap, then 20 more, since _cards_count takes a baseline and draws
    // upwards from it.
    y += 26 * u + 12 * u + 20 * u;
    // Repeats the card width and the gap of 4 from _cards_count to centre the pair. One digit is
    // assumed, so a count of 10 or more sits slightly to the right.
    const double count_w = 0.71 * 1.05 * 20 * u + 4 + _d.tw(QStringLiteral("×0"), QStringLiteral("ui"), 20 * u);
    _cards_count(ctx, QPointF(centre.x() - count_w / 2, y), seat, 20 * u);
    _d.hit(r, QStringLiteral("seat_%1").arg(seat));
}

}  // namespace xeque
