/*
 * Runs a four-seat bluffing card match as a state machine: setup deals the first round, then play,
 * challenge and accept carry it on until one seat is left alive. These seat actions test their own
 * preconditions and return nullopt, with nothing changed, when refused. challenge and accept both
 * end in _pull, which rolls against the loser's clock, takes a life on a mate and leaves ROUND_END
 * or MATCH_END; next_round continues from the former. Deals, targets and unforced rolls draw from
 * _rng, so the order of draws decides what a seed yields.
 */
#include "xeque/rules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace xeque {

namespace {

// Changes ASCII letters only; the bytes of accented UTF-8 letters pass through intact. The names
// of the three TARGETS are plain ASCII.
std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = char(c - 'a' + 'A');
        }
    }
    return out;
}

// "2 RAINHAS" as the log writes it: "2 Rainhas". The declared names are ASCII.
std::string title_case(std::string_view text)
{
    std::string out(text);
    bool start = true;
    for (char& c : out) {
        if (c == ' ') {
            start = true;
            continue;
        }
        if (start && c >= 'a' && c <= 'z') {
            c = char(c - 'a' + 'A');
        } else if (!start && c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
        start = false;
    }
    return out;
}

// Puts `a` in the first %s and `b` in the next. Only the pattern is scanned, so a %s inside a
// player's name stays plain text.
std::string format(const char* pattern, std::string_view a, std::string_view b = {})
{
    std::string out;
    for (const char* p = pattern; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += a;
            a = b;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace

Rules::Rules()
{
    for (int s = 0; s < SEATS; ++s) {
        _names[s] = std::string(DEFAULT_NAMES[s]);
        _eliminated_round[s] = -1;
    }
}

// Logs each state it enters, including those passed within a single call, such as CHALLENGE and
// REVEAL, which a caller would never see in _state.
void Rules::_enter(State state)
{
    _state = state;
    _state_log.push_back(state);
}

void Rules::setup(std::uint64_t seed, const std::vector<std::string>& names)
{
    _rng.seed(seed);
    // Any other number of names leaves the present ones in place.
    if (names.size() == SEATS) {
        std::copy(names.begin(), names.end(), _names.begin());
    }
    for (int s = 0; s < SEATS; ++s) {
        _lives[s] = LIVES;
        _hands[s].clear();
        _clock_left[s] = CLOCK_SLOTS;
        _clock_cycles[s] = 1;
        _eliminated_round[s] = -1;
    }
    _finish_order.clear();
    _public_log.clear();
    _reveals.clear();
    // Cleared before _enter below, so the log of a match begins with SETUP.
    _state_log.clear();
    _plays.clear();
    _last_result.reset();
    _winner = -1;
    _next_starter = -1;
    _round_no = 0;
    _last_roll = -1.0;
    _enter(State::SETUP);
    // Needs the lives set above, since start_round deals to living seats only.
    start_round(_rng.uniform_int(0, SEATS - 1));
}

void Rules::start_round(int starter)
{
    _enter(State::ROUND_START);
    ++_round_no;
    // 1. A fresh full deck in DECK_COUNTS order, shuffled from the last entry down.
    _deck.clear();
    for (int kind = 0; kind < CARD_KINDS; ++kind) {
        _deck.insert(_deck.end(), DECK_COUNTS[kind], Card(kind));
    }
    // Fisher-Yates shuffle: each position swaps with a random one at or below it, itself included.
    // Another loop order would give other deals for the same seed.
    for (int i = int(_deck.size()) - 1; i >= 1; --i) {
        std::swap(_deck[i], _deck[_rng.uniform_int(0, i)]);
    }
    // 2. Each alive seat in seat order takes its whole hand from the end of the deck.
    for (int s = 0; s < SEATS; ++s) {
        // Comes before the alive test, so an eliminated seat never keeps cards from an earlier
        // round.
        _hands[s].clear();
        if (!alive(s)) {
            continue;
        }
        for (int k = 0; k < HAND && !_deck.empty(); ++k) {
            _hands[s].push_back(_deck.back());
            _deck.pop_back();
        }
    }
    _target = TARGETS[_rng.uniform_int(0, int(TARGETS.size()) - 1)];
    _plays.clear();
    _last_result.reset();
    // A starter who is out passes the turn to the next living seat.
    _turn = alive(starter) ? starter : next_seat(starter);
    char head[32];
    std::snprintf(head, sizeof head, "Rodada %d", _round_no);
    _public_log.push_back(std::string(head) + " · a mesa pede " +
                          upper(NAMES[card_index(*_target)]));
    _enter(State::TURN_WAITING);
}

// Refused in every state but ROUND_END, so a finished match cannot be dealt on.
bool Rules::next_round()
{
    if (_state != State::ROUND_END) {
        return false;
    }
    start_round(_next_starter);
    return true;
}

bool Rules::last_holder(int seat) const
{
    // The seat must be known valid before it indexes _hands below. Being alive needs no test of
    // its own, because elimination empties the hand.
    if (_state != State::TURN_WAITING || seat != _turn || !valid_seat(seat)) {
        return false;
    }
    // The seat holds cards and no other alive seat does.
    if (_hands[seat].empty()) {
        return false;
    }
    for (int s = 0; s < SEATS; ++s) {
        if (s != seat && alive(s) && !_hands[s].empty()) {
            return false;
        }
    }
    return true;
}

bool Rules::can_accept(int seat) const
{
    return last_holder(seat);
}

bool Rules::can_challenge(int seat) const
{
    // Only the latest play can be challenged, and never by the seat that made it. On the first
    // turn of a round there is nothing to challenge yet.
    return _state == State::TURN_WAITING && seat == _turn && valid_seat(seat) && !_plays.empty() &&
           _plays.back().seat != seat;
}

bool Rules::can_play(int seat, const std::vector<int>& indexes) const
{
    // The last holder may not play: with no other cards left at the table, it has to accept or
    // challenge.
    if (_state != State::TURN_WAITING || seat != _turn || !valid_seat(seat) || !alive(seat) ||
        last_holder(seat)) {
        return false;
    }
    if (indexes.empty() || int(indexes.size()) > MAX_PLAY) {
        return false;
    }
    const int size = int(_hands[seat].size());
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        if (indexes[i] < 0 || indexes[i] >= size) {
            return false;
        }
        // A repeated index must be refused: {2, 2} would lay the same card twice and then erase
        // two cards from the hand.
        for (std::size_t j = 0; j < i; ++j) {
            if (indexes[j] == indexes[i]) {
                return false;
            }
        }
    }
    return true;
}

std::optional<PlayRecord> Rules::play(int seat, const std::vector<int>& indexes)
{
    if (!can_play(seat, indexes)) {
        return std::nullopt;
    }
    // At most three indexes: an insertion sort.
    FixedList<int, MAX_PLAY> sorted;
    // Ascending order keeps the laid cards in hand order and lets the removal below run backwards.
    // {4, 0, 2} grows as {4}, {0, 4}, {0, 2, 4}.
    for (int i : indexes) {
        std::size_t k = sorted.size();
        sorted.push_back(i);
        for (; k > 0 && sorted[k - 1] > i; --k) {
            sorted[k] = sorted[k - 1];
        }
        sorted[k] = i;
    }
    Cards& hand = _hands[seat];
    Play p{seat, {}, int(sorted.size())};
    for (int i : sorted) {
        p.cards.push_back(hand[i]);
    }
    // Removes the highest index first, so the lower ones still point at the right cards. Erasing 0
    // before 2 would move the old card 2 to index 1.
    for (std::size_t k = sorted.size(); k-- > 0;) {
        hand.erase(hand.begin() + sorted[k]);
    }
    _plays.push_back(std::move(p));
    _enter(State::CARDS_PLAYED);
    // The declaration always names the round's target, whatever was really laid: two cards under a
    // queen target give "2 RAINHAS".
    const std::string declared = declared_text(int(sorted.size()));
    _public_log.push_back(format("%s disse %s", _names[seat], title_case(declared)));
    PlayRecord record{seat, int(sorted.size()), declared};
    // A play always leaves another seat with cards (the last holder may not play), so the
    // next alive seat holding cards exists; when it is the only one, it is the last holder.
    _turn = next_seat(seat, true);
    _enter(State::TURN_WAITING);
    return record;
}

// Converts by dropping the fraction: 2.9 becomes 2 and -0.5 becomes 0. One unusable value refuses
// the whole list.
std::optional<std::vector<int>> Rules::whole_indexes(const std::vector<double>& reals)
{
    std::vector<int> out;
    out.reserve(reals.size());
    for (double r : reals) {
        // Converting a double outside the range of int is undefined behaviour, so this runs first.
        // The bounds lie one beyond INT_MIN and INT_MAX because values such as INT_MAX + 0.5 still
        // truncate into range.
        if (!std::isfinite(r) || r <= double(INT_MIN) - 1.0 || r >= double(INT_MAX) + 1.0) {
            return std::nullopt;
        }
        out.push_back(int(r));
    }
    return out;
}

std::optional<Resolution> Rules::challenge(int seat)
{
    if (!can_challenge(seat)) {
        return std::nullopt;
    }
    _enter(State::CHALLENGE);
    _enter(State::REVEAL);
    const Play& accused = _plays.back();
    Resolution r;
    r.caller = seat;
    r.accused = accused.seat;
    r.cards = accused.cards;
    r.target = *_target;
    // Holds until one card fails. With queen as target, a queen and a joker are truthful; add a
    // king and the play is false, with the king alone in false_cards.
    r.truthful = true;
    for (Card c : accused.cards) {
        if (!is_true_card(c, *_target)) {
            r.truthful = false;
            r.false_cards.push_back(c);
        }
    }
    // A truthful play costs the challenger the pull, a false one the accused.
    r.loser = r.truthful ? seat : accused.seat;
    // Reveals build up over the whole match, so each carries its round number; start_round does
    // not clear them.
    _reveals.push_back(Reveal{accused.seat, accused.cards, *_target, r.truthful, _round_no});
    _public_log.push_back(
        format("XEQUE de %s: %s", _names[seat], r.truthful ? "VERDADE" : "BLEFE"));
    return _pull(std::move(r));
}

std::optional<Resolution> Rules::accept(int seat)
{
    if (!can_accept(seat)) {
        return std::nullopt;
    }
    _public_log.push_back(format("%s aceitou e ficou com as cartas", _names[seat]));
    // Nothing is turned over on an accept: the card lists stay empty and no Reveal is stored. The
    // accepting seat pulls the clock itself.
    Resolution r;
    r.caller = seat;
    r.loser = seat;
    // Without any play this round the seat stands in as its own accused, so the field still names
    // a seat.
    r.accused = _plays.empty() ? seat : _plays.back().seat;
    r.target = *_target;
    r.truthful = true;
    r.accept = true;
    return _pull(std::move(r));
}

// Shared end of challenge and accept. It expects r.loser to be a valid seat, and fills in the
// clock, life and next-round fields.
Resolution Rules::_pull(Resolution r)
{
    _enter(State::CLOCK_RESOLUTION);
    const int loser = r.loser;
    r.clock_left_before = _clock_left[loser];
    // Read before the slot is used up below; afterwards clock_chance would already answer for the
    // seat's next, riskier pull.
    r.chance = clock_chance(loser);
    _clock_left[loser] = std::max(0, _clock_left[loser] - 1);
    // A forced roll serves one pull, and a negative value means none is set. It skips the draw
    // from _rng, which shifts what later draws give.
    double roll = _forced_roll;
    if (roll >= 0.0) {
        _forced_roll = -1.0;
    } else {
        roll = _rng.uniform01();
    }
    _last_roll = roll;
    r.roll = roll;
    // The comparison is strict: a roll equal to the chance survives, so a chance of 0.0 does not
    // mate even on a roll of 0.0.
    r.mate = roll < r.chance;
    r.lost_crown = r.mate;
    r.clock = r.mate ? MATE : SAFE;
    if (r.mate) {
        _enter(State::CHECKMATE);
        _lives[loser] -= 1;
        // A mate gives the seat a full clock again; r.clock_left_before keeps the count from
        // before the pull.
        reset_clock(loser);
        _public_log.push_back(format("XEQUE-MATE em %s", _names[loser]));
        if (_lives[loser] <= 0) {
            r.eliminated = true;
            _eliminated_round[loser] = _round_no;
            _finish_order.push_back(loser);
            // Emptying the hand keeps an eliminated seat from counting as a holder of cards.
            _hands[loser].clear();
        }
    } else {
        // The used slot stays used: the seat's next pull, in any role, is riskier.
        _public_log.push_back(format("%s sobreviveu ao relógio", _names[loser]));
    }
    // Taken after any loss above, as the life total and the survivors decide how the match goes
    // on.
    r.lives_after = _lives[loser];
    int living = 0;
    int survivor = -1;
    for (int s = 0; s < SEATS; ++s) {
        if (alive(s)) {
            ++living;
            survivor = s;
        }
    }
    if (living == 1) {
        _winner = survivor;
        _next_starter = -1;
        _enter(State::MATCH_END);
    } else {
        // The loser opens the next round, or the next living seat after it when the loser is out.
        _next_starter = alive(loser) ? loser : next_seat(loser);
        _enter(State::ROUND_END);
    }
    // Copied only now, when winner and starter are settled; at match end next_starter is -1.
    r.winner = _winner;
    r.next_starter = _next_starter;
    r.round = _round_no;
    _last_result = r;
    return r;
}

// Acts for a seat whose time ran out: the last holder accepts, any other seat lays one random
// card. It never challenges on the seat's behalf.
std::optional<Rules::TimeoutOutcome> Rules::timeout_action(int seat)
{
    // The empty-hand test also protects the draw below, whose upper bound would be -1.
    if (_state != State::TURN_WAITING || seat != _turn || !valid_seat(seat) ||
        _hands[seat].empty()) {
        return std::nullopt;
    }
    if (last_holder(seat)) {
        std::optional<Resolution> r = accept(seat);
        if (!r) {
            return std::nullopt;
        }
        return TimeoutOutcome{std::move(*r)};
    }
    const int index = _rng.uniform_int(0, int(_hands[seat].size()) - 1);
    std::optional<PlayRecord> record = play(seat, {index});
    if (!record) {
        return std::nullopt;
    }
    return TimeoutOutcome{std::move(*record)};
}

// Builds a view without hidden cards: hands and plays shrink to counts, and even the viewer's own
// hand is left to private_hand.
PublicState Rules::public_state(int viewer) const
{
    PublicState pub;
    // An invalid viewer becomes -1, a spectator, for whom both can_ flags below stay false.
    pub.viewer = valid_seat(viewer) ? viewer : -1;
    pub.state = _state;
    pub.round = _round_no;
    pub.target = _target;
    pub.turn = _turn;
    pub.lives = _lives;
    for (int s = 0; s < SEATS; ++s) {
        pub.hand_counts[s] = int(_hands[s].size());
    }
    pub.clock_left = _clock_left;
    if (!_plays.empty()) {
        pub.last_play = SeatPlay{_plays.back().seat, _plays.back().count};
    }
    pub.plays_this_round.reserve(_plays.size());
    for (const Play& p : _plays) {
        pub.plays_this_round.push_back(SeatPlay{p.seat, p.count});
    }
    pub.reveals = _reveals;
    pub.names = _names;
    pub.winner = _winner;
    pub.eliminated_round = _eliminated_round;
    pub.deck_counts = DECK_COUNTS;
    pub.can_challenge = pub.viewer >= 0 && can_challenge(pub.viewer);
    pub.can_accept = pub.viewer >= 0 && can_accept(pub.viewer);
    return pub;
}

Cards Rules::private_hand(int seat) const
{
    return valid_seat(seat) ? _hands[seat] : Cards{};
}

// Returns 1 for the winner and 0 for an invalid seat or one still playing.
int Rules::placement(int seat) const
{
    if (!valid_seat(seat)) {
        return 0;
    }
    if (seat == _winner) {
        return 1;
    }
    for (std::size_t i = 0; i < _finish_order.size(); ++i) {
        if (_finish_order[i] == seat) {
            // _finish_order starts with the first seat to go out: index 0 gives place 4, index 2
            // gives place 2.
            return SEATS - int(i);
        }
    }
    return 0;
}

std::string Rules::declared_text(int count, std::optional<Card> target) const
{
    // A target passed in wins over the round's own. With neither, the text is just the number and
    // a space.
    const std::optional<Card> piece = target ? target : _target;
    if (!piece) {
        return std::to_string(count) + " ";
    }
    const int k = card_index(*piece);
    return std::to_string(count) + " " + upper(count == 1 ? NAMES[k] : PLURAL[k]);
}

bool Rules::alive(int seat) const
{
    // The range test comes first, so alive may be asked about -1, as for a starter not yet set.
    return valid_seat(seat) && _lives[seat] > 0;
}

std::vector<int> Rules::alive_seats() const
{
    std::vector<int> out;
    for (int s = 0; s < SEATS; ++s) {
        if (alive(s)) {
            out.push_back(s);
        }
    }
    return out;
}

std::vector<int> Rules::with_cards() const
{
    std::vector<int> out;
    for (int s = 0; s < SEATS; ++s) {
        if (alive(s) && !_hands[s].empty()) {
            out.push_back(s);
        }
    }
    return out;
}

// Searches upwards from the seat after the given one and wraps around, returning -1 when no seat
// fits.
int Rules::next_seat(int seat, bool need_cards) const
{
    // % keeps the sign in C++, so -1 % 4 is -1; adding SEATS makes it 3, and the search then
    // starts at seat 0.
    const int from = ((seat % SEATS) + SEATS) % SEATS;
    // Running to SEATS inclusive tries the given seat itself last: from 2 the order is 3, 0, 1, 2.
    for (int step = 1; step <= SEATS; ++step) {
        const int s = (from + step) % SEATS;
        if (alive(s) && (!need_cards || !_hands[s].empty())) {
            return s;
        }
    }
    return -1;
}

void Rules::reset_clock(int seat)
{
    if (!valid_seat(seat)) {
        return;
    }
    _clock_left[seat] = CLOCK_SLOTS;
    // Counts the clocks a seat has been given; setup starts it at 1.
    _clock_cycles[seat] += 1;
}

int Rules::clock_left(int seat) const
{
    return valid_seat(seat) ? _clock_left[seat] : 0;
}

int Rules::clock_level(int seat) const
{
    // The level is the number of used slots, 0 for a full clock. The clamp holds a used-up clock,
    // and an invalid seat, whose clock_left is 0, at the last level so that clock_chance has an
    // entry to read.
    return std::clamp(CLOCK_SLOTS - clock_left(seat), 0, CLOCK_SLOTS - 1);
}

double Rules::clock_chance(int seat) const
{
    return CLOCK_CHANCES[clock_level(seat)];
}

std::vector<std::string_view> Rules::clocks(int seat) const
{
    // One PENDING mark for each slot left, so the list is empty for an invalid seat.
    return std::vector<std::string_view>(std::size_t(clock_left(seat)), PENDING);
}

std::optional<Play> Rules::last_play() const
{
    if (_plays.empty()) {
        return std::nullopt;
    }
    return _plays.back();
}

}  // namespace xeque
