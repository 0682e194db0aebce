/*
 * Scores a position from the side to move's view by blending a middlegame and an endgame sum
 * according to the phase count. _evaluate starts from totals that are already up to date and, with
 * _advanced set, calls _pawn_terms, which answers from _pawn_cache when _pawn_key matches and
 * otherwise walks the piece lists and refills the slot. Sums are kept as white minus black, and
 * the sign turns for black at the final return.
 */
#include <algorithm>
#include <cstdlib>

#include "search/board_codes.h"
#include "search/piece_square.h"
#include "search/search.h"

// The tapered piece-square evaluation, with pawn structure and rook files when the level
// asks for the advanced terms, and a push of the lone king to the edge in won endings.

namespace search {

namespace {

// Endgame points by rows advanced from the pawn's starting row; the middlegame sum gets half.
constexpr int PASSED_BONUS[6] = {0, 10, 18, 30, 50, 80};

}  // namespace

void Search::_pawn_terms(int& mg_out, int& eg_out) const
{
    // The mask picks a slot, which needs PAWN_CACHE to be a power of two; the whole key is then
    // compared because different pawn structures can share a slot.
    PawnEntry& entry = _pawn_cache[static_cast<std::size_t>(_pawn_key & (PAWN_CACHE - 1))];
    if (entry.key == _pawn_key) {
        mg_out = entry.mg;
        eg_out = entry.eg;
        return;
    }
    int pawn_min[2][8];  // lowest row of a pawn per file, 8 when none
    int pawn_max[2][8];  // highest row, -1 when none
    for (int c = 0; c < 2; ++c) {
        for (int f = 0; f < 8; ++f) {
            pawn_min[c][f] = 8;
            pawn_max[c][f] = -1;
        }
    }
    for (std::size_t c = 0; c < 2; ++c) {
        for (int i = 0; i < _count[c]; ++i) {
            const int sq = _list[c][static_cast<std::size_t>(i)];
            if (kind_of(_b[static_cast<std::size_t>(sq)]) != PAWN) continue;
            const int row = sq >> 4;
            const int file = sq & 7;
            pawn_min[c][file] = std::min(pawn_min[c][file], row);
            pawn_max[c][file] = std::max(pawn_max[c][file], row);
        }
    }
    int mg[2] = {0, 0};
    int eg[2] = {0, 0};
    for (int c = 0; c < 2; ++c) {
        const int e = c ^ 1;
        const auto& pawns = _pawn_files[static_cast<std::size_t>(c)];
        for (int f = 0; f < 8; ++f) {
            const int n = pawns[static_cast<std::size_t>(f)];
            if (n == 0) continue;
            mg[c] -= 12 * (n - 1);
            eg[c] -= 18 * (n - 1);
            const bool left = f > 0 && pawns[static_cast<std::size_t>(f - 1)] > 0;
            const bool right = f < 7 && pawns[static_cast<std::size_t>(f + 1)] > 0;
            if (!left && !right) {
                mg[c] -= 10;
                eg[c] -= 14;
            }
            // The pawn nearest promotion: white moves towards row 0, black towards row 7. The
            // fillers 8 and -1 never satisfy the comparisons below, so a file without enemy pawns
            // cannot stop it.
            const int front = c == 0 ? pawn_min[c][f] : pawn_max[c][f];
            bool passed = true;
            for (int g = std::max(0, f - 1); g <= std::min(7, f + 1) && passed; ++g) {
                if (c == 0 && pawn_min[e][g] < front) passed = false;
                if (c == 1 && pawn_max[e][g] > front) passed = false;
            }
            if (passed) {
                // A white pawn on row 3 gives 6 - 3 = 3, so 30 endgame and 15 middlegame points.
                const int advance = std::clamp(c == 0 ? 6 - front : front - 1, 0, 5);
                eg[c] += PASSED_BONUS[advance];
                mg[c] += PASSED_BONUS[advance] / 2;
            }
        }
    }
    entry.key = _pawn_key;
    entry.mg = mg[0] - mg[1];
    entry.eg = eg[0] - eg[1];
    mg_out = entry.mg;
    eg_out = entry.eg;
}

int Search::_evaluate() const
{
    // Material and piece-square terms are the running sums that make and unmake keep.
    int mg = _mg;
    int eg = _eg;
    int phase = _phase;
    if (_pieces[BISHOP] >= 2) {
        mg += 30;
        eg += 45;
    }
    if (_pieces[BISHOP | BLACK] >= 2) {
        mg -= 30;
        eg -= 45;
    }

    if (_advanced) {
        int pawn_mg = 0;
        int pawn_eg = 0;
        _pawn_terms(pawn_mg, pawn_eg);
        mg += pawn_mg;
        eg += pawn_eg;
        // Rooks on files without their own pawns: open, or half-open against enemy pawns.
        for (std::size_t f = 0; f < 8; ++f) {
            const int white = _rook_files[0][f];
            const int black = _rook_files[1][f];
            if (white != 0 && _pawn_files[0][f] == 0)
                mg += white * (_pawn_files[1][f] > 0 ? 10 : 20);
            if (black != 0 && _pawn_files[1][f] == 0)
                mg -= black * (_pawn_files[0][f] > 0 ? 10 : 20);
        }
    }

    // Above 24 the endgame weight would turn negative. With mg 40, eg 10 and phase 12 the blend is
    // (480 + 120) / 24 = 25.
    phase = std::min(phase, 24);
    int score = (mg * phase + eg * (24 - phase)) / 24;

    if (phase <= 8 && std::abs(_material[0] - _material[1]) >= 300) {
        const int strong = _material[0] > _material[1] ? 0 : 1;
        const int weak_king = _king_sq[static_cast<std::size_t>(strong ^ 1)];
        const int strong_king = _king_sq[static_cast<std::size_t>(strong)];
        const int wf = weak_king & 7;
        const int wr = weak_king >> 4;
        // Zero on the four centre squares and 6 in a corner. A cornered king with the strong king
        // two steps away gives 60 + 4 * 12 = 108.
        const int centre = std::max(3 - wf, wf - 4) + std::max(3 - wr, wr - 4);
        const int distance = std::abs(wf - (strong_king & 7)) + std::abs(wr - (strong_king >> 4));
        const int gain = 10 * centre + 4 * (14 - distance);
        score += strong == 0 ? gain : -gain;
    }
    return _side == 0 ? score : -score;
}

}  // namespace search
