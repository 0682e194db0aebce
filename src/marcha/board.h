#pragma once

#include <array>
#include <optional>
#include <vector>

#include "marcha/board_layout.h"
#include "marcha/records.h"

namespace marcha {

// The sixteen pawns with a table of which pawn stands on each track cell: the working copy
// on which the rules walk paths, land pawns and look ahead (the 7's splits try a first part
// on a copy of it). Positions outside their zone's range are kept but never indexed.
class Board {
public:
    explicit Board(const Pawns& pawns);

    const Pawns& pawns() const { return _pawns; }
    const Cell& at(PawnRef p) const { return _pawns[p.seat][p.pawn]; }

    // The pawn on a track cell, or none.
    std::optional<PawnRef> occupant(int cell) const;
    // True when the track cell holds a pawn standing on its own seat's gate.
    bool protected_at(int cell) const;
    int crowned(int seat) const;
    bool lane_held(int seat, int lane_cell, int except_pawn) const;

    // The end of a walk of `steps` forward (enter: the pawn may turn into its lane at its
    // entrance) or backward, or none when the walk is not allowed. With `path` the cells
    // stepped on are appended to it.
    std::optional<Cell> walk_forward(PawnRef p, int steps, bool enter,
                                     std::vector<Cell>* path = nullptr) const;
    std::optional<Cell> walk_backward(PawnRef p, int steps,
                                      std::vector<Cell>* path = nullptr) const;

    // The pawn takes the cell; a pawn of another seat already there is sent home and
    // returned.
    std::optional<PawnRef> land(PawnRef p, Cell end);
    // To the lowest home slot that no other home pawn of its seat holds.
    void send_home(PawnRef p);
    void place(PawnRef p, Cell cell);
    void swap(PawnRef a, PawnRef b);

private:
    static constexpr signed char EMPTY = -1;
    static bool on_ring(const Cell& c)
    {
        return c.zone == Zone::track && c.pos >= 0 && c.pos < BoardLayout::TRACK_LEN;
    }
    bool _landing_ok(PawnRef p, const Cell& end) const;
    void _lift(PawnRef p);
    void _drop(PawnRef p);

    Pawns _pawns;
    std::array<signed char, BoardLayout::TRACK_LEN> _occupant;
};

}  // namespace marcha
