/*
 * Computes screen rectangles for the board, the forest art and the controls from a viewport size,
 * keeping no state between calls. The board's scale, in screen pixels per board unit, is worked
 * out first, and the node, strips and clocks are then placed from the board's rectangle. desk()
 * starts from desktop(), adds the plaque, panel and clocks, and asks crowded() about the result;
 * on a clash it places the parts again inside the window. phone() is a separate path with its own
 * bands and columns, sharing just the helpers for the board node and the art.
 */
#include "stage/stage_layout.h"

#include <QList>
#include <algorithm>

namespace stage {

namespace {

// These two modes get the strip inset on the desktop and the 44-pixel top band on a portrait
// phone. "online" is not among them; phone() tests for it separately.
bool online_mode(const QString& mode)
{
    return mode == QLatin1String("ranked") || mode == QLatin1String("casual");
}

}  // namespace

// Works back from the squares to the canvas that holds them: at scale 0.5, squares at (105, 93)
// put the node at (0, 0) with a side of 512.
QRectF StageLayout::board_node_rect(double scale, QPointF squares_top_left)
{
    const QPointF origin = squares_top_left - ORIGIN * scale;
    return {origin, QSizeF(CANVAS * scale, CANVAS * scale)};
}

// FOREST_CENTRE is not the middle of the art, so each edge needs its own scale: half the view over
// the distance from that point to the edge. The largest of the four reaches them all. A 1920 x
// 1080 view with the default art gives 1.197, 1.103, 1.212 and 1.090, so the top edge decides with
// 1.212.
double StageLayout::cover_scale(const QSizeF& view, const QSizeF& forest)
{
    const double cx = FOREST_CENTRE.x() / FOREST_SIZE.width() * forest.width();
    const double cy = FOREST_CENTRE.y() / FOREST_SIZE.height() * forest.height();
    const double hw = view.width() / 2.0;
    const double hh = view.height() / 2.0;
    return std::max({hw / cx, hw / (forest.width() - cx), hh / cy, hh / (forest.height() - cy)});
}

QRectF StageLayout::forest_rect(double scale, QPointF centre, const QSizeF& forest)
{
    // The centre point is rescaled to the given art size exactly as in cover_scale; if the two
    // differed, the art could stop short of an edge.
    const QPointF art_centre(FOREST_CENTRE.x() / FOREST_SIZE.width() * forest.width(),
                             FOREST_CENTRE.y() / FOREST_SIZE.height() * forest.height());
    return {centre - art_centre * scale, forest * scale};
}

StageLayout::Result StageLayout::desktop(const QSizeF& view, const QString& mode, QSizeF forest)
{
    Result r;
    // The whole canvas, not just the squares, is fitted to the shorter side: 1920 x 1080 gives
    // 1080 / 1024 = 1.055 and squares 633 pixels wide.
    const double s = std::min(view.width(), view.height()) / CANVAS;
    r.board_scale = s;
    const QPointF centre(view.width() / 2.0, view.height() / 2.0);
    const QPointF node_origin = centre - BOARD_CENTRE * s;
    r.board = QRectF(node_origin + ORIGIN * s, QSizeF(BOARD * s, BOARD * s));
    r.board_node = board_node_rect(s, r.board.topLeft());
    r.forest = forest_rect(cover_scale(view, forest), centre, forest);
    r.home_button = HOME_BUTTON;

    // The right side is tried first. At 1280 x 720 the squares span 429 to 851, so a strip from
    // 879 would end at 1339, past the limit of 1272. On the left, 429 - 28 - 460 is -59, so x
    // becomes 8 and the width 393.
    double x = r.board.right() + 28.0;
    double w = MATERIAL_W;
    if (x + MATERIAL_W > view.width() - 8.0) {
        x = r.board.left() - 28.0 - MATERIAL_W;
        // Where the left side is short too, the strips narrow instead of covering the board's
        // first file (never below MATERIAL_MIN_W).
        if (x < 8.0) {
            x = 8.0;
            w = std::clamp(r.board.left() - 28.0 - 8.0, MATERIAL_MIN_W, MATERIAL_W);
        }
    }
    // The inset moves both strips towards the board's middle, leaving 106 pixels free at the top
    // and bottom ends in ranked and casual.
    const double inset = online_mode(mode) ? ONLINE_STRIP_INSET : 0.0;
    r.strip_top = QRectF(x, r.board.top() + inset, w, MATERIAL_H);
    r.strip_bottom = QRectF(x, r.board.bottom() - MATERIAL_H - inset, w, MATERIAL_H);
    return r;
}

QRectF StageLayout::visible_board(const Result& r)
{
    const double s = r.board_scale;
    return {r.board_node.topLeft() + BOARD_VISIBLE.topLeft() * s, BOARD_VISIBLE.size() * s};
}

bool StageLayout::crowded(const Result& r, const QSizeF& view)
{
    QList<QRectF> items{r.home_button, r.strip_top, r.strip_bottom, visible_board(r)};
    // Absent controls must be skipped: Qt never counts a null rectangle as contained in another,
    // so each one would make the layout look crowded. Rectangles that merely share an edge do not
    // intersect.
    for (const QRectF& extra : {r.plaque, r.panel, r.clock_top, r.clock_bottom})
        if (!extra.isEmpty()) items.append(extra);
    const QRectF screen(QPointF(0, 0), view);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!screen.contains(items[i])) return true;
        for (qsizetype j = i + 1; j < items.size(); ++j)
            if (items[i].intersects(items[j])) return true;
    }
    return false;
}

