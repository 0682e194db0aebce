#pragma once

#include <array>
#include <cstdint>

// The vocabulary of the search's 0x88 board, shared by its board, evaluation and search
// files: piece integers, move codes, step tables and the Zobrist keys.

namespace search {

// Piece integers: kind in the low three bits, BLACK added for a black piece.
inline constexpr int PAWN = 1;
inline constexpr int KNIGHT = 2;
inline constexpr int BISHOP = 3;
inline constexpr int ROOK = 4;
inline constexpr int QUEEN = 5;
inline constexpr int KING = 6;
inline constexpr int BLACK = 8;

// Move code flags (bits 20-23).
inline constexpr std::uint32_t F_DOUBLE = 1;
inline constexpr std::uint32_t F_EP = 2;
inline constexpr std::uint32_t F_CASTLE = 3;

// Generation modes: every move, or the tactical moves quiescence plays (captures, en passant
// and queen promotions).
inline constexpr int GEN_ALL = 0;
inline constexpr int GEN_CAPTURES = 1;

inline constexpr int VALUE[8] = {0, 100, 320, 330, 500, 900, 0, 0};

inline constexpr int KNIGHT_STEPS[8] = {33, 31, 18, 14, -33, -31, -18, -14};
inline constexpr int KING_STEPS[8] = {1, -1, 16, -16, 15, 17, -15, -17};
inline constexpr int BISHOP_STEPS[4] = {15, 17, -15, -17};
inline constexpr int ROOK_STEPS[4] = {1, -1, 16, -16};

// Zobrist keys, shared by every search object and filled once (`fill_zobrist_once`).
struct Keys {
    std::uint64_t piece[16 * 128];
    std::uint64_t side;
    std::uint64_t castle[16];
    std::uint64_t ep[8];
};
extern Keys ZOBRIST;
// Fills the keys on the first call, from any thread; every Search constructor calls it.
void fill_zobrist_once();

inline bool off_board(int index)
{
    return (index & 0x88) != 0;
}
inline int colour_of(int piece)
{
    return piece >> 3;
}
inline int kind_of(int piece)
{
    return piece & 7;
}
inline int from_of(std::uint32_t m)
{
    return static_cast<int>(m & 0xff);
}
inline int to_of(std::uint32_t m)
{
    return static_cast<int>((m >> 8) & 0xff);
}
inline int promo_of(std::uint32_t m)
{
    return static_cast<int>((m >> 16) & 0xf);
}
inline std::uint32_t flag_of(std::uint32_t m)
{
    return (m >> 20) & 0xf;
}
inline std::uint32_t encode(int from, int to, int promo = 0, std::uint32_t flag = 0)
{
    return static_cast<std::uint32_t>(from) | (static_cast<std::uint32_t>(to) << 8) |
           (static_cast<std::uint32_t>(promo) << 16) | (flag << 20);
}
inline std::uint64_t piece_key(int piece, int index)
{
    return ZOBRIST.piece[piece * 128 + index];
}

inline int kind_from_letter(char c)
{
    switch (c) {
        case 'P':
            return PAWN;
        case 'N':
            return KNIGHT;
        case 'B':
            return BISHOP;
        case 'R':
            return ROOK;
        case 'Q':
            return QUEEN;
        case 'K':
            return KING;
        default:
            return 0;
    }
}

}  // namespace search
