/*
 * Works out what one frame of the board has to redraw, in two halves. moving_areas() turns the
 * time-driven state into rectangles, while still() copies the rest of the drawn state into a value
 * that can be compared with another frame's. Both read the model and keep nothing between calls,
 * so remembering an earlier frame is left to the caller.
 */
#include "world/frame_damage.h"

#include "world/board_geometry.h"

namespace world {

namespace {

// The check's outer frame at full flash, with room for its antialiased edge.
constexpr double CHECK_REACH = FxSizes::CHECK_GROW_MIN + FxSizes::CHECK_GROW + 3.5;
// The capture ring's largest radius plus its pen.
constexpr double FLASH_REACH = FxSizes::RING_RADIUS + FxSizes::RING_SPREAD + FxSizes::RING_PEN;
constexpr double SPARK_REACH = 4.0;

// A square centred on `c` with sides of twice `reach`: the flash's 12 + 35 + 5 = 52 gives a box
// 104 units wide.
QRectF around(QPointF c, double reach)
{
    return {c.x() - reach, c.y() - reach, 2 * reach, 2 * reach};
}

}  // namespace

// The rectangles may overlap and are not merged. With no flight, fade, highlight, check, flash or
// spark the list is empty.
std::vector<QRectF> FrameDamage::moving_areas(const BoardModel& m, const PieceBox& box)
{
    std::vector<QRectF> out;
    const MoveAnimation& anim = m.animation;
    const BoardGeometry g = m.geometry();
    for (const MoveAnimation::Flight& f : anim.move_anim) out.push_back(box(f.piece, anim.flight_position(f)));
    for (const MoveAnimation::Fade& f : anim.move_fades) out.push_back(box(f.piece, f.point));
    if (anim.last_move_strength(m.selected != chess::EMPTY) > 0.0) {
        for (chess::Cell c : {m.last_from, m.last_to})
            if (BoardModel::_inside(c)) out.push_back(g.cell_rect(c));
    }
    const chess::Cell check = m.check_square();
    // The margin is the full-flash 1.5 + 4 + 3.5 = 9 units whatever the flash is now, so the frame
    // is covered at each stage of its pulse.
    if (check != chess::EMPTY)
        out.push_back(g.cell_rect(check).adjusted(-CHECK_REACH, -CHECK_REACH, CHECK_REACH, CHECK_REACH));
    if (m.effects.flash > 0.0) out.push_back(around(m.effects.flash_pos, FLASH_REACH));
    for (const CaptureEffects::Spark& s : m.effects.particles) out.push_back(around(s.position, SPARK_REACH));
    return out;
}

FrameDamage::Still FrameDamage::still(const BoardModel& m)
{
    // Still compares by its defaulted ==, so a field not copied here keeps its initial value and a
    // change to it goes unnoticed.
    Still s;
    s.pieces = m.pieces;
    s.last_from = m.last_from;
    s.last_to = m.last_to;
    s.status = m.status;
    s.game_over = m.game_over;
    s.game_started = m.game_started;
    s.promotion_pending = m.promotion_pending;
    s.promotion_cell = m.promotion_cell;
    s.promotion_color = m.promotion_color;
    s.selected = m.selected;
    s.legal_moves = m.legal_moves;
    s.dragging = m.dragging;
    s.drag_origin = m.drag_origin;
    s.drag_position = m.drag_position;
    s.premove_from = m.premove_from;
    s.premove_to = m.premove_to;
    s.premove_selecting = m.premove_selecting;
    s.settings_open = m.settings_open;
    s.mobile_presentation = m.mobile_presentation;
    s.external_hud = m.external_hud;
    s.external_settings = m.external_settings;
    s.hide_status = m.hide_status;
    s.show_coordinates = m.show_coordinates;
    s.flipped = m.board_flipped();
    s.presentation_rect = m.presentation_rect;
    s.gear_button = m.gear_button;
    s.restart_button = m.restart_button;
    s.settings_panel = m.settings_panel;
    s.fullscreen_button = m.fullscreen_button;
    s.start_button = m.start_button;
    // Counts alone are kept: a flight starting or ending makes two snapshots differ, while its
    // progress in between is left to moving_areas().
    s.flights = m.animation.move_anim.size();
    s.fades = m.animation.move_fades.size();
    return s;
}

}  // namespace world
