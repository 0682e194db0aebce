#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace chess {

// A board cell: x is the file (0 = a), y counts rows from Black's side (0 = rank 8,
// 7 = rank 1), so the rank number is 8 - y. EMPTY means "no cell".
struct Cell {
    int x = -1;
    int y = -1;
    friend constexpr bool operator==(Cell, Cell) = default;
};
inline constexpr Cell EMPTY{-1, -1};

inline constexpr char WHITE = 'w';
inline constexpr char BLACK = 'b';

// A piece code: colour letter ('w' or 'b') and kind letter (P N B R Q K). The default value
// is the empty square.
struct Piece {
    char color = 0;
    char kind = 0;

    constexpr bool empty() const { return kind == 0; }
    // "wK", "bP", or "" for the empty square.
    std::string code() const;
    // Reads a two-letter code; anything else is the empty square.
    static Piece from_code(std::string_view code);
    friend constexpr bool operator==(Piece, Piece) = default;
};

// A move. Every generated move carries a promotion letter: 'Q' when it does not promote.
// A promotion letter on a move that does not promote is ignored.
struct Move {
    Cell from = EMPTY;
    Cell to = EMPTY;
    char promotion = 'Q';
    friend bool operator==(const Move&, const Move&) = default;
};

// Cells to pieces; only occupied cells are present. Iteration runs over occupied cells in
// row order (y = 0 first, then x), which is the board's own order for `legal_moves`.
class Board {
public:
    // Off-board cells read as empty and ignore writes.
    Piece at(Cell c) const { return on_board(c) ? _cells[c.y * 8 + c.x] : Piece{}; }
    void set(Cell c, Piece p)  // an empty piece removes the entry
    {
        if (on_board(c)) _cells[c.y * 8 + c.x] = p.empty() ? Piece{} : p;
    }
    void erase(Cell c) { set(c, Piece{}); }
    void clear();
    bool contains(Cell c) const { return !at(c).empty(); }
    int size() const;
    std::vector<Cell> cells() const;
    // The cell holding this piece, or EMPTY.
    Cell find(Piece p) const;

    template <class F>
    void for_each(F&& f) const
    {
        for (int i = 0; i < 64; ++i) {
            if (!_cells[i].empty()) f(Cell{i % 8, i / 8}, _cells[i]);
        }
    }

    friend bool operator==(const Board&, const Board&) = default;

private:
    static constexpr bool on_board(Cell c) { return c.x >= 0 && c.x < 8 && c.y >= 0 && c.y < 8; }
    std::array<Piece, 64> _cells{};
};

// Knight jumps and sliding directions, in the order targets are produced.
inline constexpr std::array<Cell, 8> KNIGHTS{
    {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}}};
inline constexpr std::array<Cell, 8> DIRECTIONS{
    {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};

// One chess position with the complete rules: castling, en passant, promotion, check, mate,
// stalemate and the automatic draws (material, fifty moves, threefold repetition).
// A small value object: copy it freely, hand a copy to another thread.
// Other code writes the fields directly (loading a server or FEN position).
class Rules {
public:
    Board board;
    char turn = WHITE;
    std::string rights = "KQkq";
    Cell ep = EMPTY;
    int halfmove = 0;
    int ply = 0;
    std::unordered_map<std::string, int> repetitions;

    void reset();
    Rules copy_position() const { return *this; }

    static char other(char color) { return color == WHITE ? BLACK : WHITE; }
    static constexpr bool inside(Cell c) { return c.x >= 0 && c.x < 8 && c.y >= 0 && c.y < 8; }

    // The code on a cell, or "" for an empty cell or a cell off the board.
    std::string piece(Cell c) const { return board.at(c).code(); }
    bool attacked(Cell square, char by) const;
    // True when that colour has no king.
    bool in_check(char color) const;
    std::vector<Cell> pseudo(Cell from) const;
    std::vector<Cell> legal_from(Cell from) const;
    std::vector<Move> legal_moves() const;
    // Checks and applies a move; false leaves the position unchanged.
    bool play(const Move& move);
    // Applies a generated or validated move without checks.
    void apply_unchecked(const Move& move, bool record = true);
    std::string position_key() const;
    bool insufficient_material() const;
    // "mate", "stalemate", "material", "fifty_moves", "repetition" or "".
    std::string outcome() const;
};

}  // namespace chess