namespace {

// The clocks beside their strips: under the top one, over the bottom one.
void place_clocks(StageLayout::Result& r)
{
    // The clocks are derived from the strips, so this has to run after the strips have their final
    // place.
    const double w = std::min(StageLayout::CLOCK_W, r.strip_top.width());
    r.clock_top = QRectF(r.strip_top.left(), r.strip_top.bottom() + 10.0, w, StageLayout::CLOCK_H);
    r.clock_bottom = QRectF(r.strip_bottom.left(),
                            r.strip_bottom.top() - 10.0 - StageLayout::CLOCK_H, w,
                            StageLayout::CLOCK_H);
}

// Puts the board's visible part at `visible` (its scale from the width).
void place_board(StageLayout::Result& r, const QRectF& visible)
{
    // The height of `visible` is ignored, so callers must pass the 660 : 735 shape. A width of 330
    // gives scale 0.5 and a node 90 pixels left of and 78 above the visible corner.
    const double s = visible.width() / StageLayout::BOARD_VISIBLE.width();
    r.board_scale = s;
    const QPointF node = visible.topLeft() - StageLayout::BOARD_VISIBLE.topLeft() * s;
    r.board_node = QRectF(node, QSizeF(StageLayout::CANVAS * s, StageLayout::CANVAS * s));
    r.board = QRectF(node + StageLayout::ORIGIN * s,
                     QSizeF(StageLayout::BOARD * s, StageLayout::BOARD * s));
}

}  // namespace

