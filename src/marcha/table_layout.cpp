/*
 * Turns a window size into a design space and a set of source-to-target blocks, then tells where
 * plate rectangles, seats, cards and voice boxes land in that design. pass() comes first: it picks
 * one of three shapes, fills the block maps for it and stores the scale and origin that
 * to_design() and to_window() use. The queries read that stored state, so their answers hold until
 * the next pass. rr() and lr() carry table and lobby positions over, through map_by() where blocks
 * exist and by one centred scale otherwise.
 */
#include "marcha/table_layout.h"

#include <algorithm>

namespace marcha {

namespace {

QRectF centred(QPointF c, QSizeF s)
{
    return {c.x() - s.width() / 2, c.y() - s.height() / 2, s.width(), s.height()};
}

}  // namespace

void TableLayout::pass(QSizeF win, bool phone)
{
    window = win;
    const double w = std::max(1.0, win.width());
    const double h = std::max(1.0, win.height());
    // Portrait depends on the shape alone, so a tall desktop window gets it too; phone only
    // matters for the wide layout. A 390 × 844 window gives a design about 2337 high, inside the
    // clamp, with k near 0.361.
    portrait = h > 1.15 * w;
    wide_land = !portrait && phone;
    blk = portrait || wide_land;
    desk = true;
    if (portrait) design = {1080, std::clamp(1080 * h / w, 1700.0, 2400.0)};
    else if (wide_land) design = {std::clamp(1080 * w / h, 1920.0, 3300.0), 1080};
    else design = {1920, 1080};
    // The last pass's results are dropped first, since the wide layout fills no lobby map and the
    // desktop one fills nothing. The builders read design, so it has to be set before them.
    portrait_game.clear();
    PORTRAIT_LOBBY.clear();
    portrait_row = {};
    wide_chat = {};
    if (portrait) _portrait_blocks();
    else if (wide_land) _wide_blocks();
    k = std::min(w / design.width(), h / design.height());
    origin = QPointF((w - design.width() * k) / 2, (h - design.height() * k) / 2);
}

void TableLayout::_portrait_blocks()
{
    const double H = design.height();
    const double top = 262, gx = 14, pad = 12, min_gap = 14;
    double ch = 352;
    const double sw = (1080 - 24 - 2 * gx) / 3;
    const double ph = sw * 220 / 330;
    double bw = 1076, bh = 1076.0 * 637 / 711;
    // Height left for the board after the row, the cards, the pad and four minimum gaps; captured
    // by reference, so each call sees the current ch.
    const auto room = [&] { return H - top - ph - ch - pad - 4 * min_gap; };
    if (bh > room()) {
        // A short design takes height from the cards first, down to 280, and then shrinks the
        // board in proportion. At H = 1700 there is room for about 790 of the board's 964; with ch
        // at 280 the room is about 862, and the board becomes about 962 × 862.
        ch = std::max(280.0, ch - (bh - room()));
        if (bh > room()) {
            bh = room();
            bw = bh * 711 / 637;
        }
    }
    // Height at which four cards, each overlapping the next by CARD_OVERLAP_MAX, span 1060 units:
    // 1060 / 3.4 is about 312 wide, so about 441 high. Spare height goes to the cards up to here,
    // and the rest widens the gaps.
    const double ch_max = (1060 / (4 - 3 * CARD_OVERLAP_MAX)) * 195 / 138;
    if (room() > bh && ch < ch_max) ch = std::min(ch_max, ch + (room() - bh));
    const double gap = std::max(min_gap, (H - top - bh - ph - ch - pad) / 4);
    const QRectF board((1080 - bw) / 2, top + gap, bw, bh);
    for (int i = 0; i < 3; ++i)
        portrait_row[std::size_t(i)] = QRectF(12 + i * (sw + gx), board.bottom() + gap, sw, ph);
    const QRectF cards(20, portrait_row[0].bottom() + gap, 1040, ch);
    const QRectF help(8, 140, 1064, 104);
    const QRectF panel(30, 700, 330, 220);
    // The order must follow GameBlock: card_rect() indexes B_CARDS, and block_of() falls back to
    // index 3, the board. The lobby map below likewise needs its preview at index 3.
    portrait_game = {
        {{0, 0, 500, 95}, {0, 0, 525, 99.75}},
        {{1150, 0, 500, 80}, {547, 8, 525, 84}},
        {{R57_VSEAT_X, 0, 740, 108}, {8, 114, 1064, 1064.0 * 108 / 740}},
        {{486, 117, 711, 637}, board},
        {{520, 735, 640, 206}, cards},
        {panel, portrait_row[1]},
        {panel, portrait_row[1]},
        {{22, 504, 326, 132}, help},
    };

    // The lobby.
    const QRectF buttons(48, H - 416, 984, 376);
    const QRectF info(20, 128, 1040, 693.3);
    const double lroom = buttons.top() - info.bottom();
    const double bs = std::clamp((lroom - 40) / 435, 1.1, 1.7);
    const QSizeF pv(465 * bs, 435 * bs);
    const QRectF preview((1080 - pv.width()) / 2, info.bottom() + (lroom - pv.height()) / 2,
                         pv.width(), pv.height());
    PORTRAIT_LOBBY = {
        {{110, 0, 430, 85}, {0, 4, 473, 93.5}},
        {{1158, 6, 310, 62}, {725, 12, 341, 68.2}},
        {{180, 135, 660, 440}, info},
        {{845, 135, 465, 435}, preview},
        {{440, 575, 615, 235}, buttons},
    };
}

void TableLayout::_wide_blocks()
{
    const double W = design.width();
    double bh = 1044, bw = 1044.0 * 730 / 657;
    double side = (W - bw) / 2;
    // Each side column needs 620 units, so below a design width of 2400 the board gives way. At W
    // = 1920 a board 1160 wide would leave 380 a side; it becomes 680 × 612.
    if (side < 620) {
        bw = W - 1240;
        bh = bw * 657 / 730;
        side = 620;
    }
    const QRectF board((W - bw) / 2, (1080 - bh) / 2, bw, bh);
    const double lw = side - 32;
    // Left column: the title, the seat plates, the help.
    const double tw = std::min(lw, 500.0);
    const QRectF title(16, 8, tw, tw * 95 / 500);
    const double seats_top = title.bottom() + 20, seats_room = 1080 - 20 - seats_top;
    const double pw0 = std::min(lw, seats_room * 240 / 344);
    const QRectF seats(16 + (lw - pw0) / 2, seats_top + (seats_room - pw0 * 344 / 240) / 2, pw0,
                       pw0 * 344 / 240);
    const QRectF help(16, 1080 - 166, lw, 150);
    // Right column: the icons, the panel, the cards and the chat.
    const double col_x = board.right() + 16;
    const double iw = std::min(lw, 500.0);
    const QRectF icons(W - 16 - iw, 10, iw, iw * 80 / 500);
    const double room = 1080 - icons.bottom() - 30;
    double pw = std::min(0.82 * lw, 520.0), ph = pw * 280 / 330;
    double cw = std::min(lw, 1000.0), chh = cw * 203 / 582;
    if (ph + chh + 30 > room) {
        ph = std::max(200.0, room - chh - 30);
        pw = ph * 330 / 280;
        if (ph + chh + 30 > room) {
            const double f = room / (chh + ph + 30);
            pw *= f;
            ph *= f;
            cw *= f;
            chh *= f;
        }
    }
    const double gap = (room - chh - ph) / 3;
    const double mid = col_x + lw / 2;
    QRectF panel(mid - pw / 2, icons.bottom() + 10 + gap, pw, ph);
    QRectF cards(mid - cw / 2, panel.bottom() + gap, cw, chh);
    // The 52 units are the chat's bottom margin of 40 and 12 between it and the cards. At W = 3300
    // the cards end near 1003, which leaves about 25; they move up by about 29 and the panel by
    // half that, and the chat gets its minimum of 54.
    double chat_h = std::clamp(1080 - cards.bottom() - 52, 0.0, 84.0);
    if (chat_h < 54) {
        const double lack = 54 - chat_h;
        cards.translate(0, -lack);
        panel.translate(0, -lack / 2);
        chat_h = 54;
    }
    wide_chat = QRectF(cards.right() - 220, 1080 - 40 - chat_h, 220, chat_h);
    const QRectF panel_src(30, 640, 330, 280);
    portrait_game = {
        {{0, 0, 500, 95}, title},
        {{1150, 0, 500, 80}, icons},
        {{R57_VSEAT_X, 0, 240, 344}, seats},
        {BOARD_ART_FULL, board},
        {{548, 738, 582, 203}, cards},
        {panel_src, panel},
        {panel_src, panel},
        {{22, 504, 326, 132}, help},
    };
}

int TableLayout::block_of(const Blocks& blocks, QPointF q)
{
    // Sources overlap in places, so the order decides: plate point (800, 745) lies in both the
    // board's and the cards' source and goes to the board, which comes first.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const QRectF r = blocks[i].src.adjusted(-1, -1, 1, 1);
        if (q.x() >= r.left() && q.x() <= r.right() && q.y() >= r.top() && q.y() <= r.bottom())
            return int(i);
    }
    return 3;
}

