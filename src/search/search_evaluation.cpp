#include <algorithm>
#include <cstdlib>

#include "search/board_codes.h"
#include "search/search.h"

// The tapered piece-square evaluation, with pawn structure and rook files when the level
// asks for the advanced terms, and a push of the lone king to the edge in won endings.

namespace search {

namespace {

constexpr int PASSED_BONUS[6] = {0, 10, 18, 30, 50, 80};

// Piece-square tables, seen from White, row 0 = rank 8.
constexpr int PAWN_TABLE[64] = {0,  0,  0,   0,   0,   0,   0,  0,   //
                                50, 50, 50,  50,  50,  50,  50, 50,  //
                                10, 10, 20,  30,  30,  20,  10, 10,  //
                                5,  5,  10,  25,  25,  10,  5,  5,   //
                                0,  0,  0,   20,  20,  0,   0,  0,   //
                                5,  -5, -10, 0,   0,   -10, -5, 5,   //
                                5,  10, 10,  -20, -20, 10,  10, 5,   //
                                0,  0,  0,   0,   0,   0,   0,  0};
constexpr int KNIGHT_TABLE[64] = {-50, -40, -30, -30, -30, -30, -40, -50,  //
                                  -40, -20, 0,   0,   0,   0,   -20, -40,  //
                                  -30, 0,   10,  15,  15,  10,  0,   -30,  //
                                  -30, 5,   15,  20,  20,  15,  5,   -30,  //
                                  -30, 0,   15,  20,  20,  15,  0,   -30,  //
                                  -30, 5,   10,  15,  15,  10,  5,   -30,  //
                                  -40, -20, 0,   5,   5,   0,   -20, -40,  //
                                  -50, -40, -30, -30, -30, -30, -40, -50};
constexpr int BISHOP_TABLE[64] = {-20, -10, -10, -10, -10, -10, -10, -20,  //
                                  -10, 0,   0,   0,   0,   0,   0,   -10,  //
                                  -10, 0,   5,   10,  10,  5,   0,   -10,  //
                                  -10, 5,   5,   10,  10,  5,   5,   -10,  //
                                  -10, 0,   10,  10,  10,  10,  0,   -10,  //
                                  -10, 10,  10,  10,  10,  10,  10,  -10,  //
                                  -10, 5,   0,   0,   0,   0,   5,   -10,  //
                                  -20, -10, -10, -10, -10, -10, -10, -20};
constexpr int ROOK_TABLE[64] = {0,  0,  0,  0,  0,  0,  0,  0,   //
                                5,  10, 10, 10, 10, 10, 10, 5,   //
                                -5, 0,  0,  0,  0,  0,  0,  -5,  //
                                -5, 0,  0,  0,  0,  0,  0,  -5,  //
                                -5, 0,  0,  0,  0,  0,  0,  -5,  //
                                -5, 0,  0,  0,  0,  0,  0,  -5,  //
                                -5, 0,  0,  0,  0,  0,  0,  -5,  //
                                0,  0,  0,  5,  5,  0,  0,  0};
constexpr int QUEEN_TABLE[64] = {-20, -10, -10, -5, -5, -10, -10, -20,  //
                                 -10, 0,   0,   0,  0,  0,   0,   -10,  //
                                 -10, 0,   5,   5,  5,  5,   0,   -10,  //
                                 -5,  0,   5,   5,  5,  5,   0,   -5,   //
                                 0,   0,   5,   5,  5,  5,   0,   -5,   //
                                 -10, 5,   5,   5,  5,  5,   0,   -10,  //
                                 -10, 0,   5,   0,  0,  0,   0,   -10,  //
                                 -20, -10, -10, -5, -5, -10, -10, -20};
constexpr int KING_MG_TABLE[64] = {-30, -40, -40, -50, -50, -40, -40, -30,  //
                                   -30, -40, -40, -50, -50, -40, -40, -30,  //
                                   -30, -40, -40, -50, -50, -40, -40, -30,  //
                                   -30, -40, -40, -50, -50, -40, -40, -30,  //
                                   -20, -30, -30, -40, -40, -30, -30, -20,  //
                                   -10, -20, -20, -20, -20, -20, -20, -10,  //
                                   20,  20,  0,   0,   0,   0,   20,  20,   //
                                   20,  30,  10,  0,   0,   10,  30,  20};
constexpr int KING_EG_TABLE[64] = {-50, -40, -30, -20, -20, -30, -40, -50,  //
                                   -30, -20, -10, 0,   0,   -10, -20, -30,  //
                                   -30, -10, 20,  30,  30,  20,  -10, -30,  //
                                   -30, -10, 30,  40,  40,  30,  -10, -30,  //
                                   -30, -10, 30,  40,  40,  30,  -10, -30,  //
                                   -30, -10, 20,  30,  30,  20,  -10, -30,  //
                                   -30, -30, 0,   0,   0,   0,   -30, -30,  //
                                   -50, -30, -30, -30, -30, -30, -30, -50};

}  // namespace

int Search::_evaluate() const
{
    int mg[2] = {0, 0};
    int eg[2] = {0, 0};
    int material[2] = {0, 0};
    int bishops[2] = {0, 0};
    int phase = 0;
    int pawns[2][8] = {};
    int pawn_min[2][8];  // lowest row of a pawn per file, 8 when none
    int pawn_max[2][8];  // highest row, -1 when none
    int rook_files[2][16];
    int rooks[2] = {0, 0};
    for (int c = 0; c < 2; ++c) {
        for (int f = 0; f < 8; ++f) {
            pawn_min[c][f] = 8;
            pawn_max[c][f] = -1;
        }
    }

    for (int row = 0; row < 8; ++row) {
        for (int file = 0; file < 8; ++file) {
            const int p = _b[static_cast<std::size_t>(row * 16 + file)];
            if (p == 0) continue;
            const int c = colour_of(p);
            const int rel = c == 0 ? row : 7 - row;
            const int t = rel * 8 + file;
            const int kind = kind_of(p);
            material[c] += VALUE[kind];
            switch (kind) {
                case PAWN:
                    mg[c] += 100 + PAWN_TABLE[t];
                    eg[c] += 110 + PAWN_TABLE[t] / 2;
                    ++pawns[c][file];
                    pawn_min[c][file] = std::min(pawn_min[c][file], row);
                    pawn_max[c][file] = std::max(pawn_max[c][file], row);
                    break;
                case KNIGHT:
                    mg[c] += 320 + KNIGHT_TABLE[t];
                    eg[c] += 300 + KNIGHT_TABLE[t];
                    phase += 1;
                    break;
                case BISHOP:
                    mg[c] += 330 + BISHOP_TABLE[t];
                    eg[c] += 330 + BISHOP_TABLE[t];
                    phase += 1;
                    ++bishops[c];
                    break;
                case ROOK:
                    mg[c] += 500 + ROOK_TABLE[t];
                    eg[c] += 520 + ROOK_TABLE[t];
                    phase += 2;
                    if (rooks[c] < 16) rook_files[c][rooks[c]++] = file;
                    break;
                case QUEEN:
                    mg[c] += 900 + QUEEN_TABLE[t];
                    eg[c] += 920 + QUEEN_TABLE[t];
                    phase += 4;
                    break;
                case KING:
                    mg[c] += KING_MG_TABLE[t];
                    eg[c] += KING_EG_TABLE[t];
                    break;
                default:
                    break;
            }
        }
    }

    for (int c = 0; c < 2; ++c) {
        if (bishops[c] >= 2) {
            mg[c] += 30;
            eg[c] += 45;
        }
    }

    if (_advanced) {
        for (int c = 0; c < 2; ++c) {
            const int e = c ^ 1;
            for (int f = 0; f < 8; ++f) {
                const int n = pawns[c][f];
                if (n == 0) continue;
                mg[c] -= 12 * (n - 1);
                eg[c] -= 18 * (n - 1);
                const bool left = f > 0 && pawns[c][f - 1] > 0;
                const bool right = f < 7 && pawns[c][f + 1] > 0;
                if (!left && !right) {
                    mg[c] -= 10;
                    eg[c] -= 14;
                }
                const int front = c == 0 ? pawn_min[c][f] : pawn_max[c][f];
                bool passed = true;
                for (int g = std::max(0, f - 1); g <= std::min(7, f + 1) && passed; ++g) {
                    if (c == 0 && pawn_min[e][g] < front) passed = false;
                    if (c == 1 && pawn_max[e][g] > front) passed = false;
                }
                if (passed) {
                    const int advance = std::clamp(c == 0 ? 6 - front : front - 1, 0, 5);
                    eg[c] += PASSED_BONUS[advance];
                    mg[c] += PASSED_BONUS[advance] / 2;
                }
            }
            for (int i = 0; i < rooks[c]; ++i) {
                const int f = rook_files[c][i];
                if (pawns[c][f] != 0) continue;
                mg[c] += pawns[e][f] > 0 ? 10 : 20;
            }
        }
    }

    phase = std::min(phase, 24);
    int score = ((mg[0] - mg[1]) * phase + (eg[0] - eg[1]) * (24 - phase)) / 24;

    if (phase <= 8 && std::abs(material[0] - material[1]) >= 300) {
        const int strong = material[0] > material[1] ? 0 : 1;
        const int weak_king = _king_sq[static_cast<std::size_t>(strong ^ 1)];
        const int strong_king = _king_sq[static_cast<std::size_t>(strong)];
        const int wf = weak_king & 7;
        const int wr = weak_king >> 4;
        const int centre = std::max(3 - wf, wf - 4) + std::max(3 - wr, wr - 4);
        const int distance = std::abs(wf - (strong_king & 7)) + std::abs(wr - (strong_king >> 4));
        const int gain = 10 * centre + 4 * (14 - distance);
        score += strong == 0 ? gain : -gain;
    }
    return _side == 0 ? score : -score;
}

}  // namespace search