StageLayout::Result StageLayout::desk(const QSizeF& view, const QString& mode, const Desk& d,
                                      QSizeF forest)
{
    Result r = desktop(view, mode, forest);
    // The cast drops the half pixel, so the plaque starts on a whole one: 301 wide in a 1280 view
    // gives 489.5, then 489.
    if (d.plaque_w > 0)
        r.plaque = QRectF(int((view.width() - d.plaque_w) / 2.0), 16, d.plaque_w, d.plaque_h);
    if (!d.panel.isEmpty()) r.panel = QRectF(panel_position(view.width(), d.panel.width()), d.panel);
    if (d.clocks) place_clocks(r);
    if (!crowded(r, view)) return r;

    // Fitted: the home button and the panel in a top row, the plaque between them when it
    // fits there and in a second row when not; the board and its strips below.
    r.fitted = true;
    // Once the layout is fitted, a compact panel is used whenever one was given, even if the full
    // one would have room.
    const QSizeF panel = d.panel_compact.isEmpty() ? d.panel : d.panel_compact;
    r.compact_panel = !d.panel_compact.isEmpty();
    // `top` follows the lowest edge of the control rows; the board's area starts 8 pixels under
    // it.
    double top = r.home_button.bottom();
    if (!panel.isEmpty()) {
        r.panel = QRectF(panel_position(view.width(), panel.width()), panel);
        top = std::max(top, r.panel.bottom());
    }
    if (d.plaque_w > 0) {
        const double left = r.home_button.right() + 16.0;
        const double right = r.panel.isEmpty() ? view.width() - 16.0 : r.panel.left() - 16.0;
        const double w = std::min(d.plaque_w, view.width() - 16.0);
        // In a 1280 view a 500-wide panel starts at 756, which leaves 236 to 740 for the plaque; a
        // 400-wide one is centred there at 288. In that case `top` stays as it was, since the
        // plaque shares the row.
        if (right - left >= w) {
            r.plaque = QRectF(left + (right - left - w) / 2.0, 16, w, d.plaque_h);
        } else {
            r.plaque = QRectF((view.width() - w) / 2.0, top + 8.0, w, d.plaque_h);
            top = r.plaque.bottom();
        }
    }
    const QRectF free(8.0, top + 8.0, view.width() - 16.0, view.height() - top - 16.0);
    const double vw = BOARD_VISIBLE.width();
    const double vh = BOARD_VISIBLE.height();
    const double gap = 28.0;
    // Strips beside the board, or rows of strip and clock above and below it.
    const double beside = std::min((free.width() - MATERIAL_MIN_W - gap) / vw, free.height() / vh);
    const double row = MATERIAL_H + 10.0;
    const double stacked = std::min(free.width() / vw, (free.height() - 2.0 * row) / vh);
    // The arrangement with the larger board wins, and a tie goes to the strips beside it. With
    // `top` at 74, a 1280 x 720 view gives 0.857 beside against 0.688 stacked; a 600 x 900 view
    // gives 0.539 against 0.885.
    if (beside >= stacked) {
        // The floor keeps the scale positive when the controls leave no room at all.
        const double s = std::max(0.05, beside);
        // The strip takes the width the board leaves, up to MATERIAL_W, and the strip, gap and
        // board are then centred as one block.
        const double strip_w = std::clamp(free.width() - vw * s - gap, MATERIAL_MIN_W, MATERIAL_W);
        const double used = strip_w + gap + vw * s;
        const double x0 = free.left() + (free.width() - used) / 2.0;
        place_board(r, QRectF(x0 + strip_w + gap, free.top() + (free.height() - vh * s) / 2.0,
                              vw * s, vh * s));
        r.strip_top = QRectF(x0, r.board.top(), strip_w, MATERIAL_H);
        r.strip_bottom = QRectF(x0, r.board.bottom() - MATERIAL_H, strip_w, MATERIAL_H);
        if (d.clocks) place_clocks(r);
    } else {
        const double s = std::max(0.05, stacked);
        const double y0 = free.top() + (free.height() - vh * s - 2.0 * row) / 2.0;
        place_board(r, QRectF(free.left() + (free.width() - vw * s) / 2.0, y0 + row, vw * s,
                              vh * s));
        const QRectF vis = visible_board(r);
        // Here a clock shares its strip's row and takes the strip's height. It gets at most a
        // third of the board: 584 pixels give a 170 clock and a 406 strip, 330 give 110 and 212.
        const double clock = d.clocks ? std::min(CLOCK_W, vis.width() / 3.0) : 0.0;
        const double strip_w = vis.width() - (d.clocks ? clock + 8.0 : 0.0);
        r.strip_top = QRectF(vis.left(), vis.top() - row, strip_w, MATERIAL_H);
        r.strip_bottom = QRectF(vis.left(), vis.bottom() + 10.0, strip_w, MATERIAL_H);
        if (d.clocks) {
            r.clock_top = QRectF(vis.right() - clock, r.strip_top.top(), clock, MATERIAL_H);
            r.clock_bottom = QRectF(vis.right() - clock, r.strip_bottom.top(), clock, MATERIAL_H);
        }
    }
    r.forest = forest_rect(cover_scale(view, forest),
                           QPointF(view.width() / 2.0, view.height() / 2.0), forest);
    return r;
}

