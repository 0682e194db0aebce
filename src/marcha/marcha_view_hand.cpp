// The player's side of the MARCHA REAL table: the hand on its tray with the capture and
// arrival marks, and the context box under the table (discard all, the divisions of the 7).
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "marcha/marcha_draw_context.h"
#include "marcha/marcha_draw_parts.h"
#include "marcha/marcha_ui.h"
#include "marcha/marcha_view.h"
#include "marcha/marcha_view_marks.h"
#include "marcha/marcha_view_paint.h"
#include "marcha/table_layout.h"

namespace marcha {

namespace {

using paint::GOLD;
using paint::GOLD_LIGHT;

constexpr QRectF TRAY{560, 760, 557, 200};
constexpr QRectF DISCARD_ALL_DESK{1335, 600, 300, 76};
constexpr QRectF SPLIT_DESK{1226, 562, 430, 220};
// The line telling what to tap, beside the board above the player's seat.
constexpr QRectF HINT_DESK{1226, 690, 430, 92};
constexpr QRectF SPLIT_PORTRAIT{8, 104, 1064, 196};

bool in_game(const MarchaUi& ui)
{
    return ui.mode == QLatin1String("game");
}

// The tray in design units, painted by `p` at `r`.
void paint_tray(QPainter& p, const QRectF& r, double s)
{
    const double radius = 26 * s, border = std::max(4.0, 5 * s);
    const auto shape = [radius](const QRectF& q) {
        QPainterPath path;
        path.moveTo(q.bottomLeft());
        path.lineTo(q.left(), q.top() + radius);
        path.quadTo(q.topLeft(), QPointF(q.left() + radius, q.top()));
        path.lineTo(q.right() - radius, q.top());
        path.quadTo(q.topRight(), QPointF(q.right(), q.top() + radius));
        path.lineTo(q.bottomRight());
        path.closeSubpath();
        return path;
    };
    p.setPen(Qt::NoPen);
    for (int i = 3; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 38));
        p.drawPath(shape(r.adjusted(-i * 4 * s, -i * 3 * s, i * 4 * s, 0)));
    }
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(64, 34, 82));
    fill.setColorAt(1, QColor(26, 12, 36));
    p.setBrush(fill);
    p.setPen(QPen(QColor(20, 8, 26), border));
    p.drawPath(shape(r));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(GOLD, std::max(1.5, 2 * s)));
    const double in = border + 4 * s;
    p.drawPath(shape(r.adjusted(in, in, -in, 0)));
    p.setPen(QPen(QColor(120, 80, 20), 1.2 * s));
    p.setBrush(GOLD);
    for (const QPointF c : {QPointF(r.left() + 22 * s, r.top() + 22 * s), QPointF(r.right() - 22 * s, r.top() + 22 * s)})
        p.drawEllipse(c, 5.5 * s, 5.5 * s);
}

