/*
 * Animates one move at a time from a single progress clock. begin() compares the positions before
 * and after the move to fill the flights, the fades and the hidden cells, advance() moves the
 * clock, and end() empties them all. The last-move highlight runs on its own age, which keeps
 * growing after the flight has landed.
 */
#include "world/move_animation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace world {

void MoveAnimation::end()
{
    move_anim.clear();
    move_fades.clear();
    _hidden.fill(false);
    move_anim_t = 1.0;
}

void MoveAnimation::begin(const chess::Board& before, const chess::Board& after, chess::Cell from,
                          chess::Cell to, bool emphasize, bool animate,
                          const BoardGeometry& geometry)
{
    end();
    // Set ahead of the early return, so the highlight restarts even when nothing flies.
    last_move_emph = emphasize;
    last_move_age = 0.0;
    const chess::Piece mover = before.at(from);
    if (mover.empty() || !animate) return;

    const auto hide = [this](chess::Cell c) {
        if (chess::Rules::inside(c)) _hidden[static_cast<std::size_t>(c.y * 8 + c.x)] = true;
    };
    move_anim.push_back({mover, geometry.square_center(from), geometry.square_center(to)});
    // The landing cell stays marked until end(), so the piece need not show there while it is
    // still in flight.
    hide(to);

    // Other pieces of the mover's colour that changed place fly too (the castling rook):
    // each vacated cell pairs with the first cell that newly holds the same code.
    std::vector<chess::Cell> claimed;
    before.for_each([&](chess::Cell c, chess::Piece p) {
        if (c == from || p.color != mover.color || after.at(c) == p) return;
        chess::Cell target = chess::EMPTY;
        after.for_each([&](chess::Cell d, chess::Piece q) {
            // When a white king castles from (4, 7) to (6, 7), the rook gone from (7, 7) finds its
            // code newly at (5, 7). Skipping `to` keeps the mover's own landing out of the
            // pairing.
            if (target != chess::EMPTY || d == to || q != p || before.at(d) == p) return;
            if (std::find(claimed.begin(), claimed.end(), d) != claimed.end()) return;
            target = d;
        });
        if (target == chess::EMPTY) return;
        claimed.push_back(target);
        move_anim.push_back({p, geometry.square_center(c), geometry.square_center(target)});
        hide(target);
    });

    // The other colour's vanished pieces fade where they stood (en passant included).
    before.for_each([&](chess::Cell c, chess::Piece p) {
        if (p.color != mover.color && after.at(c) != p)
            move_fades.push_back({p, geometry.square_center(c)});
    });

    move_anim_len = duration(emphasize, from, to);
    move_anim_t = 0.0;
}

void MoveAnimation::advance(double delta)
{
    last_move_age += delta;
    if (move_anim_t >= 1.0) return;
    move_anim_t = std::min(1.0, move_anim_t + delta / move_anim_len);
    // Landing goes through end(), which also unhides the cells.
    if (move_anim_t >= 1.0) end();
}

bool MoveAnimation::hidden(chess::Cell cell) const
{
    return chess::Rules::inside(cell) && _hidden[static_cast<std::size_t>(cell.y * 8 + cell.x)];
}

QPointF MoveAnimation::flight_position(const Flight& flight) const
{
    const double t = move_anim_t;
    const double e = ease(t);
    const QPointF p = flight.start + (flight.end - flight.start) * e;
    // Subtracting from y raises the piece on screen; the sine is 0 at both ends and 1 at t = 0.5,
    // where the lift is 0.16 of a tile.
    return {p.x(), p.y() - std::sin(std::numbers::pi * t) * TILE * MOVE_LIFT};
}

double MoveAnimation::last_move_strength(bool selecting) const
{
    if (!last_move_emph) return 0.0;
    const double hold = selecting ? LAST_MOVE_HOLD_SELECTING : LAST_MOVE_HOLD;
    if (last_move_age <= hold) return 1.0;
    // With the 1.6 s hold, an age of 1.9 gives 1 - 0.3 / 0.6 = 0.5.
    return std::max(0.0, 1.0 - (last_move_age - hold) / LAST_MOVE_FADE);
}

double MoveAnimation::ease(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    if (t < 0.5) return 4.0 * t * t * t;
    const double u = 2.0 - 2.0 * t;
    return 1.0 - u * u * u / 2.0;
}

double MoveAnimation::duration(bool emphasize, chess::Cell from, chess::Cell to)
{
    // The longer axis counts, and the first square is free: an emphasised move over 7 squares
    // takes 0.55 + 6 * 0.035 = 0.76 s.
    const int distance = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    const double extra = std::min(MOVE_EXTRA_CAP, MOVE_PER_SQUARE * std::max(0, distance - 1));
    return (emphasize ? MOVE_ANIM : OWN_MOVE_ANIM) + extra;
}

}  // namespace world
