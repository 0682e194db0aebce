/*
 * Turns a view size and a safe area into the rectangles and font sizes of the phone HUD, keeping
 * no state between calls. In portrait one scale and one offset map the art's reference rectangles
 * to the screen, and the spare height goes first to the moves row, then to growing the cards, then
 * to the header, with the rest as margin. In landscape the board frame is fitted and centred
 * first, and the columns on both sides are built from its edges, with a separate size factor for
 * the plates. The chat functions read a finished layout, so that has to be computed before them.
 */
#include "ranked/mobile_hud_layout.h"

#include <algorithm>
#include <cmath>

namespace ranked {

namespace {

// Rectangles and font sizes are in portrait art units, and positions count from the art's corner,
// not the card's.
struct CardRef {
    QRectF card, avatar, name, sub, material, clock, clock_box;
    double name_font, sub_font, clock_font;
    bool round;
};

// Index 0 is the top card and 1 the bottom one, matching the `bottom` flag of portrait_plate.
const CardRef P_CARD[2] = {
    {{128, 64, 714, 118}, {167, 88, 76, 76}, {262, 84, 206, 44}, {264, 128, 206, 30},
     {470, 106, 136, 38}, {684, 92, 134, 64}, {612, 74, 222, 98}, 34, 23, 50, true},
    {{86, 962, 772, 120}, {118, 982, 96, 82}, {238, 984, 236, 44}, {240, 1028, 236, 30},
     {480, 1006, 142, 38}, {698, 990, 126, 64}, {626, 972, 222, 100}, 34, 23, 50, false},
};

QRectF grow_about_centre(const QRectF& r, double factor)
{
    const QSizeF s = r.size() * factor;
    return {r.center() - QPointF(s.width(), s.height()) / 2.0, s};
}

}  // namespace

// Without `wood` the reference rectangles are mapped as they are: `grow` and `safe` have no effect
// and the hourglass stays empty. With it the card is grown and clamped first, and its contents are
// then fitted to the result.
MobileHudLayout::Plate MobileHudLayout::portrait_plate(bool bottom, double k, QPointF off,
                                                       double grow, const QRectF& safe, bool wood)
{
    const CardRef& ref = P_CARD[bottom ? 1 : 0];
    Plate out;
    out.round = ref.round;
    const QRectF mapped = map(ref.card, k, off);
    if (!wood) {
        out.card = mapped;
        out.avatar = map(ref.avatar, k, off);
        out.name = map(ref.name, k, off);
        out.sub = map(ref.sub, k, off);
        out.material = map(ref.material, k, off);
        out.clock = map(ref.clock, k, off);
        // Here the box is measured from the card's right edge instead of the table: the top card
        // ends at 842, so it spans 606 to 836.
        out.clock_box = map(QRectF(ref.card.right() - 236, ref.card.top() + 8, 230, 102), k, off);
        out.ring = grow_about_centre(out.avatar, 1.32);
        out.name_font = ref.name_font * k;
        out.sub_font = ref.sub_font * k;
        out.clock_font = ref.clock_font * k;
        return out;
    }
    // Grown away from the board, then clamped to the safe area with a 4-pixel margin.
    QRectF grown = mapped;
    if (bottom) grown.setBottom(grown.bottom() + grow);
    else grown.setTop(grown.top() - grow);
    QRectF card = grown;
    card.setLeft(std::max(card.left(), safe.left() + 4));
    card.setRight(std::min(card.right(), safe.right() - 4));
    card.setTop(std::max(card.top(), safe.top() + 4));
    card.setBottom(std::min(card.bottom(), safe.bottom() - 4));
    // Stretch of the final card against the mapped one, applied by inner() to the contents. At k =
    // 1 a top card of 118 grown by 30 gives fy = 148 / 118 = 1.25, while fx stays 1 unless a side
    // was clamped. The mapped size is the divisor, so k must be above zero.
    const double fx = card.width() / mapped.width();
    const double fy = card.height() / mapped.height();
    const auto inner = [&](const QRectF& r) {
        const QRectF m = map(r, k, off);
        return QRectF(card.left() + (m.left() - mapped.left()) * fx,
                      card.top() + (m.top() - mapped.top()) * fy, m.width() * fx, m.height() * fy);
    };
    out.card = card;
    const QRectF avatar = inner(ref.avatar);
    out.name = inner(ref.name);
    out.sub = inner(ref.sub);
    out.material = inner(ref.material);
    out.clock = inner(ref.clock);
    out.clock_box = inner(ref.clock_box);
    const double hb = out.clock_box.height();
    out.hourglass = QRectF(out.clock_box.left() + 0.16 * hb, out.clock_box.top() + 0.16 * hb,
                           0.36 * hb, 0.68 * hb);
    // Below 4 pixels of growth the avatar must fit its slot: at k = 1 the ungrown top card gives
    // min(76, 76, 77.9) = 76. From 4 on it follows the card's height, so a card of 148 gives
    // 100.6, and the texts are moved below to make room.
    const double side = grow < 4 ? std::min({avatar.width(), avatar.height(), 0.66 * card.height()})
                                 : 0.68 * card.height();
    out.avatar = QRectF(avatar.center().x() - side / 2, card.center().y() - side / 2, side, side);
    out.ring = grow_about_centre(out.avatar, 1.24);
    // Text shrinks with a card narrowed by the safe area, with 4 % of tolerance: fx = 0.97 keeps
    // the full size, 0.90 gives 0.94. The clock's font ignores the narrowing.
    const double font_k = k * std::min(1.0, fx + 0.04);
    out.name_font = ref.name_font * font_k;
    out.sub_font = ref.sub_font * font_k;
    out.clock_font = ref.clock_font * k;
    if (grow >= 4) {
        // Re-stacked beside the larger avatar.
        const double left = out.avatar.right() + 0.22 * side;
        const double right = out.clock_box.left() - 8;
        const double h = card.height();
        out.name = QRectF(left, card.top() + 0.12 * h, right - left, 0.30 * h);
        out.sub = QRectF(left, card.top() + 0.41 * h, right - left, 0.21 * h);
        out.material = QRectF(left, card.top() + 0.63 * h, right - left, 0.26 * h);
        // The fonts follow the growth in height up to a cap, since the width of the rows does not
        // grow with it.
        out.name_font *= std::min(fy, 1.25);
        out.sub_font *= std::min(fy, 1.25);
        out.clock_font *= std::min(fy, 1.2);
    }
    return out;
}

MobileHudLayout::Portrait MobileHudLayout::portrait_layout(QSizeF view, const QRectF& S, bool bot,
                                                           bool header_text, bool wood)
{
    Portrait out;
    const double W = view.width(), H = view.height();
    const double block = P_BLOCK_B - P_BLOCK_T;
    // The smaller scale wins, so both the core's width and the block with the navigation buttons
    // fit. A view 390 wide with a safe height of 800 gives min(390 / 757, 800 / 1195) = 0.515.
    const double k = std::min(W / (P_CORE_R - P_CORE_L), S.height() / (block + P_NAV_BUTTONS));
    out.k = k;
    // The width was fitted to the core, which is narrower than the art, so this can be negative:
    // 195 - 470.5 * 0.515 = -47, and the art's sides hang outside the view.
    const double left = W / 2.0 - (P_W / 2.0) * k;
    out.nav_top = S.bottom() - P_NAV_BUTTONS * k;
    const double slack = std::max(0.0, out.nav_top - S.top() - block * k);
    double free = slack;
    // The height held back for the moves row is not handed out again, so it remains between the
    // block and the navigation bar.
    if (bot) free = std::max(0.0, free - MOVES_ROOM);
    // Each card gets a quarter of what exceeds 40 pixels, up to 0.32 of the top card's height. In
    // the example above, without a bot and with the safe top at 0, slack is 184: a quarter of 144
    // is 36, capped at 19.4.
    out.card_grow = std::clamp((free - 40) / 4.0, 0.0, 0.32 * 118 * k);
    double rest = free - 2 * out.card_grow;
    double header_h = 0, gap = 0;
    // Header and gap take at most 32 + 8 = 40 pixels, so from 46 on the rest cannot turn negative.
    if (rest >= 46 && header_text) {
        header_h = std::clamp(0.036 * H, 24.0, 32.0);
        gap = 8;
    }
    rest -= header_h + gap;
    const double top_margin = std::max(0.0, rest / 2.0);
    // The top card grows upwards, so its growth is reserved above the block; otherwise it would
    // run into the header.
    const double block_top = S.top() + top_margin + header_h + gap + out.card_grow;
    out.off = QPointF(left, block_top - P_BLOCK_T * k);
    if (header_h > 0)
        out.header = QRectF(S.left() + 0.12 * S.width(), S.top() + top_margin, 0.76 * S.width(), header_h);
    out.art = map(QRectF(0, 0, 941, 1092), k, out.off);
    out.nav = QRectF(left, out.nav_top, P_W * k, 192 * k);
    out.board = map(P_BOARD, k, out.off);
    out.sheet = out.board.adjusted(0.04 * out.board.width(), 0.04 * out.board.width(),
                                   -0.04 * out.board.width(), -0.04 * out.board.width());
    out.top = portrait_plate(false, k, out.off, out.card_grow, S, wood);
    out.bottom = portrait_plate(true, k, out.off, out.card_grow, S, wood);
    if (bot) {
        // The bottom card ends at 1082 in art units and grows downwards, so the free strip starts
        // just under its grown edge.
        const double from = out.off.y() + 1086 * k + out.card_grow;
        const double space = out.nav_top - from;
        // The row is 20 to 44 pixels high and centred in the strip; with less than 26 pixels its
        // rectangle stays empty.
        if (space >= 26) {
            const double h = std::min(space - 6, 44.0);
            out.moves = QRectF(S.left() + 6, from + (space - h) / 2.0, S.width() - 12, h);
        }
    }
    return out;
}

MobileHudLayout::Landscape MobileHudLayout::landscape_layout(QSizeF view, const QRectF& S)
{
    Landscape out;
    const double W = view.width(), H = view.height();
    // Fits the frame to the height while leaving 296 pixels for the side columns: 844 x 390 gives
    // min(0.505, 0.731) = 0.505. The floor of 0.2 keeps the scale positive on very narrow views.
    const double k = std::min(H / F_SIZE.height(), std::max(0.2, (W - 296) / F_SIZE.width()));
    out.k = k;
    const QSizeF fs = F_SIZE * k;
    out.frame = QRectF(QPointF((W - fs.width()) / 2.0, (H - fs.height()) / 2.0), fs);
    out.board = QRectF(out.frame.topLeft() + F_BOARD.topLeft() * k, F_BOARD.size() * k);
    const double cover = std::max(W / L_ART.width(), H / L_ART.height());
    const QSizeF as = L_ART * cover;
    // Art taller than the view is aligned to the top and loses its lower part: at 844 x 390 it is
    // 475 high, so 85 pixels fall below the edge. Excess width is cut equally on both sides.
    out.art = QRectF((W - as.width()) / 2.0, as.height() > H ? 0 : (H - as.height()) / 2.0,
                     as.width(), as.height());
    // Corner buttons.
    const double side = std::clamp(0.115 * H, 38.0, 54.0);
    out.side = side;
    out.back = QRectF(S.left(), S.top(), side, side);
    out.gear = QRectF(S.right() - side - (side + 8), S.top(), side, side);
    const double tab_h = std::clamp(0.42 * H, 120.0, 190.0);
    const double tab_w = tab_h * 86.0 / 294.0;
    out.tab = QRectF(W - tab_w, (H - tab_h) / 2.0, tab_w, tab_h);
    // Left column of plates.
    const double col_w = out.frame.left() - 6 - S.left();
    double s = std::clamp(col_w / 220.0, 0.6, 1.25);
    // Two plates of 160 * s and three gaps of 6 must fit under the back button. For 844 x 390, all
    // of it safe, the width allows 1.030 and the height (390 - 44.85 - 18) / 320 = 1.022, so 1.022
    // is used. The floor of 0.45 wins over the height limit.
    s = std::max(0.45, std::min(s, (S.height() - side - 18) / 320.0));
    out.s = s;
    const double plate_h = 160 * s;
    const QRectF top(S.left(), out.back.bottom() + 6, col_w, plate_h);
    // The lower plate sits on the safe area's bottom edge, but keeping 6 pixels from the upper
    // plate comes first.
    const double bottom_y = std::max(top.bottom() + 6, S.bottom() - plate_h);
    const QRectF bottom(S.left(), bottom_y, col_w, plate_h);
    // Right column, ending above the chat corner button.
    const double rl = out.frame.right() + 6;
    const double rr = std::max(rl + 60, out.tab.left() - 6);
    const double chat_h = std::clamp(0.17 * H, 44.0, 64.0);
    const double chat_w = std::min(rr - rl, std::max(150.0, 3.6 * chat_h));
    out.chat = QRectF(rl + (rr - rl - chat_w) / 2.0, S.bottom() - chat_h, chat_w, chat_h);
    out.right_col = QRectF(rl, top.top(), rr - rl, std::max(0.0, out.chat.top() - 6 - top.top()));
    const auto plate = [&](const QRectF& r) {
        Plate p;
        p.card = r;
        const QRectF in = r.adjusted(18, 17, -18, -17);
        const double av = std::min(52 * s, 0.42 * in.height());
        p.avatar = QRectF(in.left() + 2, in.top() + 2, av, av);
        p.ring = grow_about_centre(p.avatar, 1.24);
        // The insets are fixed pixels while the contents scale, so small plates run out of height.
        // At s = 1 the box is min(38, 126 - 52 - 28) = 38; at s = 0.45 it is min(17.1, 9.4) = 9.4,
        // which leaves room for the material row.
        const double box_h = std::min(38 * s, in.height() - av - 16 * s - 12 * s);
        p.clock_box = QRectF(in.left() + 2, p.avatar.bottom() + 6 * s, in.width() - 4, box_h);
        p.hourglass = QRectF(p.clock_box.left() + 6 * s, p.clock_box.top() + 4 * s, 24 * s,
                             std::max(0.0, box_h - 8 * s));
        // Name, gap and sub line form one 42 * s block, centred on the avatar's middle.
        const double pair = 22 * s + 2 * s + 18 * s;
        const double ny = p.avatar.center().y() - pair / 2.0;
        const double nx = p.avatar.right() + 8 * s;
        p.name = QRectF(nx, ny, std::max(0.0, in.right() - nx), 22 * s);
        p.sub = QRectF(nx, ny + 24 * s, std::max(0.0, in.right() - nx), 18 * s);
        p.clock = p.clock_box.adjusted(36 * s, 0, -8 * s, 0);
        p.material = QRectF(in.left() + 8, p.clock_box.bottom() + 2 * s, in.width() - 16, 16 * s);
        p.name_font = 17 * s;
        p.sub_font = 12 * s;
        p.clock_font = 25 * s;
        return p;
    };
    out.top = plate(top);
    out.bottom = plate(bottom);
    return out;
}

QRectF MobileHudLayout::nav_button(const QRectF& ref, QPointF bar, double k, double min_touch)
{
    QRectF g(bar + ref.topLeft() * k, ref.size() * k);
    if (g.height() < min_touch) {
        const double grow = (min_touch - g.height()) / 2;
        // A button 30 high with a minimum of 44 gains 7 above and 7 below; its width is left
        // alone.
        g.adjust(0, -grow, 0, grow);
    }
    return g;
}

QRectF MobileHudLayout::portrait_chat(const Portrait& p, const QRectF& safe)
{
    const double top = p.board.top();
    const double bottom = std::max(top + 160, p.nav_top - 4);
    return {safe.left(), top, safe.width(), bottom - top};
}

QRectF MobileHudLayout::landscape_chat(const Landscape& l, const QRectF& safe)
{
    if (l.right_col.width() >= 150) return l.right_col;
    const double w = std::min(420.0, safe.width() / 2);
    const double right = l.tab.left() - 6;
    // The right column can have zero height, in which case the panel starts at the safe area's top
    // instead.
    const double top = l.right_col.height() > 0 ? l.right_col.top() : safe.top() + 4;
    const double bottom = std::max(top + 120, l.chat.top() - 6);
    return {right - w, top, w, bottom - top};
}

int MobileHudLayout::link_font(const QRectF& board)
{
    // A board 354 wide gives 16.1, cut to 16.
    return int(std::clamp(board.width() / 22, 14.0, 22.0));
}

QRectF MobileHudLayout::link_box(const QRectF& board, double text_height)
{
    const double w = 0.82 * board.width();
    return {board.center().x() - w / 2, board.center().y() - text_height / 2, w, text_height};
}

}  // namespace ranked
