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
constexpr QRectF SPLIT_DESK{22, 560, 326, 70};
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

void divisions_desk(DrawContext& ctx, const std::vector<board_marks::Division>& chips)
{
    QPainter& p = ctx.p;
    const double s = ctx.lay.r57_s();
    const QRectF box = ctx.lay.rr(SPLIT_DESK);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 100));
    p.drawRoundedRect(box.translated(0, 5), 10, 10);
    p.setBrush(QColor(26, 12, 34, 240));
    p.setPen(QPen(GOLD, 2.5));
    p.drawRoundedRect(box, 10, 10);
    const double row = box.center().y() - 19 * s;
    ctx.text(QStringLiteral("DIVIDIR O 7:"), QPointF(box.left() + 12, row - 2), Face::semi_sp,
             ctx.fit(QStringLiteral("DIVIDIR O 7:"), Face::semi_sp, 20, box.width() - 24), GOLD_LIGHT, 0,
             Qt::AlignLeft, 2);
    const QRectF cancel(box.right() - 96 * s, row + 2, 86 * s, 38 * s);
    // The chips share the room left of the cancel button, so none lies under it.
    const double room = cancel.left() - 6 - (box.left() + 12);
    const int n = int(chips.size());
    const double w = std::min(46 * s, (room - 6 * (n - 1)) / n);
    for (int i = 0; i < n; ++i) {
        const auto& c = chips[std::size_t(i)];
        const QRectF r(box.left() + 12 + i * (w + 6), row + 2, w, 40);
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, c.lit ? QColor(255, 222, 128) : QColor(70, 40, 86));
        fill.setColorAt(1, c.lit ? QColor(196, 140, 40) : QColor(34, 16, 44));
        p.setBrush(fill);
        p.setPen(QPen(c.lit ? QColor(90, 50, 10) : GOLD, 2));
        p.drawRoundedRect(r, 7, 7);
        const double size = ctx.fit(c.label, Face::bold, w > 60 ? 22 : 19, r.width() - 4);
        ctx.text(c.label, QPointF(r.left(), r.center().y() + size * 0.36), Face::bold, size,
                 c.lit ? paint::INK : paint::CREAM, r.width(), Qt::AlignHCenter);
        ctx.hit(r, c.hit);
    }
    ctx.dark_button(cancel, QStringLiteral("CANCELAR"), 15 * s, QStringLiteral("cancel"));
}

void divisions_phone(DrawContext& ctx, const std::vector<board_marks::Division>& chips)
{
    QPainter& p = ctx.p;
    const QRectF r = ctx.lay.portrait ? SPLIT_PORTRAIT : ctx.lay.portrait_game[TableLayout::B_HELP].dst;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRoundedRect(r.translated(0, 8), 16, 16);
    p.setBrush(QColor(24, 12, 32, 240));
    p.setPen(QPen(GOLD, 3));
    p.drawRoundedRect(r, 16, 16);
    const double band = std::clamp(0.24 * r.height(), 28.0, 46.0);
    const QString head = QStringLiteral("DIVIDIR O 7 — casas do 1º peão + do 2º");
    const double hs = ctx.fit(head, Face::semi_sp, band * 0.62, r.width() - 24);
    ctx.text(head, QPointF(r.left(), r.top() + band * 0.5 + hs * 0.36 + 4), Face::semi_sp, hs, GOLD_LIGHT, r.width(),
             Qt::AlignHCenter, 2);
    const int count = int(chips.size()) + 1;
    const double w = (r.width() - 24 - 10 * (count - 1)) / count;
    const double top = r.top() + band + 6;
    const double h = r.bottom() - 12 - top;
    for (int i = 0; i < count; ++i) {
        const QRectF b(r.left() + 12 + i * (w + 10), top, w, h);
        if (i == count - 1) {
            panel_button(ctx, b, QStringLiteral("CANCELAR"), 0.3 * h, QColor(170, 40, 44), QColor(96, 16, 22),
                         QStringLiteral("cancel"));
        } else {
            const auto& c = chips[std::size_t(i)];
            if (c.lit) ctx.gold_button(b, c.label, 0.5 * h, c.hit);
            else panel_button(ctx, b, c.label, 0.5 * h, QColor(44, 70, 140), QColor(18, 30, 72), c.hit);
        }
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
        return;
    }
    const auto chips = board_marks::divisions(ui.split_options(), ui.split_first);
    if (chips.empty()) return;
    if (ctx.lay.blk) divisions_phone(ctx, chips);
    else divisions_desk(ctx, chips);
}

}  // namespace marcha
