#include "stage/stage_layout.h"

#include <algorithm>

namespace stage {

namespace {

bool online_mode(const QString& mode)
{
    return mode == QLatin1String("ranked") || mode == QLatin1String("casual");
}

}  // namespace

QRectF StageLayout::board_node_rect(double scale, QPointF squares_top_left)
{
    const QPointF origin = squares_top_left - ORIGIN * scale;
    return {origin, QSizeF(CANVAS * scale, CANVAS * scale)};
}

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
    const QPointF art_centre(FOREST_CENTRE.x() / FOREST_SIZE.width() * forest.width(),
                             FOREST_CENTRE.y() / FOREST_SIZE.height() * forest.height());
    return {centre - art_centre * scale, forest * scale};
}

StageLayout::Result StageLayout::desktop(const QSizeF& view, const QString& mode, QSizeF forest)
{
    Result r;
    const double s = std::min(view.width(), view.height()) / CANVAS;
    r.board_scale = s;
    const QPointF centre(view.width() / 2.0, view.height() / 2.0);
    const QPointF node_origin = centre - BOARD_CENTRE * s;
    r.board = QRectF(node_origin + ORIGIN * s, QSizeF(BOARD * s, BOARD * s));
    r.board_node = board_node_rect(s, r.board.topLeft());
    r.forest = forest_rect(cover_scale(view, forest), centre, forest);
    r.home_button = HOME_BUTTON;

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
    const double inset = online_mode(mode) ? ONLINE_STRIP_INSET : 0.0;
    r.strip_top = QRectF(x, r.board.top() + inset, w, MATERIAL_H);
    r.strip_bottom = QRectF(x, r.board.bottom() - MATERIAL_H - inset, w, MATERIAL_H);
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
        const double left_h =
            safe.height() - top_band - player_band - controls - 4.0 * GAP - 2.0 * strip;
        const double rimmed = std::min(safe.width(), left_h);
        const double side = std::max(MIN_BOARD, rimmed / RIM);
        const double column = top_band + GAP + strip + side + strip + GAP + player_band;
        const double region_h = safe.height() - controls - GAP;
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
        r.crowded = bar_items > 3;
        r.button_h = 44.0;
        const double home_w = r.crowded ? 76.0 : std::max(92.0, safe.width() * 0.26);
        r.home_button = QRectF(safe.left(), safe.bottom() - 44.0, home_w, 44.0);
        const double bar_x = r.crowded ? safe.left() + 82.0 : r.home_button.right() + 6.0;
        r.action_bar = QRectF(bar_x, safe.bottom() - 44.0, safe.right() - bar_x, 44.0);
    } else {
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
        r.action_bar = QRectF(right_x, safe.top() + 54.0, col_w, std::max(138.0, 46.0 * bar_items));
        r.home_button = QRectF(right_x, safe.bottom() - 44.0, col_w, 44.0);
    }
    r.board_scale = r.board.width() / BOARD;
    r.board_node = board_node_rect(r.board_scale, r.board.topLeft());
    const double cover = cover_scale(view, forest);
    r.forest = forest_rect(std::max(cover, r.board_scale * WOOD_ART_BOARD_RATIO), r.board.center(),
                           forest);
    return r;
}

bool StageLayout::analyse_compact(double view_width, double panel_width_full, double limit_left)
{
    return view_width - 24.0 - panel_width_full < limit_left;
}

QPointF StageLayout::panel_position(double view_width, double panel_width)
{
    return {std::max(8.0, view_width - 24.0 - panel_width), 16.0};
}

}  // namespace stage