StageLayout::Result StageLayout::phone(const QSizeF& view, const QRectF& safe, const QString& mode,
                                       int bar_items, QSizeF forest)
{
    Result r;
    r.portrait = safe.height() > safe.width();
    if (r.portrait) {
        const double top_band = mode == QLatin1String("online") ? 128.0
                                : online_mode(mode)             ? 44.0
                                                                : 34.0;
        const double player_band = 48.0;
        const double controls = 44.0;
        const double strip = 32.0;
        // Height left for the board and its rim once the bands, strips and gaps are taken. A 390 x
        // 800 safe area in a bot match leaves 578, so the width of 390 decides and the squares are
        // 390 / RIM = 365.6.
        const double left_h =
            safe.height() - top_band - player_band - controls - 4.0 * GAP - 2.0 * strip;
        const double rimmed = std::min(safe.width(), left_h);
        const double side = std::max(MIN_BOARD, rimmed / RIM);
        const double column = top_band + GAP + strip + side + strip + GAP + player_band;
        const double region_h = safe.height() - controls - GAP;
        // The column is centred in the space above the bottom controls, not in the whole safe
        // area.
        const double top = safe.top() + (region_h - column) / 2.0;
        r.board = QRectF(safe.center().x() - side / 2.0, top + top_band + GAP + strip, side, side);
        r.top_slot = QRectF(safe.left(), top, safe.width(), top_band);
        r.bottom_slot =
            QRectF(safe.left(), r.board.bottom() + strip + GAP, safe.width(), player_band);
        r.bot_info = QRectF(safe.left(), top, safe.width() / 2.0, top_band);
        r.status = QRectF(safe.left() + safe.width() / 2.0, top, safe.width() / 2.0, top_band);
        r.strip_top = QRectF(safe.left(), r.board.top() - 2.0 - 30.0, safe.width(), 30.0);
        r.strip_bottom = QRectF(safe.left(), r.board.bottom() + 2.0, safe.width(), 30.0);
        r.player_card =
            QRectF(safe.left(), r.board.bottom() + strip + GAP + 4.0, safe.width(), 48.0);
        // On a phone this flag counts action buttons and has nothing to do with crowded(). More
        // than three narrow the home button to 76; either way the bar starts 6 pixels after it.
        r.crowded = bar_items > 3;
        r.button_h = 44.0;
        const double home_w = r.crowded ? 76.0 : std::max(92.0, safe.width() * 0.26);
        r.home_button = QRectF(safe.left(), safe.bottom() - 44.0, home_w, 44.0);
        const double bar_x = r.crowded ? safe.left() + 82.0 : r.home_button.right() + 6.0;
        r.action_bar = QRectF(bar_x, safe.bottom() - 44.0, safe.right() - bar_x, 44.0);
    } else {
        // Reserving 300 pixels leaves each side column at least 138 wide, unless MIN_BOARD
        // overrides the result. An 800 x 360 safe area gives squares of 337.5 and columns of 219.
        const double side =
            std::max(MIN_BOARD, std::min(safe.height(), safe.width() - 300.0) / RIM);
        r.board =
            QRectF(safe.center().x() - side / 2.0, safe.center().y() - side / 2.0, side, side);
        const double col_w = std::max(120.0, (safe.width() - side) / 2.0 - 12.0);
        const double left_x = r.board.left() - 12.0 - col_w;
        r.bot_info = QRectF(left_x, safe.top(), col_w, 32.0);
        r.status = QRectF(left_x, safe.top() + 40.0, col_w, 36.0);
        r.strip_top = QRectF(left_x, safe.top() + 84.0, col_w, 34.0);
        r.strip_bottom = QRectF(left_x, safe.bottom() - 92.0, col_w, 34.0);
        r.top_slot = QRectF(left_x, safe.top(), col_w, 50.0);
        r.bottom_slot = QRectF(left_x, safe.bottom() - 50.0, col_w, 50.0);
        const double right_x = r.board.right() + 12.0;
        r.player_card = QRectF(right_x, safe.top(), col_w, 44.0);
        r.bar_vertical = true;
        r.button_h = 40.0;
        // Up to three items share the minimum of 138; a fourth makes the bar 184 high.
        r.action_bar = QRectF(right_x, safe.top() + 54.0, col_w, std::max(138.0, 46.0 * bar_items));
        r.home_button = QRectF(right_x, safe.bottom() - 44.0, col_w, 44.0);
    }
    r.board_scale = r.board.width() / BOARD;
    r.board_node = board_node_rect(r.board_scale, r.board.topLeft());
    // The ratio keeps the art as large against the board as in a 1080-high desktop window where
    // the height decides the cover scale. It wins when the board is large for the view: at 800 x
    // 360 it asks for 0.647 while covering needs 0.499.
    const double cover = cover_scale(view, forest);
    r.forest = forest_rect(std::max(cover, r.board_scale * WOOD_ART_BOARD_RATIO), r.board.center(),
                           forest);
    return r;
}

// The panel's left edge at full width is compared with the limit: 1280 and 500 give 756, so a
// limit of 757 asks for the compact button and 756 does not.
bool StageLayout::analyse_compact(double view_width, double panel_width_full, double limit_left)
{
    return view_width - 24.0 - panel_width_full < limit_left;
}

QPointF StageLayout::panel_position(double view_width, double panel_width)
{
    return {std::max(8.0, view_width - 24.0 - panel_width), 16.0};
}

}  // namespace stage
