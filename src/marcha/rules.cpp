/*
 * Holds the state of a game and the queries over it: setup and the deals fill the hands,
 * legal_moves and has_any_move ask _collect what a hand can play, and is_legal decides from them.
 * A turn runs from apply through is_legal to _play, which changes the state; next_turn then passes
 * the turn and deals once the hands are empty. The shuffles and the starter help draw from the one
 * generator, so the order of those calls decides what a seed produces. Board questions go to a
 * Board built on the spot from the pawns.
 */
#include "marcha/rules.h"

#include <algorithm>
#include <utility>

#include "marcha/board.h"

namespace marcha {

Rules::Rules() : _names(std::make_shared<PerSeat<std::string>>())
{
    for (int s = 0; s < SEATS; ++s) {
        (*_names)[s] = std::string(KINGDOMS[s]);
        for (int i = 0; i < PAWNS; ++i) {
            pawns[s][i] = {Zone::home, i};
        }
    }
}

Rules::Rules(const Rules& other)
    : pawns(other.pawns),
      hands(other.hands),
      deck(other.deck),
      discard(other.discard),
      turn(other.turn),
      round_no(other.round_no),
      winner(other.winner),
      log(other.log),
      _names(std::make_shared<PerSeat<std::string>>(*other._names)),
      _rng(other._rng)
{
}

Rules& Rules::operator=(const Rules& other)
{
    // Copies first and then moves the copy in, so an exception while copying leaves this object as
    // it was. The inner assignment is the defaulted move, so this doesn't call itself.
    if (this != &other) {
        Rules copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void Rules::set_name(int seat, std::string name)
{
    if (valid_seat(seat)) {
        (*_names)[seat] = std::move(name);
    }
}

Rules Rules::clone() const
{
    // The Bare constructor leaves _names null, so the copy must get the shared list before names()
    // or _play reads it.
    Rules c{Bare{}};
    c.pawns = pawns;
    c.hands = hands;
    c.deck = deck;
    c.discard = discard;
    c.turn = turn;
    c.round_no = round_no;
    c.winner = winner;
    c._names = _names;
    return c;
}

void Rules::setup(std::uint64_t seed)
{
    _rng.seed(seed);
    for (int s = 0; s < SEATS; ++s) {
        for (int i = 0; i < PAWNS; ++i) {
            pawns[s][i] = {Zone::home, i};
        }
        hands[s].clear();
    }
    _fresh_deck();
    turn = 0;
    round_no = 1;
    winner = -1;
    log.clear();
    deal();
}

void Rules::_fresh_deck()
{
    deck.clear();
    discard.clear();
    for (Rank rank : RANKS) {
        for (int k = 0; k < COPIES; ++k) {
            deck.push_back(rank);
        }
    }
    // A Fisher-Yates shuffle from the back: position i swaps with one of 0..i, both ends included,
    // so a card can also stay in place.
    for (int i = int(deck.size()) - 1; i >= 1; --i) {
        std::swap(deck[i], deck[_rng.uniform_int(0, i)]);
    }
}

void Rules::deal()
{
    // Deal 1 is left out because setup has already made its deck; deal 4 gives (4 - 1) % 3 = 0 and
    // gets a new one, while 5 and 6 go on with what is left.
    if (round_no > 1 && (round_no - 1) % 3 == 0) {
        _fresh_deck();
    }
    const int n = hand_size_for(round_no);
    for (int s = 0; s < SEATS; ++s) {
        for (int k = 0; k < n && !deck.empty(); ++k) {
            hands[s].push_back(deck.back());
            deck.pop_back();
        }
    }
    _starter_help();
}

namespace {

int count_starters(const Cards& hand)
{
    return int(std::count_if(hand.begin(), hand.end(), is_starter));
}

}  // namespace

// A seat whose controlled seat still has a pawn at home and whose hand holds no A or K is,
// with chance STARTER_HELP, given one in place of its last card: from the deck (topmost
// first), else from the first other seat that can spare its last starter.
void Rules::_starter_help()
{
    for (int s = 0; s < SEATS; ++s) {
        Cards& hand = hands[s];
        // The tests that need no random number come first, so a seat that can't be helped uses up
        // no draw; moving the draw above them would change replays.
        if (hand.empty() || count_starters(hand) > 0 || in_home(controlled(s)) == 0) {
            continue;
        }
        if (_rng.uniform01() >= STARTER_HELP) {
            continue;
        }
        Rank& last = hand.back();
        bool helped = false;
        for (int k = int(deck.size()) - 1; k >= 0 && !helped; --k) {
            if (is_starter(deck[k])) {
                std::swap(deck[k], last);
                helped = true;
            }
        }
        for (int d = 1; d < SEATS && !helped; ++d) {
            Cards& giver = hands[(s + d) % SEATS];
            const int starters = count_starters(giver);
            // A giver with one starter keeps it while the seat it controls has a pawn at home;
            // with two or more, or with nobody left to bring out, it can give. A giver therefore
            // never ends up needing help itself.
            if (starters == 0 || (starters == 1 && in_home(controlled((s + d) % SEATS)) > 0)) {
                continue;
            }
            for (int k = int(giver.size()) - 1; k >= 0; --k) {
                if (is_starter(giver[k])) {
                    std::swap(giver[k], last);
                    helped = true;
                    break;
                }
            }
        }
    }
}

PathResult Rules::forward_path(int seat, int pawn, int steps, bool enter) const
{
    PathResult r;
    const PawnRef p{seat, pawn};
    if (!p.valid()) {
        return r;
    }
    r.ok = Board(pawns).walk_forward(p, steps, enter, &r.path).has_value();
    if (!r.ok) {
        r.path.clear();
    }
    return r;
}

PathResult Rules::backward_path(int seat, int pawn, int steps) const
{
    PathResult r;
    const PawnRef p{seat, pawn};
    if (!p.valid()) {
        return r;
    }
    r.ok = Board(pawns).walk_backward(p, steps, &r.path).has_value();
    if (!r.ok) {
        r.path.clear();
    }
    return r;
}

int Rules::crowned(int seat) const
{
    if (!valid_seat(seat)) {
        return 0;
    }
    return int(std::count_if(pawns[seat].begin(), pawns[seat].end(),
                             [](const Cell& c) { return c.zone == Zone::lane; }));
}

int Rules::team_crowned(int team) const
{
    return crowned(team) + crowned(team + 2);
}

int Rules::in_home(int seat) const
{
    if (!valid_seat(seat)) {
        return 0;
    }
    return int(std::count_if(pawns[seat].begin(), pawns[seat].end(),
                             [](const Cell& c) { return c.zone == Zone::home; }));
}

int Rules::controlled(int seat) const
{
    return crowned(seat) == PAWNS ? partner_of(seat) : seat;
}

std::optional<PawnRef> Rules::occupant(int cell) const
{
    return Board(pawns).occupant(cell);
}

bool Rules::protected_at(int cell) const
{
    return Board(pawns).protected_at(cell);
}

int Rules::progress(int seat, int pawn) const
{
    if (!PawnRef{seat, pawn}.valid()) {
        return -1;
    }
    const Cell& c = pawns[seat][pawn];
    switch (c.zone) {
        case Zone::home:
            return -1;
        case Zone::lane:
            return 75 + c.pos;
        case Zone::track:
            break;
    }
    // The remainder of a negative number is negative in C++, so the track length is added before
    // the second one: with cells 0..75, a pawn 14 cells behind its gate gives -14 and then 62.
    return ((c.pos - BoardLayout::gate_index(seat)) % TRACK + TRACK) % TRACK;
}

int Rules::burn_target(int seat) const
{
    if (!valid_seat(seat)) {
        return -1;
    }
    // seat + 3 is the next seat in turn order, so the search follows the turn: seat 0 tries 3, 2
    // and then 1, never itself.
    for (int d = 3; d >= 1; --d) {
        const int s = (seat + d) % SEATS;
        if (!hands[s].empty()) {
            return s;
        }
    }
    return -1;
}

bool Rules::move_enters(int seat, const Move& move)
{
    return !(move.rank == Rank::R5 && move.pawn.seat >= 0 &&
             team_of(move.pawn.seat) != team_of(seat));
}

std::vector<Move> Rules::legal_moves(int seat, int card) const
{
    std::vector<Move> out;
    _collect(seat, card, out, false);
    return out;
}

bool Rules::has_any_move(int seat) const
{
    if (!valid_seat(seat)) {
        return false;
    }
    std::vector<Move> found;
    for (int c = 0; c < int(hands[seat].size()) && found.empty(); ++c) {
        _collect(seat, c, found, true);
    }
    return !found.empty();
}

bool Rules::is_legal(int seat, const Move& move) const
{
    if (!valid_seat(seat) || winner != -1 || move.card < 0 ||
        move.card >= int(hands[seat].size())) {
        return false;
    }
    // Discards are judged by the hand as a whole: one is legal only when no card can move, and
    // discard_all also needs two cards.
    switch (move.kind) {
        case MoveKind::discard:
            return !has_any_move(seat);
        case MoveKind::discard_all:
            return hands[seat].size() >= 2 && !has_any_move(seat);
        default:
            break;
    }
    const std::vector<Move> listed = legal_moves(seat, move.card);
    return std::any_of(listed.begin(), listed.end(),
                       [&](const Move& m) { return same_move(m, move); });
}

Events Rules::apply(int seat, const Move& move)
{
    if (!is_legal(seat, move)) {
        return {};
    }
    Events events;
    _play(seat, move, &events);
    return events;
}

void Rules::next_turn()
{
    turn = next_seat(turn);
    // The turn moves on before the deal, so the seat after the last player opens the new hands.
    const bool all_empty =
        std::all_of(hands.begin(), hands.end(), [](const Cards& h) { return h.empty(); });
    if (all_empty) {
        ++round_no;
        deal();
    }
}

void Rules::_log(std::string line)
{
    log.insert(log.begin(), std::move(line));
    if (log.size() > LOG_SIZE) {
        log.resize(LOG_SIZE);
    }
}

}  // namespace marcha
