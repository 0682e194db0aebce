#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "xeque/cards.h"
#include "xeque/state.h"

namespace xeque {

inline constexpr int SEATS = 4;

template <class T>
using PerSeat = std::array<T, SEATS>;

// One play of a round as the rules keep it: the cards stay hidden from the public state.
struct Play {
    int seat = -1;
    Cards cards;  // in hand order
    int count = 0;
    bool operator==(const Play&) const = default;
};

// What everyone learns of a play: who laid how many, and the declaration ("2 RAINHAS").
struct PlayRecord {
    int seat = -1;
    int count = 0;
    std::string declared;
    bool operator==(const PlayRecord&) const = default;
};

// A play without its cards, as the public state shows it.
struct SeatPlay {
    int seat = -1;
    int count = 0;
    bool operator==(const SeatPlay&) const = default;
};

// The cards of a challenged play, shown to every seat.
struct Reveal {
    int seat = -1;  // the accused
    Cards cards;
    Card target = KING;
    bool truthful = false;
    int round = 0;
    bool operator==(const Reveal&) const = default;
};

inline constexpr std::string_view SAFE = "safe";
inline constexpr std::string_view MATE = "mate";

// The record of one challenge or accept and the clock pull it caused.
struct Resolution {
    int caller = -1;
    int accused = -1;
    Cards cards;
    Card target = KING;
    bool truthful = false;
    Cards false_cards;
    int loser = -1;
    // Never set by these rules; the online table honours a forced resolution of the server.
    bool forced = false;
    bool accept = false;
    int clock_left_before = 0;
    double chance = 0.0;
    double roll = -1.0;
    std::string_view clock = SAFE;
    bool mate = false;
    bool lost_crown = false;
    int lives_after = 0;
    bool eliminated = false;
    int winner = -1;
    int next_starter = -1;
    int round = 0;
    bool operator==(const Resolution&) const = default;
};

// The view of a match any seat may see; the bots decide from it and their own hand.
struct PublicState {
    int viewer = -1;
    State state = State::SETUP;
    int round = 0;
    std::optional<Card> target;
    int turn = -1;
    PerSeat<int> lives{};
    PerSeat<int> hand_counts{};
    PerSeat<int> clock_left{};
    std::optional<SeatPlay> last_play;
    std::vector<SeatPlay> plays_this_round;
    std::vector<Reveal> reveals;
    PerSeat<std::string> names;
    int winner = -1;
    PerSeat<int> eliminated_round{};
    std::array<int, CARD_KINDS> deck_counts = DECK_COUNTS;
    bool can_challenge = false;
    bool can_accept = false;
    bool operator==(const PublicState&) const = default;
};

}  // namespace xeque
