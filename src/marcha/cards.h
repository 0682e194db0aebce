#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "marcha/fixed_list.h"

namespace marcha {

// The thirteen card values, in the order in which a deck is built. The texts ("A", "10", ...)
// are what the log, the wire and the screen use; the rules keep the enum.
enum class Rank : unsigned char { A, K, Q, J, R10, R9, R8, R7, R6, R5, R4, R3, R2 };

inline constexpr int RANK_COUNT = 13;
inline constexpr int COPIES = 4;
inline constexpr int DECK_SIZE = RANK_COUNT * COPIES;

inline constexpr std::array<Rank, RANK_COUNT> RANKS = {
    Rank::A,  Rank::K,  Rank::Q,  Rank::J,  Rank::R10, Rank::R9, Rank::R8,
    Rank::R7, Rank::R6, Rank::R5, Rank::R4, Rank::R3,  Rank::R2};

inline constexpr std::array<std::string_view, RANK_COUNT> RANK_TEXTS = {
    "A", "K", "Q", "J", "10", "9", "8", "7", "6", "5", "4", "3", "2"};

// The one suit every copy of a value bears; suits carry no rule and only name the card.
inline constexpr std::array<std::string_view, RANK_COUNT> SUIT_OF = {
    "copas", "espadas", "copas", "ouros", "paus",  "ouros",  "espadas",
    "paus",  "copas",   "ouros", "paus",  "copas", "espadas"};

// Distance of each value; the K and the J walk none (0 here), the 4 walks backwards.
inline constexpr std::array<int, RANK_COUNT> STEPS = {11, 0, 12, 0, 10, 9, 8, 7, 6, 5, -4, 3, 2};
inline constexpr std::array<int, 2> ACE_STEPS = {11, 1};

// Any list of cards of a game: no list can hold more than the whole deck.
using Cards = FixedList<Rank, DECK_SIZE>;

constexpr int rank_index(Rank rank)
{
    return int(rank);
}

constexpr std::string_view rank_text(Rank rank)
{
    return RANK_TEXTS[rank_index(rank)];
}

constexpr std::optional<Rank> rank_from_text(std::string_view text)
{
    for (int i = 0; i < RANK_COUNT; ++i) {
        if (RANK_TEXTS[i] == text) {
            return RANKS[i];
        }
    }
    return std::nullopt;
}

constexpr bool is_starter(Rank rank)
{
    return rank == Rank::A || rank == Rank::K;
}

// "Copas" for "copas"; an unknown id is returned as it is.
constexpr std::string_view suit_name(std::string_view suit)
{
    if (suit == "copas") {
        return "Copas";
    }
    if (suit == "espadas") {
        return "Espadas";
    }
    if (suit == "ouros") {
        return "Ouros";
    }
    if (suit == "paus") {
        return "Paus";
    }
    return suit;
}

// "A de Copas"; the 4 is written "-4 de Paus".
inline std::string card_label(Rank rank)
{
    std::string label(rank == Rank::R4 ? std::string_view("-4") : rank_text(rank));
    label += " de ";
    label += suit_name(SUIT_OF[rank_index(rank)]);
    return label;
}

}  // namespace marcha
