// The legal moves of each card and their application: the second half of the rules object.
#include <algorithm>
#include <string>

#include "marcha/board.h"
#include "marcha/rules.h"

namespace marcha {

namespace {

constexpr int SPLIT = 7;

Move make(int card, Rank rank, MoveKind kind, PawnRef pawn = {}, int steps = 0)
{
    Move m;
    m.card = card;
    m.rank = rank;
    m.kind = kind;
    m.pawn = pawn;
    m.steps = steps;
    return m;
}

// The top-level pawn and steps stay at their defaults; a split carries its pawns in the parts
// alone, one part for a whole 7 and two otherwise.
Move make_split(int card, MovePart first, std::optional<MovePart> second = std::nullopt)
{
    Move m = make(card, Rank::R7, MoveKind::split);
    m.parts.push_back(first);
    if (second) {
        m.parts.push_back(*second);
    }
    return m;
}

}  // namespace

// Each card in the order its moves are listed; a bot keeps the first of equal moves, so this
// order is part of the behaviour. `who` is the seat whose pawns the cards move.
void Rules::_collect(int seat, int card, std::vector<Move>& out, bool first_only) const
{
    if (!valid_seat(seat) || card < 0 || card >= int(hands[seat].size())) {
        return;
    }
    const Rank rank = hands[seat][card];
    const int who = controlled(seat);
    const Board board(pawns);
    // With first_only the list has to arrive empty, since an earlier entry would count as the
    // first move and stop the search at once. The loops below test this before adding, so later
    // helpers add nothing once a move is found.
    const auto done = [&] { return first_only && !out.empty(); };

    const auto walks = [&](int n) {
        for (int i = 0; i < PAWNS && !done(); ++i) {
            if (pawns[who][i].zone != Zone::home && board.walk_forward({who, i}, n, true)) {
                out.push_back(make(card, rank, MoveKind::move, {who, i}, n));
            }
        }
    };
    // A pawn of the same seat on the gate blocks the exit. A pawn of another seat doesn't: _play
    // sends it home.
    const auto exits = [&] {
        const auto on_gate = board.occupant(BoardLayout::gate_index(who));
        if (on_gate && on_gate->seat == who) {
            return;
        }
        for (int i = 0; i < PAWNS && !done(); ++i) {
            if (pawns[who][i].zone == Zone::home) {
                out.push_back(make(card, rank, MoveKind::exit, {who, i}));
            }
        }
    };

    switch (rank) {
        case Rank::A:
            exits();
            walks(ACE_STEPS[0]);
            walks(ACE_STEPS[1]);
            break;
        case Rank::K:
            exits();
            break;
        // Both pawns must be on the track, and a pawn on its own gate can't be the target, though
        // the seat's own pawn may swap away from there. The partner's pawns count as targets like
        // the others, because only `who` is skipped.
        case Rank::J:
            for (int a = 0; a < PAWNS && !done(); ++a) {
                if (pawns[who][a].zone != Zone::track) {
                    continue;
                }
                for (int s = 0; s < SEATS; ++s) {
                    if (s == who) {
                        continue;
                    }
                    for (int b = 0; b < PAWNS && !done(); ++b) {
                        const Cell& c = pawns[s][b];
                        if (c.zone == Zone::track && c.pos != BoardLayout::gate_index(s)) {
                            Move m = make(card, rank, MoveKind::swap, {who, a});
                            m.target = {s, b};
                            out.push_back(m);
                        }
                    }
                }
            }
            break;
        case Rank::R10:
            walks(STEPS[rank_index(rank)]);
            if (!done() && burn_target(seat) != -1) {
                Move m = make(card, rank, MoveKind::burn);
                m.target_seat = burn_target(seat);
                out.push_back(m);
            }
            break;
        case Rank::R7:
            _collect_splits(seat, who, card, board, out, first_only);
            break;
        case Rank::R5:
            // A 5 can move a pawn of any seat, but another seat's pawn resting on its own gate
            // stays put. `enter` follows the same team rule as move_enters, which _play uses for
            // the walk, so the two have to change together.
            for (int s = 0; s < SEATS; ++s) {
                const bool enter = team_of(s) == team_of(seat);
                for (int i = 0; i < PAWNS && !done(); ++i) {
                    const Cell& c = pawns[s][i];
                    if (c.zone != Zone::track ||
                        (s != who && c.pos == BoardLayout::gate_index(s))) {
                        continue;
                    }
                    if (board.walk_forward({s, i}, 5, enter)) {
                        out.push_back(make(card, rank, MoveKind::move, {s, i}, 5));
                    }
                }
            }
            break;
        case Rank::R4:
            for (int i = 0; i < PAWNS && !done(); ++i) {
                if (pawns[who][i].zone == Zone::track && board.walk_backward({who, i}, 4)) {
                    out.push_back(make(card, rank, MoveKind::back, {who, i}, 4));
                }
            }
            break;
        default:
            walks(STEPS[rank_index(rank)]);
            break;
    }
}

// The 7 in three families: the whole 7 on one pawn; a + (7 - a) over an ordered pair of own
// pawns, the second part tested after the first has landed; and, while the seat still moves
// its own pawns, a first part that crowns its fourth pawn with the rest on a partner's pawn.
void Rules::_collect_splits(int seat, int who, int card, const Board& board, std::vector<Move>& out,
                            bool first_only) const
{
    const auto done = [&] { return first_only && !out.empty(); };
    for (int i = 0; i < PAWNS && !done(); ++i) {
        if (pawns[who][i].zone != Zone::home && board.walk_forward({who, i}, SPLIT, true)) {
            out.push_back(make_split(card, {{who, i}, SPLIT}));
        }
    }

    // The board after pawn i's first part of a steps, one per (i, a); none when it fails.
    std::array<std::array<std::optional<Board>, SPLIT>, PAWNS> after{};
    // Keeps each first part's board so that the choices of j share one walk and one copy. The key
    // has no seat: that holds because the partner family below runs only when who == seat, so both
    // callers pass the same one. A failed walk leaves the slot empty and is tried again on the
    // next call.
    const auto first_part = [&](int s, int i, int a) -> const std::optional<Board>& {
        std::optional<Board>& slot = after[i][a];
        if (!slot) {
            if (const auto end = board.walk_forward({s, i}, a, true)) {
                slot.emplace(board);
                slot->land({s, i}, *end);
            }
        }
        return slot;
    };

    for (int i = 0; i < PAWNS && !done(); ++i) {
        if (pawns[who][i].zone == Zone::home) {
            continue;
        }
        // Both orders of a pair are tried: pawn 0 for 3 then pawn 1 for 4 is one move, and pawn 1
        // for 4 then pawn 0 for 3 another, since the first landing can change what the second part
        // may do.
        for (int j = 0; j < PAWNS && !done(); ++j) {
            if (j == i || pawns[who][j].zone == Zone::home) {
                continue;
            }
            for (int a = 1; a < SPLIT && !done(); ++a) {
                const auto& copy = first_part(who, i, a);
                // The zone is read from the copy because the first landing may have sent pawn j
                // home.
                if (copy && copy->at({who, j}).zone != Zone::home &&
                    copy->walk_forward({who, j}, SPLIT - a, true)) {
                    out.push_back(make_split(card, {{who, i}, a}, MovePart{{who, j}, SPLIT - a}));
                }
            }
        }
    }

    // Once the seat plays its partner's pawns, the families above have covered them.
    if (who != seat) {
        return;
    }
    const int partner = partner_of(seat);
    for (int i = 0; i < PAWNS && !done(); ++i) {
        if (pawns[seat][i].zone != Zone::track) {
            continue;
        }
        for (int a = 1; a < SPLIT && !done(); ++a) {
            const auto& copy = first_part(seat, i, a);
            // crowned counts the lane after the landing, so the test passes only when three pawns
            // were there and pawn i joins them. If it enters with a = 3, the partner's pawns are
            // offered the other 4 steps; a whole 7 leaves no rest and belongs to the first family.
            if (!copy || copy->crowned(seat) != PAWNS) {
                continue;
            }
            for (int j = 0; j < PAWNS && !done(); ++j) {
                if (copy->at({partner, j}).zone != Zone::home &&
                    copy->walk_forward({partner, j}, SPLIT - a, true)) {
                    out.push_back(
                        make_split(card, {{seat, i}, a}, MovePart{{partner, j}, SPLIT - a}));
                }
            }
        }
    }
}

// One landing: the capture of a pawn on the end cell, the move event at the front of the
// list, and a crown when the pawn enters its lane for the first time. Without a list (the
// bots' look-ahead) only the pawns change.
void Rules::_land(Board& board, PawnRef p, const Cell& end, std::vector<Cell> path, Events* events)
{
    // Read before the landing changes the zone; a pawn that only moves further along its lane
    // isn't crowned again.
    const bool was_in_lane = board.at(p).zone == Zone::lane;
    const auto captured = board.land(p, end);
    if (!events) {
        return;
    }
    if (captured) {
        Event e;
        e.type = EventType::capture;
        e.pawn = *captured;
        events->push_back(e);
    }
    Event moved;
    moved.type = EventType::move;
    moved.pawn = p;
    moved.path = std::move(path);
    // The capture is already in the list, so inserting at the front makes a single landing read
    // move, capture, crown.
    events->insert(events->begin(), std::move(moved));
    if (end.zone == Zone::lane && !was_in_lane) {
        Event e;
        e.type = EventType::crown;
        e.pawn = p;
        events->push_back(e);
        _log((*_names)[p.seat] + " coroou um peão");
    }
}

// Plays a move known to be listed for this state. With `events` the events are recorded and
// the log written; without, as in the bots' look-ahead, only the state changes, and a burn
// takes the target's last card instead of drawing one, since the look-ahead scores pawns.
void Rules::_play(int seat, Move move, Events* events)
{
    Cards& hand = hands[seat];
    // The hand's card decides, never the rank a caller wrote into the move.
    const Rank rank = hand[move.card];
    move.rank = rank;
    // The rank has to be read before this, because the index no longer names the played card after
    // the erase.
    hand.erase_at(move.card);
    discard.push_back(rank);
    const std::string& name = (*_names)[seat];
    const std::string_view value = rank_text(rank);
    // Pawn changes go to this board and reach the `pawns` field only after the switch, so the
    // cases have to ask the board, not crowned or in_home.
    Board board(pawns);

    // Writes through the events pointer without a test, so call it only where events is set.
    const auto emit = [&](EventType type, PawnRef pawn = {}, PawnRef target = {}) {
        Event e;
        e.type = type;
        e.pawn = pawn;
        e.target = target;
        events->push_back(e);
    };
    std::vector<Cell> path;
    std::vector<Cell>* const trace = events ? &path : nullptr;

    switch (move.kind) {
        case MoveKind::discard:
            if (events) {
                emit(EventType::discard);
                events->back().rank = rank;
                _log(name + " descartou " + std::string(value));
            }
            break;
        case MoveKind::discard_all: {
            // The played card has left the hand already, hence the 1: a hand of three counts 2 +
            // 1.
            const int count = int(hand.size()) + 1;
            if (events) {
                emit(EventType::discard);
                events->back().rank = rank;
            }
            for (Rank r : hand) {
                discard.push_back(r);
                if (events) {
                    emit(EventType::discard);
                    events->back().rank = r;
                }
            }
            hand.clear();
            if (events) {
                _log(name + " descartou " + std::to_string(count) + " cartas sem jogada");
            }
            break;
        }
        case MoveKind::exit: {
            const int gate = BoardLayout::gate_index(move.pawn.seat);
            // The gate is cleared before the pawn is placed, so the two never share the cell; the
            // capture event comes ahead of the exit.
            if (const auto on_gate = board.occupant(gate)) {
                board.send_home(*on_gate);
                if (events) {
                    emit(EventType::capture, *on_gate);
                }
            }
            board.place(move.pawn, {Zone::track, gate});
            if (events) {
                emit(EventType::exit, move.pawn);
                _log(name + " jogou " + std::string(value) + " · saiu do pátio");
            }
            break;
        }
        case MoveKind::move:
            // The rank set above from the hand makes move_enters answer as _collect did, so this
            // walk ends where the listed one did.
            if (const auto end =
                    board.walk_forward(move.pawn, move.steps, move_enters(seat, move), trace)) {
                _land(board, move.pawn, *end, std::move(path), events);
            }
            if (events) {
                _log(name + " jogou " + std::string(value) + " · " + std::to_string(move.steps) +
                     " casas");
            }
            break;
        case MoveKind::back:
            if (const auto end = board.walk_backward(move.pawn, 4, trace)) {
                _land(board, move.pawn, *end, std::move(path), events);
            }
            if (events) {
                _log(name + " jogou -4 · voltou 4 casas");
            }
            break;
        case MoveKind::burn: {
            Cards& victim = hands[move.target_seat];
            // The victim must hold a card, or the range would be 0..-1; burn_target names only
            // seats that do. The look-ahead leaves the generator alone.
            const int k =
                events ? _rng.uniform_int(0, int(victim.size()) - 1) : int(victim.size()) - 1;
            const Rank lost = victim[k];
            victim.erase_at(k);
            discard.push_back(lost);
            if (events) {
                emit(EventType::burn);
                events->back().seat = move.target_seat;
                events->back().rank = lost;
                _log(name + " jogou 10 · " + (*_names)[move.target_seat] + " descartou " +
                     std::string(rank_text(lost)));
            }
            break;
        }
        case MoveKind::swap:
            board.swap(move.pawn, move.target);
            if (events) {
                emit(EventType::swap, move.pawn, move.target);
                _log(name + " jogou J · trocou de lugar");
            }
            break;
        case MoveKind::split: {
            std::string steps;
            for (const MovePart& part : move.parts) {
                if (events) {
                    steps += (steps.empty() ? "" : " + ") + std::to_string(part.steps);
                }
                // A part whose pawn is missing or at home is passed over, and the other part still
                // plays.
                if (!part.pawn.valid() || board.at(part.pawn).zone == Zone::home) {
                    continue;
                }
                // The first part's landing moved the vector away, so it is emptied before the next
                // walk writes to it.
                path.clear();
                if (const auto end = board.walk_forward(part.pawn, part.steps, true, trace)) {
                    _land(board, part.pawn, *end, std::move(path), events);
                }
            }
            if (events) {
                _log(name + " jogou 7 · " + steps);
            }
            break;
        }
    }
    // Must come before the winner check, since team_crowned reads the field and not the board.
    pawns = board.pawns();

    // Team 0 is seats 0 and 2, team 1 is seats 1 and 3. A team wins with 4 + 4 = 8 pawns in the
    // lanes, and a winner once set isn't replaced.
    for (int team = 0; team < 2 && winner == -1; ++team) {
        if (team_crowned(team) == 2 * PAWNS) {
            winner = team;
        }
    }
}

}  // namespace marcha