QRectF TableLayout::map_by(const Blocks& blocks, const QRectF& r)
{
    // The fallback index 3 needs at least four blocks; a shorter map returns the rectangle
    // unchanged.
    if (blocks.size() <= 3) return r;
    // A rectangle goes whole to the block that holds its centre, even when it crosses an edge. In
    // portrait the menu icon at (1577, 12), 54 wide, lands at about (995, 21), 57 wide, by the
    // icon block's scale of 1.05.
    const QPointF key = r.size().isEmpty() ? r.topLeft() : r.center();
    const Block& b = blocks[std::size_t(block_of(blocks, key))];
    const double s = b.scale();
    return {b.dst.topLeft() + (r.topLeft() - b.src.topLeft()) * s, r.size() * s};
}

double TableLayout::r57_s() const
{
    if (blk && !portrait_game.empty())
        return portrait_game[std::size_t(block_of(portrait_game, {845, 400}))].scale();
    return design.height() / R57_SIZE.height();
}

QRectF TableLayout::rr(const QRectF& r) const
{
    if (blk && !portrait_game.empty()) return map_by(portrait_game, r);
    const double s = r57_s();
    const double x0 = (design.width() - R57_SIZE.width() * s) / 2;
    return {x0 + r.x() * s, r.y() * s, r.width() * s, r.height() * s};
}