// The tray is painted once per size on the window and kept: its large soft layers cost more
// than the rest of the hand.
void tray(DrawContext& ctx)
{
    const double s = ctx.lay.r57_s();
    const QRectF r = ctx.lay.rr(TRAY);
    const double margin = 16 * s;
    const QRectF area = r.adjusted(-margin, -margin, margin, 0);
    const double scale = ctx.k * ctx.p.device()->devicePixelRatioF();
    const QSize px = (area.size() * scale).toSize();
    const QString key = QStringLiteral("hand_tray:%1x%2:%3").arg(px.width()).arg(px.height()).arg(s);
    QPixmap kept = ctx.view.kept(key);
    if (kept.isNull()) {
        QImage img(px, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter q(&img);
        q.setRenderHint(QPainter::Antialiasing);
        q.scale(scale, scale);
        q.translate(-area.topLeft());
        paint_tray(q, r, s);
        q.end();
        kept = QPixmap::fromImage(img);
        ctx.view.keep(key, kept);
    }
    ctx.p.drawPixmap(area, kept, QRectF(kept.rect()));
}

// A mark on a card's face: "ABATER" on red or "CHEGADA" on green, with a pulsing halo.
void face_mark(DrawContext& ctx, const QRectF& card, int slot, const QString& label, const QColor& colour)
{
    QPainter& p = ctx.p;
    const QRectF r(card.left() + 8, card.top() + 8 + 38 * slot, card.width() - 16, 34);
    const double halo = 0.5 + 0.5 * std::sin(6 * ctx.t);
    p.setPen(Qt::NoPen);
    for (int i = 3; i >= 1; --i) {
        QColor c = colour;
        c.setAlphaF(float((0.12 + 0.12 * halo) / i));
        p.setBrush(c);
        const double g = i * (2 + 2 * halo);
        p.drawRoundedRect(r.adjusted(-g, -g, g, g), 8 + g, 8 + g);
    }
    p.setBrush(colour);
    p.setPen(QPen(QColor(20, 8, 8, 200), 2));
    p.drawRoundedRect(r, 7, 7);
    const double size = ctx.fit(label, Face::bold_sp, 24, r.width() - 6);
    ctx.text(label, QPointF(r.left(), r.center().y() + size * 0.36), Face::bold_sp, size, Qt::white, r.width(),
             Qt::AlignHCenter, 3, QColor(30, 10, 10));
}

// A button of the phones' division panel, in its own colour.
void panel_button(DrawContext& ctx, const QRectF& r, const QString& label, double size, const QColor& top,
                  const QColor& bottom, const QString& id)
{
    QPainter& p = ctx.p;
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setPen(QPen(QColor(10, 6, 14), 3));
    p.setBrush(fill);
    p.drawRoundedRect(r, 12, 12);
    p.setPen(QPen(QColor(255, 255, 255, 50), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 9, 9);
    const double fitted = ctx.fit(label, Face::bold, size, r.width() - 16);
    ctx.text(label, QPointF(r.left(), r.center().y() + fitted * 0.36), Face::bold, fitted, paint::CREAM, r.width(),
             Qt::AlignHCenter, 3, QColor(10, 6, 14));
    ctx.hit(r, id);
}

// Beside the board, right of it under the candle: a heading and the divisions with their
// cancel in rows of at most four, each large enough for a finger.

// One button of the split box: each division in turn, then CANCELAR.
void division_button(DrawContext& ctx, const QRectF& b, const std::vector<board_marks::Division>& chips, int i)
{
    const double h = b.height();
    if (i == int(chips.size())) {
        panel_button(ctx, b, QStringLiteral("CANCELAR"), 0.3 * h, QColor(170, 40, 44), QColor(96, 16, 22),
                     QStringLiteral("cancel"));
        return;
    }
    const auto& c = chips[std::size_t(i)];
    if (c.lit) ctx.gold_button(b, c.label, 0.5 * h, c.hit);
    else panel_button(ctx, b, c.label, 0.5 * h, QColor(44, 70, 140), QColor(18, 30, 72), c.hit);
}

void divisions_desk(DrawContext& ctx, const std::vector<board_marks::Division>& chips)
{
    QPainter& p = ctx.p;
    const double s = ctx.lay.r57_s();
    const QRectF box = ctx.lay.rr(SPLIT_DESK);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRoundedRect(box.translated(0, 6 * s), 14 * s, 14 * s);
    p.setBrush(QColor(24, 12, 32, 240));
    p.setPen(QPen(GOLD, 3 * s));
    p.drawRoundedRect(box, 14 * s, 14 * s);
    const QString hint = ctx.ui.tap_hint();
    const double line = 34 * s, pad = 12 * s, gap = 8 * s;
    const double band = line * (hint.isEmpty() ? 1.2 : 2.1);
    const QString head = QStringLiteral("DIVIDIR O 7 — casas do 1º peão + do 2º");
    const double hs = ctx.fit(head, Face::semi_sp, 19 * s, box.width() - 2 * pad);
    ctx.text(head, QPointF(box.left(), box.top() + line * 0.6 + hs * 0.36 + 4 * s), Face::semi_sp, hs, GOLD_LIGHT,
             box.width(), Qt::AlignHCenter, 2);
    if (!hint.isEmpty()) {
        const double ts = ctx.fit(hint, Face::semi, 22 * s, box.width() - 2 * pad);
        ctx.text(hint, QPointF(box.left(), box.top() + line * 1.55 + ts * 0.36 + 4 * s), Face::semi, ts, paint::CREAM,
                 box.width(), Qt::AlignHCenter, 2);
    }
    const int count = int(chips.size()) + 1;
    const int rows = count > 4 ? 2 : 1;
    const int cols = (count + rows - 1) / rows;
    const double w = (box.width() - 2 * pad - gap * (cols - 1)) / cols;
    const double room = box.bottom() - pad - (box.top() + band);
    const double h = std::min(72 * s, (room - gap * (rows - 1)) / rows);
    const double top = box.top() + band + (room - rows * h - gap * (rows - 1)) / 2;
    for (int i = 0; i < count; ++i) {
        const QRectF b(box.left() + pad + (i % cols) * (w + gap), top + (i / cols) * (h + gap), w, h);
        division_button(ctx, b, chips, i);
    }
}

void divisions_phone(DrawContext& ctx, const std::vector<board_marks::Division>& chips)
{
    QPainter& p = ctx.p;
    // Held sideways, the help corner grows up over the seat plates: room for two rows.
    const QRectF help = ctx.lay.portrait ? QRectF() : ctx.lay.portrait_game[TableLayout::B_HELP].dst;
    const QRectF r = ctx.lay.portrait ? SPLIT_PORTRAIT : help.adjusted(0, -std::min(260.0, help.top() - 200), 0, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRoundedRect(r.translated(0, 8), 16, 16);
    p.setBrush(QColor(24, 12, 32, 240));
    p.setPen(QPen(GOLD, 3));
    p.drawRoundedRect(r, 16, 16);
    const double line = std::clamp(0.24 * r.height(), 28.0, 46.0);
    const QString hint = ctx.ui.tap_hint();
    const double band = hint.isEmpty() ? line : 1.8 * line;
    const QString head = QStringLiteral("DIVIDIR O 7 — casas do 1º peão + do 2º");
    const double hs = ctx.fit(head, Face::semi_sp, line * 0.62, r.width() - 24);
    ctx.text(head, QPointF(r.left(), r.top() + line * 0.5 + hs * 0.36 + 4), Face::semi_sp, hs, GOLD_LIGHT, r.width(),
             Qt::AlignHCenter, 2);
    if (!hint.isEmpty()) {
        const double ts = ctx.fit(hint, Face::semi, line * 0.66, r.width() - 24);
        ctx.text(hint, QPointF(r.left(), r.top() + line * 1.3 + ts * 0.36 + 4), Face::semi, ts, paint::CREAM,
                 r.width(), Qt::AlignHCenter, 2);
    }
    const int count = int(chips.size()) + 1;
    // One row while each button stays a finger wide, else two.
    const int rows = (r.width() - 24 - 10 * (count - 1)) / count < 100 ? 2 : 1;
    const int cols = (count + rows - 1) / rows;
    const double w = (r.width() - 24 - 10 * (cols - 1)) / cols;
    const double top = r.top() + band + 6;
    const double h = std::min(140.0, (r.bottom() - 12 - top - 10 * (rows - 1)) / rows);
    for (int i = 0; i < count; ++i) {
        const QRectF b(r.left() + 12 + (i % cols) * (w + 10), top + (i / cols) * (h + 10), w, h);
        division_button(ctx, b, chips, i);
    }
}

// The line telling what to tap next, in a framed box that glows softly: wrapped to two lines
// at most, shrunk until it fits.
void hint_box(DrawContext& ctx, const QRectF& r, const QString& line, double size)
{
    QPainter& p = ctx.p;
    const double a = 0.45 + 0.35 * std::sin(4 * ctx.t);
    paint::glow_outlines(p, r, 3, 3, 2.5, GOLD_LIGHT, a, 12);
    p.setPen(QPen(GOLD, 2.5));
    p.setBrush(QColor(24, 12, 32, 236));
    p.drawRoundedRect(r, 12, 12);
    const double room = r.width() - 28;
    QStringList lines{line};
    const double one = ctx.fit(line, Face::semi, size, room);
    if (one >= 0.8 * size || r.height() < 2.6 * one) {
        size = one;
    } else {
        // Two lines of about the same length.
        const QStringList words = line.split(QLatin1Char(' '));
        int cut = 1;
        double best = 1e9;
        for (int i = 1; i < words.size(); ++i) {
            const double a = ctx.text_w(words.mid(0, i).join(QLatin1Char(' ')), Face::semi, size);
            const double b = ctx.text_w(words.mid(i).join(QLatin1Char(' ')), Face::semi, size);
            if (std::max(a, b) < best) {
                best = std::max(a, b);
                cut = i;
            }
        }
        lines = {words.mid(0, cut).join(QLatin1Char(' ')), words.mid(cut).join(QLatin1Char(' '))};
        while (size > 12 && (ctx.text_w(lines[0], Face::semi, size) > room ||
                             ctx.text_w(lines[1], Face::semi, size) > room || 2.5 * size > r.height() - 8))
            size -= 1;
    }
    const double step = size * 1.25;
    double y = r.center().y() - step * (lines.size() - 1) / 2 + size * 0.36;
    for (const QString& l : lines) {
        ctx.text(l, QPointF(r.left(), y), Face::semi, size, paint::CREAM, r.width(), Qt::AlignHCenter, 2);
        y += step;
    }
}

// Where the hint goes: beside the board above the player's seat on the desktop; on a phone
// held upright between the board and the row under it; held sideways in the help corner.
void tap_hint(DrawContext& ctx)
{
    const QString line = ctx.ui.tap_hint();
    if (line.isEmpty()) return;
    const TableLayout& lay = ctx.lay;
    if (!lay.blk) {
        hint_box(ctx, lay.rr(HINT_DESK), line, 24 * lay.r57_s());
        return;
    }
    if (lay.portrait && lay.portrait_game.size() > TableLayout::B_BOARD) {
        const QRectF board = lay.portrait_game[TableLayout::B_BOARD].dst;
        const double gap = lay.row_ok() ? lay.portrait_row[0].top() - board.bottom() : 0;
        const double h = 54, w = std::min(board.width() - 40, ctx.text_w(line, Face::semi, 30) + 60);
        const QRectF r(board.center().x() - w / 2, board.bottom() + gap / 2 - h / 2 - 4, w, h);
        hint_box(ctx, r, line, 30);
        return;
    }
    // Held sideways: along the foot of the help corner, clear of the seat plates above it.
    if (lay.portrait_game.size() > TableLayout::B_HELP) {
        const QRectF help = lay.portrait_game[TableLayout::B_HELP].dst;
        hint_box(ctx, QRectF(help.left(), help.bottom() - 70, help.width(), 70), line, 30);
    }
}

}  // namespace

void draw_hand(DrawContext& ctx)
{
    MarchaUi& ui = ctx.ui;
    if (!ui.g) return;
    const bool game = in_game(ui);
    if (!ctx.lay.blk && game) tray(ctx);
    const Cards& hand = ui.g->hands[0];
    const int n = int(hand.size());
    const bool mine = ui.my_turn();
    for (int i = 0; i < n; ++i) {
        if (std::find(ui.fly_hide.begin(), ui.fly_hide.end(), i) != ui.fly_hide.end()) continue;
        if (ui.card_played && i == ui.sel_card) continue;
        QRectF r = ctx.lay.card_rect(i, n);
        const bool selected = i == ui.sel_card;
        if (selected) {
            r = r.adjusted(-4, -4, 4, 4).translated(0, ctx.lay.portrait ? -18 : -6);
            paint::glow_outlines(ctx.p, r, 5, 3, 3, GOLD, 0.9, paint::card_radius(r.width()));
        }
        paint::blit(ctx, ctx.card_face(hand[std::size_t(i)]), r);
        if (!mine && !selected) paint::darken_card(ctx.p, r, QColor(217, 217, 217));
        if (game && !ui.busy) {
            int slot = 0;
            if (ui.card_can_capture(i)) face_mark(ctx, r, slot++, QStringLiteral("ABATER"), QColor(200, 30, 40));
            if (ui.card_can_crown(i)) face_mark(ctx, r, slot++, QStringLiteral("CHEGADA"), QColor(30, 150, 70));
        }
        ctx.hit(r, QStringLiteral("card_%1").arg(i));
    }
}

void draw_choices(DrawContext& ctx)
{
    MarchaUi& ui = ctx.ui;
    if (!ui.g || !in_game(ui)) return;
    if (ui.can_discard_all()) {
        const QRectF r = ctx.lay.blk ? ctx.lay.rr(TableLayout::R57_PLAY) : ctx.lay.rr(DISCARD_ALL_DESK);
        const double a = 0.55 + 0.45 * std::sin(4 * ctx.t);
        paint::glow_outlines(ctx.p, r, 4, 4, 3, GOLD_LIGHT, a, 10);
        ctx.gold_button(r, QStringLiteral("DESCARTAR TODAS (%1)").arg(ui.g->hands[0].size()), 0.42 * r.height(),
                        QStringLiteral("discard_all"));
        // On a phone the discard of the whole hand covers the play button the hint names.
        if (!ctx.lay.blk) tap_hint(ctx);
        return;
    }
    const auto chips = board_marks::divisions(ui.split_options(), ui.split_first);
    if (chips.empty()) {
        tap_hint(ctx);
        return;
    }
    // The box of the divisions carries the hint itself.
    if (ctx.lay.blk) divisions_phone(ctx, chips);
    else divisions_desk(ctx, chips);
}

}  // namespace marcha
