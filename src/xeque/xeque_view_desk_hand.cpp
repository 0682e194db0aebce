/*
 * Paints player 0's hand in a shallow arc and the fan of cards that a resolution turns up. The
 * hand's places are worked out from its full size, then shifted, tinted and lit each drawing from
 * the turn, the selection and the clock held in the shared `XequeUi`. The same pass registers the
 * click areas and the rectangle that keeps moving, so both follow the cards as drawn. Revealed
 * cards are picked as back or face from their flip progress.
 */
#include "xeque/xeque_view_desk_pieces.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui_kit/crisp_tex.h"
#include "xeque/cards.h"
#include "xeque/xeque_draw_context.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view_desk_tones.h"

namespace xeque {

using namespace desk_tones;

// --- hand and revealed cards ---

std::vector<XequeView::HandCard> DeskPieces::hand_layout(const XequeUi& ui, int n)
{
    std::vector<XequeView::HandCard> out;
    n = std::clamp(n, 0, 5);
    // The row is kept within 820 units: five cards step by 650 / 4 = 162.5, while four or fewer
    // use 164.9, just under a card's width. `max` avoids dividing by zero for a single card.
    const double step = std::min(0.97 * DESK_CARD_W, (820 - DESK_CARD_W) / std::max(1, n - 1));
    for (int i = 0; i < n; ++i) {
        // `o` is the distance from the middle of the row in cards: five cards run from -2 to 2, so
        // the outer ones sit 10 units lower than the centre.
        const double o = i - (n - 1) / 2.0;
        QPointF c(960 + o * step, 922 + 2.5 * o * o);
        if (ui.selected.contains(i)) c.ry() -= 30;
        out.push_back({c, 0, DESK_CARD_W / 360.0});
    }
    return out;
}

void DeskPieces::hand(DrawContext& ctx)
{
    XequeUi& ui = ctx.ui;
    if (!ui.g) return;
    const Cards cards = ui.g->private_hand(0);
    const std::vector<XequeView::HandCard> places = hand_layout(ui, int(cards.size()));
    const bool live = live_turn(ui);
    const bool dim = !live && ui.g->turn() == 0;
    // Places are laid out for the whole hand, so cards already landed don't shift as later ones
    // arrive. The smaller count also keeps both indexes below in range.
    const int shown = std::min(int(places.size()), ui.deal_landed(0));
    const double w = DESK_CARD_W, h = 1.4 * DESK_CARD_W;
    QRectF moving;
    for (int i = 0; i < shown; ++i) {
        const Card card = cards[std::size_t(i)];
        const bool sel = ui.selected.contains(i);
        QPointF c = places[std::size_t(i)].c;
        // Unselected cards bob up by 0 to 5 units, each lagging its left neighbour by 0.7 radians.
        // Glow, face and hit area all use the shifted centre.
        if (live && !sel) c.ry() -= 5 * (0.5 + 0.5 * std::sin(4 * ui.t - 0.7 * i));
        const QRectF at(c - QPointF(w / 2, h / 2), QSizeF(w, h));
        if (sel) ctx.d.glow(at, with_alpha(QColor(0xff, 0xd2, 0x57), 0.85), 16);
        else if (live) ctx.d.glow(at, with_alpha(QColor(0xff, 0xd2, 0x57), 0.28), 12);
        if (card == JOKER)
            ctx.d.glow(at, with_alpha(QColor(0x5c, 0xf0, 0x7a), 0.45 + 0.2 * (0.5 + 0.5 * std::sin(5 * ui.t + i))), 14);
        card_face(ctx, card_id_of(card), c, w, 0, dim ? QColor(235, 235, 235) : QColor(Qt::white));
        if (live && !sel && ui.hover_id == QStringLiteral("card_%1").arg(i))
            ctx.d.rect_aa(at, QColor(0xff, 0xf3, 0xc0, 220), 2);
        if (card == JOKER)
            nchip(ctx, QRectF(c.x() - 58, at.top() - 34, 116, 26), QStringLiteral("CORINGA"), QColor::fromRgba(WINE_B),
                  QColor::fromRgba(FRAME_GOLD), QColor::fromRgba(CREAM_TXT), 17);
        if (live) ctx.d.hit(at, QStringLiteral("card_%1").arg(i));
        // The margin takes in the joker's chip, which starts 34 units above the card. A joker
        // counts even out of turn because its glow pulses.
        if (live || sel || card == JOKER) moving |= at.adjusted(-18, -46, 18, 18);
    }
    // One rectangle for all the moving cards: a repaint clipped to a ragged region takes Qt's
    // slow line-by-line path for every picture.
    if (!moving.isEmpty()) ctx.view._mark_live(moving);
}

void DeskPieces::reveal_cards(DrawContext& ctx)
{
    XequeUi& ui = ctx.ui;
    if (!ui.result || ui.result->cards.empty()) return;
    const Resolution& r = *ui.result;
    const int n = int(r.cards.size());
    const QImage back = ui.art.image(QStringLiteral("xeque/art/cartas/carta_verso.png"));
    DeskState& st = DeskState::of(ctx.view);
    const double w = 150, h = 1.4 * w;
    for (int i = 0; i < n; ++i) {
        const double o = i - (n - 1) / 2.0;
        const QPointF c = ctx.L.reveal.at + QPointF(o * 159, std::abs(o) * 18);
        const double rot = 4 * o * M_PI / 180;
        const double f = ui.phase == QLatin1String("reveal") ? ui.flip_progress(i) : 1.0;
        // The width shrinks from 1 to 0 at half progress and grows back to 1. At 0.25 the back is
        // half as wide; at 0.75 the face is.
        const double squash = std::abs(2 * f - 1);
        const Card card = r.cards[std::size_t(i)];
        // The red glow waits for the flip to finish, so a false card isn't given away early.
        if (f >= 1 && !is_true_card(card, r.target)) {
            ctx.p.save();
            ctx.p.translate(c);
            ctx.p.rotate(rot * 180 / M_PI);
            ctx.d.glow(QRectF(-w / 2, -h / 2, w, h), with_alpha(QColor(0xff, 0x20, 0x20), 0.9 + 0.1 * std::sin(3 * ui.t)), 22);
            ctx.p.restore();
        }
        if (f < 0.5) {
            if (back.isNull()) continue;
            // The back is drawn in device pixels, so its copy isn't scaled a second time by the
            // painter. The centre and angle must be taken from the transform before it is reset.
            const QTransform t = ctx.p.transform();
            const double k = std::hypot(t.m11(), t.m12());
            const QPixmap copy = ui_kit::CrispTex::at(st.pixmap(back), QSizeF(w * k, h * k), 3);
            const QPointF at = t.map(c);
            ctx.p.save();
            ctx.p.resetTransform();
            ctx.p.translate(at);
            ctx.p.rotate(rot * 180 / M_PI + std::atan2(t.m12(), t.m11()) * 180 / M_PI);
            ctx.p.scale(std::max(0.04, squash), 1);
            ctx.p.setRenderHint(QPainter::SmoothPixmapTransform);
            // The 6 extra pixels are the copy's margin of 3 on both sides; without them the card
            // would come out slightly small.
            const QSizeF drawn(w * k + 6, h * k + 6);
            ctx.p.drawPixmap(QRectF(QPointF(-drawn.width() / 2, -drawn.height() / 2), drawn), copy, QRectF(copy.rect()));
            ctx.p.restore();
        } else {
            card_face(ctx, card_id_of(card), c, w, rot, Qt::white, squash);
        }
    }
}

}  // namespace xeque