QPointF TableLayout::rp(QPointF q) const
{
    return rr(QRectF(q, QSizeF(0, 0))).topLeft();
}

double TableLayout::lobby_s() const
{
    if (portrait && !PORTRAIT_LOBBY.empty())
        return PORTRAIT_LOBBY[std::size_t(block_of(PORTRAIT_LOBBY, {500, 300}))].scale();
    return design.height() / R57_LOBBY.height();
}

QRectF TableLayout::lr(const QRectF& r) const
{
    if (portrait && !PORTRAIT_LOBBY.empty()) return map_by(PORTRAIT_LOBBY, r);
    const double s = lobby_s();
    // In a 1920 × 1080 design the scaled lobby plate is about 1935 wide, so x0 is about -7 and
    // both sides run slightly past the design.
    const double x0 = (design.width() - R57_LOBBY.width() * s) / 2;
    return {x0 + r.x() * s, r.y() * s, r.width() * s, r.height() * s};
}

QPointF TableLayout::lp(QPointF q) const
{
    return lr(QRectF(q, QSizeF(0, 0))).topLeft();
}

double TableLayout::r57_s_at(QPointF q, bool lobby) const
{
    if (lobby && !portrait) return lobby_s();
    if (!blk) return lobby ? lobby_s() : r57_s();
    const Blocks& blocks = lobby ? PORTRAIT_LOBBY : portrait_game;
    if (blocks.size() <= 3) return lobby ? lobby_s() : r57_s();
    return blocks[std::size_t(block_of(blocks, q))].scale();
}

