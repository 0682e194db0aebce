#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marcha/board_layout.h"
#include "marcha/cards.h"
#include "marcha/random.h"
#include "marcha/records.h"

namespace marcha {

class Board;

template <class T>
using PerSeat = std::array<T, SEATS>;

// The rules object of MARCHA REAL: the whole state of one game of four seats in two teams
// (seat s and s + 2), where the sixteen pawns stand, the hands, the deck and the discard pile,
// whose turn it is, the deal, the winner and a short log, with the table's geometry, the
// legal moves of every card and their application. It draws nothing and keeps no time; the
// screen, the bots, the online mirror and the stand-in all work through it, and they read and
// write its state fields directly (the mirror overwrites them from the server's snapshots).
//
// A refused move returns no events and changes nothing. Every random number comes from the
// object's own generator, in the order the game needs them: the shuffles, one draw per seat
// that could be helped to a starter after a deal, and one per burn. A seed so replays a game.
class Rules {
public:
    static constexpr std::string_view RULESET_VERSION = "marcha-real-13";
    static constexpr int TRACK = BoardLayout::TRACK_LEN;
    static constexpr std::array<std::string_view, SEATS> KINGDOMS = {"Marfim", "Rubi", "Ônix",
                                                                     "Esmeralda"};
    static constexpr std::array<int, 3> DEAL_CYCLE = {4, 4, 5};
    static constexpr double STARTER_HELP = 0.6;
    static constexpr std::size_t LOG_SIZE = 8;

    static constexpr int team_of(int seat) { return ((seat % 2) + 2) % 2; }
    static constexpr int partner_of(int seat) { return ((seat + 2) % SEATS + SEATS) % SEATS; }
    // The seat after `seat` in turn order: 0, 3, 2, 1, 0 ...
    static constexpr int next_seat(int seat) { return ((seat + 3) % SEATS + SEATS) % SEATS; }
    static constexpr int hand_size_for(int deal) { return DEAL_CYCLE[(((deal - 1) % 3) + 3) % 3]; }
    // Whether the moved pawn may enter its lane: false only for a 5 on the other team's pawn.
    static bool move_enters(int seat, const Move& move);

    Rules();
    // A full copy, generator state included, with names of its own; clone() is the copy that
    // shares them.
    Rules(const Rules& other);
    Rules& operator=(const Rules& other);
    Rules(Rules&&) = default;
    Rules& operator=(Rules&&) = default;

    // A new game: pawns home, a fresh shuffled deck, turn 0, deal 1, no winner, an empty log,
    // and the first deal. A seed of 0 seeds the generator at random. The names are kept.
    void setup(std::uint64_t seed = 0);
    // Deals the hands of deal `round_no` (a fresh deck first for deals 4, 7, 10 ...), then
    // helps seats short of a starter.
    void deal();
    // The number of the deck in use: 1 for deals 1 to 3, 2 for deals 4 to 6 ...
    int deck_cycle() const { return (round_no - 1) / 3 + 1; }
    // The look-ahead copy: its own pawns, hands, deck and discard pile, the same turn, deal
    // and winner, the names shared with this object, an empty log and a fresh generator.
    Rules clone() const;

    PathResult forward_path(int seat, int pawn, int steps, bool enter = true) const;
    PathResult backward_path(int seat, int pawn, int steps) const;

    int crowned(int seat) const;
    int team_crowned(int team) const;
    int in_home(int seat) const;
    // The seat whose pawns the seat's cards move: its partner once its own four are crowned.
    int controlled(int seat) const;
    std::optional<PawnRef> occupant(int cell) const;
    bool protected_at(int cell) const;
    // -1 at home, 75 + cell in the lane, else the cells from the pawn's own gate.
    int progress(int seat, int pawn) const;

    // The moves of one card of the seat's hand, in the order the bots rely on; empty for an
    // index outside the hand. Discards are never listed.
    std::vector<Move> legal_moves(int seat, int card) const;
    bool is_legal(int seat, const Move& move) const;
    bool has_any_move(int seat) const;
    // The seat a 10 would make lose a card: the first of seat + 3, + 2, + 1 holding cards.
    int burn_target(int seat) const;
    // Plays a legal move for the seat, whoever's turn it is, and returns what happened.
    Events apply(int seat, const Move& move);
    // The turn passes to the next seat; when every hand is empty the next deal is made.
    void next_turn();

    const PerSeat<std::string>& names() const { return *_names; }
    // Written into the list shared with the copies.
    void set_names(const PerSeat<std::string>& names) { *_names = names; }
    void set_name(int seat, std::string name);

    Random& rng() { return _rng; }

    Pawns pawns{};
    PerSeat<Cards> hands;
    Cards deck;
    Cards discard;
    int turn = 0;
    int round_no = 1;
    int winner = -1;
    std::vector<std::string> log;  // newest first, at most LOG_SIZE

private:
    friend class Ai;
    struct Bare {};
    explicit Rules(Bare) {}

    static bool valid_seat(int seat) { return seat >= 0 && seat < SEATS; }
    // The moves of `card` appended to `out`; with `first_only` it stops at the first one.
    void _collect(int seat, int card, std::vector<Move>& out, bool first_only) const;
    void _collect_splits(int seat, int who, int card, const Board& board, std::vector<Move>& out,
                         bool first_only) const;
    // Plays a move known to be listed for this state; `apply` checks first. Without an event
    // list (the bots' look-ahead) nothing is recorded.
    void _play(int seat, Move move, Events* events);
    void _land(Board& board, PawnRef p, const Cell& end, std::vector<Cell> path, Events* events);
    void _fresh_deck();
    void _starter_help();
    void _log(std::string line);

    std::shared_ptr<PerSeat<std::string>> _names;
    Random _rng;
};

}  // namespace marcha
