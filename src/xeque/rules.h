#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "xeque/cards.h"
#include "xeque/mirror.h"
#include "xeque/random.h"
#include "xeque/records.h"
#include "xeque/state.h"

namespace xeque {

// The rules object of XEQUE: the whole state of one match of four seats, and the four
// actions (play, challenge, accept, play on timeout) that move it. A refused action returns
// nothing and changes nothing; an allowed one runs all its transitions at once, so between
// calls the state is TURN_WAITING, ROUND_END or MATCH_END.
//
// Every random number comes from the object's own generator in a fixed order: the starter
// at setup; at each round start the 19 shuffle draws, then the target; one index per
// timeout play; one real per clock pull unless a roll is forced. A seed so replays a match.
class Rules {
public:
    static constexpr std::string_view MODE_ID = "xeque";
    static constexpr std::string_view RULESET_VERSION = "3";
    static constexpr int LIVES = 1;
    static constexpr int HAND = 5;
    static constexpr int MAX_PLAY = 3;
    static constexpr int CLOCK_SLOTS = 6;
    // The chance that the 1st, 2nd, ... 6th pull of a clock fires.
    static constexpr std::array<double, CLOCK_SLOTS> CLOCK_CHANCES = {0.12, 0.2,  0.3,
                                                                      0.45, 0.65, 1.0};
    static constexpr std::string_view PENDING = "?";
    static constexpr std::array<std::string_view, SEATS> DEFAULT_NAMES = {
        "Você", "Dama de Ferro", "Sir Gambito", "Torre Velha"};

    static constexpr bool is_true_card(Card card, Card target)
    {
        return xeque::is_true_card(card, target);
    }
    static constexpr int deck_size() { return xeque::deck_size(); }

    // What a timeout did: the play of one card, or the last holder's accept.
    using TimeoutOutcome = std::variant<PlayRecord, Resolution>;

    Rules();

    // Starts a new match and its first round. Seed 0 randomises the generator; exactly four
    // names replace the seat names, any other list keeps them.
    void setup(std::uint64_t seed = 0, const std::vector<std::string>& names = {});
    void start_round(int starter);
    // Only in ROUND_END: starts the round of `next_starter`.
    bool next_round();

    bool last_holder(int seat) const;
    bool can_accept(int seat) const;
    bool can_challenge(int seat) const;
    bool can_play(int seat, const std::vector<int>& indexes) const;

    std::optional<PlayRecord> play(int seat, const std::vector<int>& indexes);
    // Hand indexes read as reals (1.0 is 1, a fraction is cut off), or none when one is not a
    // finite number in int range; the checks of a play then apply to the whole numbers.
    static std::optional<std::vector<int>> whole_indexes(const std::vector<double>& reals);
    std::optional<Resolution> challenge(int seat);
    std::optional<Resolution> accept(int seat);
    std::optional<TimeoutOutcome> timeout_action(int seat);

    PublicState public_state(int viewer = -1) const;
    Cards private_hand(int seat) const;
    int placement(int seat) const;
    // "2 RAINHAS"; without a target, the round's.
    std::string declared_text(int count, std::optional<Card> target = std::nullopt) const;

    bool alive(int seat) const;
    std::vector<int> alive_seats() const;
    std::vector<int> with_cards() const;
    // The first of seat+1, seat+2, seat+3, seat (mod 4) alive and, with need_cards, holding
    // cards; -1 if none.
    int next_seat(int seat, bool need_cards = false) const;
    void reset_clock(int seat);
    int clock_left(int seat) const;
    int clock_level(int seat) const;
    double clock_chance(int seat) const;

    State state() const { return _state; }
    const std::vector<State>& state_log() const { return _state_log; }
    const PerSeat<std::string>& names() const { return _names; }
    const PerSeat<int>& lives() const { return _lives; }
    const PerSeat<Cards>& hands() const { return _hands; }
    // The slots not yet pulled of a seat's clock, each PENDING.
    std::vector<std::string_view> clocks(int seat) const;
    const PerSeat<int>& clock_cycles() const { return _clock_cycles; }
    std::optional<Card> target() const { return _target; }
    int round_no() const { return _round_no; }
    int turn() const { return _turn; }
    const std::vector<Play>& plays() const { return _plays; }
    std::optional<Play> last_play() const;
    int next_starter() const { return _next_starter; }
    int winner() const { return _winner; }
    const PerSeat<int>& eliminated_round() const { return _eliminated_round; }
    const std::vector<int>& finish_order() const { return _finish_order; }
    const std::vector<std::string>& public_log() const { return _public_log; }
    const std::vector<Reveal>& reveals() const { return _reveals; }
    const std::optional<Resolution>& last_result() const { return _last_result; }
    double last_roll() const { return _last_roll; }
    double forced_roll() const { return _forced_roll; }
    // A roll of 0 or more is used by the next pull instead of a random number.
    void set_forced_roll(double roll) { _forced_roll = roll; }
    // The cards of this round's deck that were not dealt.
    const Cards& deck() const { return _deck; }
    Random& rng() { return _rng; }

    // The mirror of an online table. `to_mirror` gives the state as a Mirror (seat 0's hand
    // as `my_hand`); `load_mirror` replaces the state by one without dealing or drawing.
    // Whatever a server sent is made safe first: seats outside 0..3 (or -1 where "none" is
    // allowed) become -1 or are dropped, counts are clamped to what a deck can hold, and a
    // play or reveal of an unknown seat is left out. Other seats' hands hold placeholder
    // cards (only their number means anything).
    Mirror to_mirror() const;
    void load_mirror(const Mirror& m);

private:
    static bool valid_seat(int seat) { return seat >= 0 && seat < SEATS; }
    void _enter(State state);
    Resolution _pull(Resolution r);

    Random _rng{1};
    State _state = State::SETUP;
    std::vector<State> _state_log;
    PerSeat<std::string> _names;
    PerSeat<int> _lives{};
    PerSeat<Cards> _hands;
    PerSeat<int> _clock_left{};
    PerSeat<int> _clock_cycles{};
    std::optional<Card> _target;
    int _round_no = 0;
    int _turn = -1;
    std::vector<Play> _plays;
    int _next_starter = -1;
    int _winner = -1;
    PerSeat<int> _eliminated_round{};
    std::vector<int> _finish_order;
    std::vector<std::string> _public_log;
    std::vector<Reveal> _reveals;
    std::optional<Resolution> _last_result;
    double _last_roll = -1.0;
    double _forced_roll = -1.0;
    Cards _deck;
};

}  // namespace xeque
