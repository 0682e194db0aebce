#pragma once

#include <QPointF>
#include <array>
#include <vector>

#include "chess/rules.h"
#include "world/board_geometry.h"

namespace world {

inline constexpr double MOVE_ANIM = 0.55;      // emphasised moves (the opponent's)
inline constexpr double OWN_MOVE_ANIM = 0.32;  // the player's own clicked moves
inline constexpr double MOVE_PER_SQUARE = 0.035;
inline constexpr double MOVE_EXTRA_CAP = 0.25;
inline constexpr double MOVE_LIFT = 0.16;  // of a square, at mid-flight
inline constexpr double LAST_MOVE_HOLD = 1.6;
inline constexpr double LAST_MOVE_HOLD_SELECTING = 0.25;
inline constexpr double LAST_MOVE_FADE = 0.6;

// The pieces in flight after a move, the captured pieces fading out, and the age of the
// last-move highlight. Built from the move itself (before-position, from, to and the
// position after), advanced by frame deltas. The game audio reads `move_anim_t` and
// `move_anim_len` to time the move sound to the landing, so they mean exactly this:
// progress 0..1 (1 = nothing running) and the duration in seconds.
class MoveAnimation {
public:
    struct Flight {
        chess::Piece piece;
        QPointF start;
        QPointF end;
    };
    struct Fade {
        chess::Piece piece;
        QPointF point;
    };

    std::vector<Flight> move_anim;
    std::vector<Fade> move_fades;
    double move_anim_t = 1.0;
    double move_anim_len = MOVE_ANIM;
    bool last_move_emph = false;
    double last_move_age = 99.0;

    // Ends any running animation; the pieces jump to their places.
    void end();
    // Starts the highlight of a move and, when `animate`, its flight. `after` is the position
    // now shown; `geometry` maps cells to points for the current flip.
    void begin(const chess::Board& before, const chess::Board& after, chess::Cell from,
               chess::Cell to, bool emphasize, bool animate, const BoardGeometry& geometry);
    void advance(double delta);

    bool running() const { return move_anim_t < 1.0; }
    bool hidden(chess::Cell cell) const;
    // Where a flying piece is now: eased along its path and lifted at mid-flight.
    QPointF flight_position(const Flight& flight) const;
    double fade_alpha() const { return 1.0 - ease(move_anim_t); }
    // Strength 0..1 of the emphasised part of the last-move highlight.
    double last_move_strength(bool selecting) const;

    // Cubic in and out.
    static double ease(double t);
    static double duration(bool emphasize, chess::Cell from, chess::Cell to);

private:
    std::array<bool, 64> _hidden{};
};

}  // namespace world
