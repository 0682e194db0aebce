#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "xeque/fixed_list.h"

namespace xeque {

// The four pieces of the XEQUE deck. The wire and the texts use the card ids ("rei", ...);
// the rules keep the enum, in the order of DECK_COUNTS.
enum class Card : unsigned char { rei, rainha, cavalo, peao };

inline constexpr int DECK_SIZE = 20;

// Any list of cards of a match: the deck is the longest.
using Cards = FixedList<Card, DECK_SIZE>;

inline constexpr Card KING = Card::rei;
inline constexpr Card QUEEN = Card::rainha;
inline constexpr Card KNIGHT = Card::cavalo;
inline constexpr Card JOKER = Card::peao;

inline constexpr int CARD_KINDS = 4;
// The pieces a round may ask for, in draw order; the joker is never a target.
inline constexpr std::array<Card, 3> TARGETS = {KING, QUEEN, KNIGHT};
// Copies of each piece in the deck, indexed by the card.
inline constexpr std::array<int, CARD_KINDS> DECK_COUNTS = {6, 6, 6, 2};

inline constexpr std::array<std::string_view, CARD_KINDS> CARD_IDS = {"rei", "rainha", "cavalo",
                                                                      "peao"};
inline constexpr std::array<std::string_view, CARD_KINDS> NAMES = {"Rei", "Rainha", "Cavalo",
                                                                   "Peão Coroado"};
inline constexpr std::array<std::string_view, CARD_KINDS> PLURAL = {"Reis", "Rainhas", "Cavalos",
                                                                    "Peões Coroados"};

constexpr int card_index(Card card)
{
    return int(card);
}
constexpr std::string_view card_id(Card card)
{
    return CARD_IDS[card_index(card)];
}

// The card of an id, or none for an unknown id.
constexpr std::optional<Card> card_from_id(std::string_view id)
{
    for (int i = 0; i < CARD_KINDS; ++i) {
        if (CARD_IDS[i] == id) {
            return Card(i);
        }
    }
    return std::nullopt;
}

// A card is true for a target when it is that piece or the joker, which counts as any piece.
constexpr bool is_true_card(Card card, Card target)
{
    return card == target || card == JOKER;
}

constexpr int deck_size()
{
    int total = 0;
    for (int count : DECK_COUNTS) {
        total += count;
    }
    return total;
}
static_assert(deck_size() == DECK_SIZE);

}  // namespace xeque
