/*
 * Keeps two records of the same pawns in step: the cell of each pawn, and the pawn on each ring
 * cell. The constructor builds the second from the first; after that place and swap change both,
 * calling _lift before the cells are written and _drop after, and land and send_home work through
 * place. The walks change nothing: they step a copy of the pawn's cell and return the end, which
 * land can then apply.
 */
#include "marcha/board.h"

namespace marcha {

namespace {

constexpr int TRACK = BoardLayout::TRACK_LEN;

// Partners sit opposite each other: seats 0 and 2 play against 1 and 3.
constexpr int team(int seat)
{
    return seat % 2;
}

}  // namespace

Board::Board(const Pawns& pawns) : _pawns(pawns)
{
    _occupant.fill(EMPTY);
    for (int s = 0; s < SEATS; ++s) {
        for (int i = 0; i < PAWNS; ++i) {
            _drop({s, i});
        }
    }
}

// Clears the cell only while it names this pawn: if two pawns share a cell, the table names the
// one dropped last, and lifting the other must not erase it.
void Board::_lift(PawnRef p)
{
    const Cell& c = at(p);
    if (on_ring(c) && _occupant[c.pos] == p.seat * PAWNS + p.pawn) {
        _occupant[c.pos] = EMPTY;
    }
}

void Board::_drop(PawnRef p)
{
    const Cell& c = at(p);
    if (on_ring(c)) {
        // Pawn 2 of seat 1 is stored as 1 * 4 + 2 = 6; occupant gets both back by division and
        // remainder.
        _occupant[c.pos] = static_cast<signed char>(p.seat * PAWNS + p.pawn);
    }
}

std::optional<PawnRef> Board::occupant(int cell) const
{
    if (cell < 0 || cell >= TRACK || _occupant[cell] == EMPTY) {
        return std::nullopt;
    }
    return PawnRef{_occupant[cell] / PAWNS, _occupant[cell] % PAWNS};
}

bool Board::protected_at(int cell) const
{
    const auto p = occupant(cell);
    return p && BoardLayout::gate_index(p->seat) == cell;
}

int Board::crowned(int seat) const
{
    int n = 0;
    for (const Cell& c : _pawns[seat]) {
        n += c.zone == Zone::lane ? 1 : 0;
    }
    return n;
}

bool Board::lane_held(int seat, int lane_cell, int except_pawn) const
{
    for (int j = 0; j < PAWNS; ++j) {
        const Cell& c = _pawns[seat][j];
        if (j != except_pawn && c.zone == Zone::lane && c.pos == lane_cell) {
            return true;
        }
    }
    return false;
}

// Landing: not after 0 steps (checked by the callers), never on a pawn of the walker's own
// seat nor on a pawn standing on its own gate; any other pawn there will be captured.
bool Board::_landing_ok(PawnRef p, const Cell& end) const
{
    // Lane cells were already tested step by step in walk_forward.
    if (end.zone != Zone::track) {
        return true;
    }
    const auto q = occupant(end.pos);
    if (!q || *q == p) {
        return true;
    }
    return q->seat != p.seat && BoardLayout::gate_index(q->seat) != end.pos;
}

// With `enter`, seat 0 walks 3 steps from 73 over 74 to lane cells 0 and 1; without it, over 74
// and 75 to 0. A refused walk may leave the cells stepped so far in `path`.
std::optional<Cell> Board::walk_forward(PawnRef p, int steps, bool enter,
                                        std::vector<Cell>* path) const
{
    if (!p.valid() || steps <= 0) {
        return std::nullopt;
    }
    Cell c = at(p);
    if (c.zone == Zone::home) {
        return std::nullopt;
    }
    const int entrance = BoardLayout::entrance_index(p.seat);
    for (int k = 0; k < steps; ++k) {
        if (c.zone == Zone::track) {
            if (enter && c.pos == entrance) {
                // A pawn of the other team on the entrance locks the lane; with `enter` the
                // walk cannot go on along the track either.
                const auto q = occupant(entrance);
                if (q && *q != p && team(q->seat) != team(p.seat)) {
                    return std::nullopt;
                }
                c = {Zone::lane, 0};
            } else {
                const int next = ((c.pos + 1) % TRACK + TRACK) % TRACK;
                // Tested on each step, so a pawn on its own gate also stops those passing, even of
                // its own seat.
                if (protected_at(next) && *occupant(next) != p) {
                    return std::nullopt;
                }
                c = {Zone::track, next};
            }
        } else {
            c.pos += 1;
            // The count must fit: overshooting the lane refuses the whole walk.
            if (c.pos >= LANE_CELLS || c.pos < 0) {
                return std::nullopt;
            }
        }
        if (c.zone == Zone::lane && lane_held(p.seat, c.pos, p.pawn)) {
            return std::nullopt;
        }
        if (path) {
            path->push_back(c);
        }
    }
    if (!_landing_ok(p, c)) {
        return std::nullopt;
    }
    return c;
}

std::optional<Cell> Board::walk_backward(PawnRef p, int steps, std::vector<Cell>* path) const
{
    if (!p.valid() || steps <= 0) {
        return std::nullopt;
    }
    Cell c = at(p);
    if (c.zone != Zone::track) {
        return std::nullopt;
    }
    for (int k = 0; k < steps; ++k) {
        // The second modulo keeps the index positive: from 0, -1 becomes 75.
        const int prev = ((c.pos - 1) % TRACK + TRACK) % TRACK;
        if (protected_at(prev) && *occupant(prev) != p) {
            return std::nullopt;
        }
        c = {Zone::track, prev};
        if (path) {
            path->push_back(c);
        }
    }
    if (!_landing_ok(p, c)) {
        return std::nullopt;
    }
    return c;
}

// Does not repeat the walk's checks: whichever other pawn holds the cell goes home.
std::optional<PawnRef> Board::land(PawnRef p, Cell end)
{
    std::optional<PawnRef> captured;
    if (end.zone == Zone::track) {
        const auto q = occupant(end.pos);
        if (q && *q != p) {
            send_home(*q);
            captured = q;
        }
    }
    place(p, end);
    return captured;
}

// If the others hold slots 0 and 2, the pawn gets 1. The last slot needs no test, as three others
// cannot fill all four.
void Board::send_home(PawnRef p)
{
    std::array<bool, PAWNS> taken{};
    for (int j = 0; j < PAWNS; ++j) {
        const Cell& c = _pawns[p.seat][j];
        if (j != p.pawn && c.zone == Zone::home && c.pos >= 0 && c.pos < PAWNS) {
            taken[c.pos] = true;
        }
    }
    int slot = 0;
    while (slot < PAWNS - 1 && taken[slot]) {
        ++slot;
    }
    place(p, {Zone::home, slot});
}

// Captures nobody: a pawn already there keeps its position but loses its table entry.
void Board::place(PawnRef p, Cell cell)
{
    _lift(p);
    _pawns[p.seat][p.pawn] = cell;
    _drop(p);
}

void Board::swap(PawnRef a, PawnRef b)
{
    // Both lifts must read the old cells, so they come before the exchange.
    _lift(a);
    _lift(b);
    std::swap(_pawns[a.seat][a.pawn], _pawns[b.seat][b.pawn]);
    _drop(a);
    _drop(b);
}

}  // namespace marcha
