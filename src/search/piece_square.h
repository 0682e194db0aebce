/*
 * Builds, at compile time, the signed value of each piece on each square, once for the middlegame
 * and once for the endgame. make_terms adds a base value to the square's table entry, flips the
 * rows for Black and negates the result, and TERMS holds the outcome. A board can then add or
 * subtract one entry per piece placed or lifted instead of rescoring the whole position. PHASE
 * gives the weight by which each kind counts toward the game phase.
 */
#pragma once

#include <array>
#include <cstdint>

#include "search/board_codes.h"

// The evaluation's per-piece terms: piece-square tables and the game phase each piece adds.
// Board make and unmake add them up as pieces move, so the evaluation reads running sums.

namespace search {

namespace piece_square {

// Seen from White, row 0 = rank 8.
constexpr int PAWN_TABLE[64] = {0,  0,  0,   0,   0,   0,   0,  0,   //
                                50, 50, 50,  50,  50,  50,  50, 50,  //
                                10, 10, 20,  30,  30,  20,  10, 10,  //
                                5,  5,  10,  25,  25,  10,  5,  5,   //
                                0,  0,  0,   20,  20,  0,   0,  0,   //
                                5,  -5, -10, 0,   0,   -10, -5, 5,   //
                                5,  10, 10,  -20, -20, 10,  10, 5,   //
                                0,  0,  0,   0,   0,   0,   0,  0};
// A knight is worth 320 + 20 = 340 on a central square in the middlegame but only 320 - 50 = 270
// in a corner, so the table alone moves its value by 70.
constexpr int KNIGHT_TABLE[64] = {-50, -40, -30, -30, -30, -30, -40, -50,  //
                                  -40, -20, 0,   0,   0,   0,   -20, -40,  //
                                  -30, 0,   10,  15,  15,  10,  0,   -30,  //
                                  -30, 5,   15,  20,  20,  15,  5,   -30,  //
                                  -30, 0,   15,  20,  20,  15,  0,   -30,  //
                                  -30, 5,   10,  15,  15,  10,  5,   -30,  //
                                  -40, -20, 0,   5,   5,   0,   -20, -40,  //
                                  -50, -40, -30, -30, -30, -30, -40, -50};
// The corners cost 20 and the other edge squares 10. The bonus of 5 on b2 and g2 rewards a bishop
// developed to the long diagonal.
constexpr int BISHOP_TABLE[64] = {-20, -10, -10, -10, -10, -10, -10, -20,  //
                                  -10, 0,   0,   0,   0,   0,   0,   -10,  //
                                  -10, 0,   5,   10,  10,  5,   0,   -10,  //
                                  -10, 5,   5,   10,  10,  5,   5,   -10,  //
                                  -10, 0,   10,  10,  10,  10,  0,   -10,  //
                                  -10, 10,  10,  10,  10,  10,  10,  -10,  //
                                  -10, 5,   0,   0,   0,   0,   5,   -10,  //
                                  -20, -10, -10, -10, -10, -10, -10, -20};
// Nearly flat: the gains are the seventh rank, worth up to 10, and 5 on d1 and e1, while the a and
// h files cost 5 on ranks 2 to 6.
constexpr int ROOK_TABLE[64] = {0,  0,  0,  0,  0,  0,  0,  0,   //
                                5,  10, 10, 10, 10, 10, 10, 5,   //
                                -5, 0,  0,  0,  0,  0,  0,  -5,  //
                                -5, 0,  0,  0,  0,  0,  0,  -5,  //
                                -5, 0,  0,  0,  0,  0,  0,  -5,  //
                                -5, 0,  0,  0,  0,  0,  0,  -5,  //
                                -5, 0,  0,  0,  0,  0,  0,  -5,  //
                                0,  0,  0,  5,  5,  0,  0,  0};
// Not symmetric between the left and right halves: b3 gives 5 where g3 gives 0. Black's lookup
// flips only the rows, so both colours see the same files and the b side stays the b side.
constexpr int QUEEN_TABLE[64] = {-20, -10, -10, -5, -5, -10, -10, -20,  //
                                 -10, 0,   0,   0,  0,  0,   0,   -10,  //
                                 -10, 0,   5,   5,  5,  5,   0,   -10,  //
                                 -5,  0,   5,   5,  5,  5,   0,   -5,   //
                                 0,   0,   5,   5,  5,  5,   0,   -5,   //
                                 -10, 5,   5,   5,  5,  5,   0,   -10,  //
                                 -10, 0,   5,   0,  0,  0,   0,   -10,  //
                                 -20, -10, -10, -5, -5, -10, -10, -20};
// Middlegame king: g1 earns 30 and e1 nothing, while the middle files of the far ranks cost 50,
// which keeps the king at home and off the centre.
constexpr int KING_MG_TABLE[64] = {-30, -40, -40, -50, -50, -40, -40, -30,  //
                                   -30, -40, -40, -50, -50, -40, -40, -30,  //
                                   -30, -40, -40, -50, -50, -40, -40, -30,  //
                                   -30, -40, -40, -50, -50, -40, -40, -30,  //
                                   -20, -30, -30, -40, -40, -30, -30, -20,  //
                                   -10, -20, -20, -20, -20, -20, -20, -10,  //
                                   20,  20,  0,   0,   0,   0,   20,  20,   //
                                   20,  30,  10,  0,   0,   10,  30,  20};
// Endgame king: the signs turn round, so e4, which costs 40 in the middlegame table, earns 40 here
// and draws the king to the centre.
constexpr int KING_EG_TABLE[64] = {-50, -40, -30, -20, -20, -30, -40, -50,  //
                                   -30, -20, -10, 0,   0,   -10, -20, -30,  //
                                   -30, -10, 20,  30,  30,  20,  -10, -30,  //
                                   -30, -10, 30,  40,  40,  30,  -10, -30,  //
                                   -30, -10, 30,  40,  40,  30,  -10, -30,  //
                                   -30, -10, 20,  30,  30,  20,  -10, -30,  //
                                   -30, -30, 0,   0,   0,   0,   -30, -30,  //
                                   -50, -30, -30, -30, -30, -30, -30, -50};

// A piece's own term for each 0x88 index: base value plus its table entry, positive for
// White and negative for Black (the evaluation works with White minus Black).
struct Terms {
    // The first index is the piece integer, the second the 0x88 square. Entries for piece 0, the
    // unused piece integers and the off-board squares stay zero, so adding the term of an empty
    // square changes nothing.
    std::array<std::array<std::int32_t, 128>, 16> mg{};
    std::array<std::array<std::int32_t, 128>, 16> eg{};
};

// A white pawn on e4 has row 4 and file 4, so t is 36 and the table gives 20: mg is 120 and eg is
// 110 + 10 = 120, stored at index 68. A black pawn on e5 has row 3, which flips to 4, and gets
// -120 in both at index 52.
constexpr Terms make_terms()
{
    Terms terms{};
    for (int colour = 0; colour < 2; ++colour) {
        const int sign = colour == 0 ? 1 : -1;
        for (int kind = PAWN; kind <= KING; ++kind) {
            const int piece = kind | (colour << 3);
            for (int row = 0; row < 8; ++row) {
                for (int file = 0; file < 8; ++file) {
                    // Rows count down from rank 8, so White reads the tables directly and Black
                    // reads them upside down.
                    const int rel = colour == 0 ? row : 7 - row;
                    const int t = rel * 8 + file;
                    int mg = 0;
                    int eg = 0;
                    switch (kind) {
                        case PAWN:
                            mg = 100 + PAWN_TABLE[t];
                            // Halving weakens the square's pull in the endgame while the base
                            // rises by 10. A pawn on d2 goes from 80 to 100. Division truncates
                            // toward zero, so -5 becomes -2.
                            eg = 110 + PAWN_TABLE[t] / 2;
                            break;
                        case KNIGHT:
                            mg = 320 + KNIGHT_TABLE[t];
                            eg = 300 + KNIGHT_TABLE[t];
                            break;
                        case BISHOP:
                            mg = 330 + BISHOP_TABLE[t];
                            eg = 330 + BISHOP_TABLE[t];
                            break;
                        case ROOK:
                            mg = 500 + ROOK_TABLE[t];
                            eg = 520 + ROOK_TABLE[t];
                            break;
                        case QUEEN:
                            mg = 900 + QUEEN_TABLE[t];
                            eg = 920 + QUEEN_TABLE[t];
                            break;
                        default:
                            // Only KING gets here. It has no base value because each side has one
                            // king and the two would cancel out.
                            mg = KING_MG_TABLE[t];
                            eg = KING_EG_TABLE[t];
                            break;
                    }
                    const auto index = static_cast<std::size_t>(row * 16 + file);
                    terms.mg[static_cast<std::size_t>(piece)][index] = sign * mg;
                    terms.eg[static_cast<std::size_t>(piece)][index] = sign * eg;
                }
            }
        }
    }
    return terms;
}

// Being inline constexpr, the table is one shared object for the whole program and needs no
// initialisation at run time, so there is no start-up order to respect.
inline constexpr Terms TERMS = make_terms();

// Phase weight by kind: minor 1, rook 2, queen 4; 24 is the full opening army.
inline constexpr int PHASE[8] = {0, 0, 1, 1, 2, 4, 0, 0};

}  // namespace piece_square

}  // namespace search