TableLayout::Seat TableLayout::r57_seat(int seat) const
{
    if (seat <= 0) return {{1312, 790, 333, 107}, {1342, 807, 78, 79}, 1440, 855, 20, 1628};
    seat = std::min(seat, 3);
    QPointF c = R57_PLATE_POS[std::size_t(seat)];
    double sc = R57_PLATE_S;
    // Phone plates sit on a strip from x = 3000, right of the 1672-wide plate, where no source but
    // the seats block reaches. Portrait sets them side by side, 250 apart; the wide layout stacks
    // them 118 apart. Portrait seat 2 gets the box (3250, 0, 240, 108).
    if (portrait) {
        c = QPointF(R57_VSEAT_X + 120 + (seat - 1) * 250, 54);
        sc = 1;
    } else if (wide_land) {
        c = QPointF(R57_VSEAT_X + 120, 54 + (seat - 1) * 118);
        sc = 1;
    }
    Seat d;
    d.box = centred(c, R57_PLATE * sc);
    d.av = QRectF(d.box.topLeft() + QPointF(36, 15) * sc, QSizeF(81, 75) * sc);
    d.x = d.box.left() + 128 * sc;
    d.base = d.box.top() + 63.5 * sc;
    d.cap = 19 * sc;
    d.end = d.box.left() + 229 * sc;
    return d;
}

QRectF TableLayout::board_rect() const
{
    return rr(BOARD_ART);
}

QRectF TableLayout::pile_rect() const
{
    const QRectF b = board_rect();
    const double s = b.width() / BOARD_UNITS;
    return centred(b.topLeft() + PILE_CENTER * s, QSizeF(270 * s, 378 * s));
}

QRectF TableLayout::card_rect(int i, int n) const
{
    n = std::max(n, 1);
    if (portrait && portrait_game.size() > B_CARDS) {
        const QRectF cb = portrait_game[B_CARDS].dst;
        double cw = cb.height() * 138 / 195;
        double gap = 14;
        // Two to four cards may overlap up to the limit, while five or more are narrowed to keep a
        // gap of 14. In an area 1040 wide and 441 high, four cards 312 wide would need a gap of
        // -69, past the limit of -62, so they shrink to about 306 with a gap of -61; five become
        // 196.8 wide.
        if (n > 1) {
            gap = std::min(14.0, (cb.width() - n * cw) / (n - 1));
            if (n >= 5 && gap < 14) {
                gap = 14;
                cw = (cb.width() - 14 * (n - 1)) / n;
            } else if (n < 5 && gap < -CARD_OVERLAP_MAX * cw) {
                cw = cb.width() / (n - CARD_OVERLAP_MAX * (n - 1));
                gap = -CARD_OVERLAP_MAX * cw;
            }
        }
        cw = std::min(cw, cb.width());
        const double chh = cw * 195 / 138;
        const double row = n * cw + (n - 1) * gap;
        const double x = cb.left() + (cb.width() - row) / 2 + i * (cw + gap);
        return {x, cb.bottom() - chh, cw, chh};
    }
    const bool five = n >= 5;
    const QSizeF size = R57_CARD * (five ? 0.75 : 0.83);
    const double step = five ? 108 : 126;
    const double cx = 838.5 + (i - (n - 1) / 2.0) * step;
    return rr(QRectF(cx - size.width() / 2, 931 - size.height(), size.width(), size.height()));
}

QRectF TableLayout::mic_rect(bool pair) const
{
    if (row_ok()) {
        QRectF r = portrait_row[0];
        // Half the slot less a gap of 10: a slot of 342.7 gives 166.3, and ear_rect() steps by the
        // same width and gap to fill the other half.
        if (pair) r.setWidth((r.width() - 10) / 2);
        return r;
    }
    return rr(MIC_ART);
}

QRectF TableLayout::ear_rect(bool pair) const
{
    if (row_ok()) {
        const QRectF m = mic_rect(pair);
        return m.translated(m.width() + 10, 0);
    }
    return rr(EAR_ART);
}

QRectF TableLayout::chat_dock() const
{
    if (wide_land) return wide_chat;
    if (row_ok()) return portrait_row[2];
    return {};
}

}  // namespace marcha
