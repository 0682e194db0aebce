// The player's hand: its layout and zoom for the player's turn, the cards and their hits.
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "xeque/xeque_draw_context.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view.h"
#include "xeque/xeque_view_desk_pieces.h"

namespace xeque {

namespace {

constexpr double CARD_W = 360;
constexpr double CARD_H = 504;

QString id_of(Card c)
{
    return QString::fromLatin1(card_id(c).data(), qsizetype(card_id(c).size()));
}

}  // namespace

bool XequeView::_live_turn() const
{
    const XequeUi& ui = *_ui;
    return ui.g && ui.phase.isEmpty() && ui.g->state() == State::TURN_WAITING && ui.g->turn() == 0 &&
           !ui.input_locked;
}

std::vector<XequeView::HandCard> XequeView::hand_layout(int n)
{
    if (desk(*_ui)) return DeskPieces::hand_layout(*_ui, n);
    std::vector<HandCard> out;
    if (n <= 0) return out;
    const LayoutTable& t = L();
    const bool portrait = _ui->layout.name == QLatin1String("portrait");
    const double z = _hand_zoom;
    // Wide, the raised hand stays under the side seats' plates and the pile: a little larger,
    // barely lifted.
    const double M = portrait ? 1.75 : 1.2;
    const double scale = t.hand.size * (1 + (M - 1) * z);
    const double cw = 720 * scale;
    double step = cw * (0.737 - 0.037 * z);
    const double room = portrait ? 1060 : 1040 + _ui->layout.wide_extra;
    if (n > 1) step = std::min(step, (room - cw / 2) / (n - 1));
    const QPointF base = t.hand.at - QPointF(0, (portrait ? 95 : 12) * z);
    for (int i = 0; i < n; ++i) {
        const double off = i - (n - 1) / 2.0;
        QPointF c = base + QPointF(off * step, std::abs(off) * cw * 0.03);
        if (_ui->selected.contains(i)) c.ry() -= 0.15 * cw;
        out.push_back({c, 0, 2 * scale});
    }
    return out;
}

void XequeView::_step_hand_zoom()
{
    // Time since the previous drawing, from the controller's running clock.
    const double dt = _hand_zoom_t < 0 ? 0 : std::clamp(_ui->t - _hand_zoom_t, 0.0, 0.1);
    _hand_zoom_t = _ui->t;
    const bool desktop = _ui->layout.name == QLatin1String("desktop");
    const double goal = _live_turn() && !desktop ? 1 : 0;
    if (_hand_zoom < goal) _hand_zoom = std::min(goal, _hand_zoom + 4 * dt);
    else _hand_zoom = std::max(goal, _hand_zoom - 4 * dt);
}

void XequeView::_draw_hand(DrawContext& ctx)
{
    if (desk(*_ui)) {
        DeskPieces::hand(ctx);
        return;
    }
    XequeUi& ui = *_ui;
    // The desktop's own hand belongs to the desktop table; the plain hand serves until then.
    _step_hand_zoom();
    const Cards hand = ui.g->private_hand(0);
    const int n = int(hand.size());
    const std::vector<HandCard> places = hand_layout(n);
    const bool live = _live_turn();
    const bool dim = !live && ui.g->turn() == 0;
    const int shown = std::min(n, ui.deal_landed(0));
    const double t = ui.t;
    for (int i = 0; i < shown; ++i) {
        const HandCard& hc = places[std::size_t(i)];
        const Card card = hand[std::size_t(i)];
        const bool sel = ui.selected.contains(i);
        const QSizeF size(CARD_W * hc.sc, CARD_H * hc.sc);
        const QRectF at(hc.c - QPointF(size.width() / 2, size.height() / 2), size);
        QRectF drawn = at;
        if (_d.outside(at.adjusted(-18, -46, 18, 18))) {
            if (live) _d.hit(at, QStringLiteral("card_%1").arg(i));
            continue;
        }
        const double w = 0.5 + 0.5 * std::sin(4 * t - 0.7 * i);
        if (live && !sel) drawn.translate(0, -6 * w);
        // Glows: the chosen cards gold, the joker green, every card faintly on the live turn.
        if (sel) _d.glow(drawn, QColor::fromRgbF(1, 0.82f, 0.3f, float(0.8 + 0.2 * std::sin(3 * t))), 16);
        if (card == JOKER) {
            _d.glow(drawn, QColor::fromRgbF(0.35f, 0.95f, 0.45f, float(0.55 + 0.35 * std::sin(5 * t + i))), 14);
        }
        if (live) _d.glow(drawn, QColor::fromRgbF(1, 0.82f, 0.3f, float(0.22 + 0.18 * w)), 10);
        ViewDraw::Tint tint;
        if (dim) tint = {0.9, 0.9, 0.9, 1};
        // Brightened along the wave, in coarse steps so the tinted copies stay few.
        if (live) {
            const double q = std::round(w * 4) / 4;
            tint = {1 + 0.16 * q, 1 + 0.13 * q, 1 + 0.04 * q, 1};
        }
        const QImage face = ui.art.card(id_of(card));
        if (face.isNull()) _card(ctx, id_of(card), drawn);
        else _d.tex_rect(face, drawn, tint);
        if (card == JOKER) {
            const QRectF chip(drawn.center().x() - 58, drawn.top() - 30, 116, 26);
            _d.chip(chip, QStringLiteral("CORINGA"), QColor(0x14, 0x4a, 0x2a), QColor(0x5c, 0xd6, 0x7a),
                    QColor(0xe6, 0xff, 0xea), 16);
        }
        if (live && !sel && ui.hover_id == QStringLiteral("card_%1").arg(i)) {
            _d.rect_aa(drawn, QColor(0xff, 0xf3, 0xc0, 220), 2);
        }
        if (live) _d.hit(at, QStringLiteral("card_%1").arg(i));
        if (live || sel || card == JOKER) _mark_live(at.adjusted(-18, -46, 18, 18));
    }
}

}  // namespace xeque
