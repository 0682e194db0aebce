#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marcha/cards.h"
#include "marcha/records.h"
#include "marcha/rules.h"

namespace marcha {

// What a server's snapshot says of a table, read into the rules' own records, each field
// already given its default when the snapshot left it out. The hands of the other seats are
// known by their number only.
struct Mirror {
    // Set only when the snapshot had all four seats.
    std::optional<Pawns> pawns;
    Cards my_hand;
    PerSeat<int> hand_counts{4, 4, 4, 4};
    int turn = 0;
    int round_no = 1;
    int winner = -1;
    std::vector<std::string> log;  // newest first
};

// A pawn's record from the wire: an unknown zone is home, and a place outside its zone (or a
// missing one) is the pawn's own number at home, so a bad record never points off the board.
Cell mirror_cell(std::optional<Zone> zone, std::optional<int> pos, int pawn);

// Writes the mirror into the rules: the pawns (when given), the player's hand, placeholder
// cards for the others, the turn, the deal, the winner and the log. Out-of-range numbers are
// brought into range; the deck is left as it is and never looked at.
void load_mirror(Rules& rules, const Mirror& mirror);

// A server log line that begins with the player's own name and a blank, with "Você" in its
// place; any other line as it is.
std::string own_log_line(std::string_view line, std::string_view own_name);

}  // namespace marcha
