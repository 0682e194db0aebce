#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

#include "world/board_model.h"

namespace world {

// Sizes of the board's time-driven drawing, in board units, shared by the drawing and by the
// areas a frame redraws for it.
struct FxSizes {
    // The check's outer frame stands `CHECK_GROW_MIN + CHECK_GROW * flash` outside its square.
    static constexpr double CHECK_GROW = 4.0;
    static constexpr double CHECK_GROW_MIN = 1.5;
    // The capture ring widens from `RING_RADIUS` by up to `RING_SPREAD` as it fades.
    static constexpr double RING_RADIUS = 12.0;
    static constexpr double RING_SPREAD = 35.0;
    static constexpr double RING_PEN = 5.0;
};

// What one frame of the board changes on screen. The time-driven parts of the model (a
// flight, fading captures, capture sparks, the check's pulse, the easing last-move highlight)
// cover small areas from frame to frame; whatever else the drivers, the stage or a skin write
// may change any part of the board, and is caught by comparing what is drawn from it.
class FrameDamage {
public:
    // Where a piece drawn at a centre lies, in board units.
    using PieceBox = std::function<QRectF(chess::Piece, QPointF)>;

    // The board-unit areas the time-driven parts cover this frame.
    static std::vector<QRectF> moving_areas(const BoardModel& m, const PieceBox& box);

    // Everything else the drawing reads from the model.
    struct Still {
        chess::Board pieces;
        chess::Cell last_from;
        chess::Cell last_to;
        QString status;
        bool game_over = false;
        bool game_started = false;
        bool promotion_pending = false;
        chess::Cell promotion_cell;
        char promotion_color = 0;
        chess::Cell selected;
        std::vector<chess::Cell> legal_moves;
        bool dragging = false;
        chess::Cell drag_origin;
        QPointF drag_position;
        chess::Cell premove_from;
        chess::Cell premove_to;
        bool premove_selecting = false;
        bool settings_open = false;
        bool mobile_presentation = false;
        bool external_hud = false;
        bool external_settings = false;
        bool hide_status = false;
        bool show_coordinates = false;
        bool flipped = false;
        QRectF presentation_rect;
        QRectF gear_button;
        QRectF restart_button;
        QRectF settings_panel;
        QRectF fullscreen_button;
        QRectF start_button;
        std::size_t flights = 0;
        std::size_t fades = 0;

        bool operator==(const Still&) const = default;
    };
    static Still still(const BoardModel& m);
};

}  // namespace world
