/*
 * Turns what a snapshot says into state the rules can hold, and rewords the player's own log
 * lines.
 */
#include "marcha/mirror.h"

#include <algorithm>

namespace marcha {

Cell mirror_cell(std::optional<Zone> zone, std::optional<int> pos, int pawn)
{
    const Zone z = zone.value_or(Zone::home);
    const int p = pos.value_or(pawn);
    // The limit is the first place past the zone, so a home position equal to PAWNS already falls
    // back.
    const int limit = z == Zone::track ? Rules::TRACK : z == Zone::lane ? LANE_CELLS : PAWNS;
    if (p < 0 || p >= limit) return {Zone::home, pawn};
    return {z, p};
}

void load_mirror(Rules& g, const Mirror& m)
{
    if (m.pawns) g.pawns = *m.pawns;
    g.hands[0] = m.my_hand;
    for (int s = 1; s < SEATS; ++s) {
        const int n = std::clamp(m.hand_counts[std::size_t(s)], 0, int(Cards::capacity()));
        Cards placeholders;
        // Only the number of cards counts here; the rank is a filler.
        for (int i = 0; i < n; ++i) placeholders.push_back(Rank::R2);
        g.hands[std::size_t(s)] = placeholders;
    }
    g.turn = m.turn >= 0 && m.turn < SEATS ? m.turn : 0;
    g.round_no = std::max(1, m.round_no);
    g.winner = m.winner == 0 || m.winner == 1 ? m.winner : -1;
    // With the newest line first, the cut drops the oldest.
    g.log.assign(m.log.begin(),
                 m.log.begin() + std::ptrdiff_t(std::min(m.log.size(), Rules::LOG_SIZE)));
}

std::string own_log_line(std::string_view line, std::string_view own_name)
{
    // The blank after the name keeps "Leo" from matching a line that begins with "Leonor".
    if (own_name.empty() || line.size() <= own_name.size() || !line.starts_with(own_name) ||
        line[own_name.size()] != ' ')
        return std::string(line);
    return "Você" + std::string(line.substr(own_name.size()));
}

}  // namespace marcha
