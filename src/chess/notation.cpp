/*
 * Translates positions and moves to and from text: square names, UCI moves, FEN, and SAN with
 * Portuguese piece letters. Two FEN readers share read_fields: from_fen accepts almost anything
 * with two fields, while validate_fen tests the text first, reads it, then tests the resulting
 * position and returns the first error found. Row y = 0 is rank 8 and y = 7 is rank 1, so each
 * conversion flips the rank.
 */
#include "chess/notation.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace chess {

namespace {

using chess::BLACK;
using chess::Cell;
using chess::EMPTY;
using chess::Move;
using chess::Piece;
using chess::Rules;
using chess::WHITE;

// The index of a letter here is the board's x, so a is 0 and h is 7.
inline constexpr std::string_view FILES = "abcdefgh";
// The order matters: castling_error accepts letters only in this sequence.
inline constexpr std::string_view CASTLING_LETTERS = "KQkq";
inline constexpr std::string_view PROMOTIONS = "QRBN";
inline constexpr std::string_view KINDS = "KQRBNP";
// Move counters are clamped so that the ply arithmetic can never overflow.
inline constexpr long long MAX_COUNTER = 1'000'000'000;
// The strict reader refuses counters past any real game.
inline constexpr long long MAX_STRICT_COUNTER = 1'000'000;

// Unlike std::isspace, this does not depend on the locale and accepts any char value, negative
// ones included.
bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The result is a view into the caller's text, so it must not outlive that text. The same holds
// for the parts from both split functions.
std::string_view trim(std::string_view text)
{
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    return text;
}

// Splits on every occurrence of `sep`, keeping empty parts ("a  b" has three parts).
std::vector<std::string_view> split(std::string_view text, char sep)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(sep, start);
        if (at == std::string_view::npos) {
            // The rest is always added, so even an empty text gives one empty part. validate_fen
            // relies on this when it looks at fields[0].
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Splits on runs of blanks, dropping empty parts ("a  b" has two parts).
std::vector<std::string_view> split_blanks(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_space(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !is_space(text[i])) ++i;
        // Trailing blanks bring the loop here with nothing collected; the test keeps that from
        // adding an empty part.
        if (i > start) parts.push_back(text.substr(start, i - start));
    }
    return parts;
}

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool is_promotion_letter(char c)
{
    return c != 0 && PROMOTIONS.find(c) != std::string_view::npos;
}

bool is_last_row(Cell c)
{
    // Covers the far rank of both colours, so callers need not ask whose pawn it is.
    return c.y == 0 || c.y == 7;
}

// A leading integer ("12", "-3", "7abc" reads 7); nullopt when there is none or it is huge.
std::optional<long long> leading_integer(std::string_view text)
{
    long long value = 0;
    // from_chars skips no blanks and takes no plus sign, so "+5" gives no number. A value too
    // large for the type returns an error instead of wrapping.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end == text.data()) return std::nullopt;
    return value;
}

// A whole field of decimal digits, nothing else.
std::optional<long long> exact_counter(std::string_view text)
{
    // Eighteen digits always fit in a long long, so the conversion below cannot overflow.
    if (text.empty() || text.size() > 18) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return leading_integer(text);
}

// Echoes outside text inside an error message, with control characters written as \xNN so
// that a message can never carry a line break.
std::string quoted(std::string_view text)
{
    static constexpr std::string_view HEX = "0123456789abcdef";
    std::string out = "'";
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters. The cast lets UTF-8 text through unchanged, while a line feed becomes \x0a.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += HEX[byte >> 4];
            out += HEX[byte & 0xf];
        } else {
            out += ch;
        }
    }
    return out + "'";
}

// Piece from a FEN letter, or the empty piece.
Piece fen_piece(char letter)
{
    // Case carries the colour: "N" equals its upper form and is white, "n" does not and is black.
    const char kind = upper(letter);
    if (KINDS.find(kind) == std::string_view::npos) return {};
    return Piece{letter == kind ? WHITE : BLACK, kind};
}

// The FEN reading shared by both readers; `fields` has at least two entries.
Rules read_fields(const std::vector<std::string_view>& fields)
{
    // Never fails: unknown characters become empty squares, absent fields take defaults, and a
    // side other than w or W reads as black. A caller that wants errors has to test the text
    // before this step, as validate_fen does.
    Rules r;
    r.board.clear();
    int y = 0;
    for (std::string_view row : split(fields[0], '/')) {
        int x = 0;
        for (char ch : row) {
            if (ch >= '0' && ch <= '9') {
                // Digits skip columns. In "4P3" x goes to 4, the pawn lands there, and x runs on
                // to 5 and then 8.
                x += ch - '0';
            } else {
                const Piece p = fen_piece(ch);
                if (!p.empty() && Rules::inside({x, y})) r.board.set({x, y}, p);
                // A character that is no piece still uses up a column, so the pieces after it keep
                // their places.
                ++x;
            }
            if (x >= 8) break;  // nothing further in this row can land on the board
        }
        ++y;
        if (y > 8) break;
    }
    // Records written by hand may carry the side in capitals.
    r.turn = (fields[1] == "w" || fields[1] == "W") ? WHITE : BLACK;
    r.rights = (fields.size() > 2 && fields[2] != "-") ? std::string(fields[2]) : std::string();
    // "-" is too short for a square and so reads as EMPTY, the same value an absent field gets.
    r.ep = fields.size() > 3 ? Notation::parse_square(fields[3]) : EMPTY;

    long long halfmove = 0;
    if (fields.size() > 4) halfmove = leading_integer(fields[4]).value_or(0);
    long long fullmove = 1;
    if (fields.size() > 5) fullmove = leading_integer(fields[5]).value_or(1);
    halfmove = std::clamp(halfmove, 0LL, MAX_COUNTER);
    fullmove = std::clamp(fullmove, 1LL, MAX_COUNTER);
    r.halfmove = static_cast<int>(halfmove);
    // Counts half moves from the start: move 3 with black to move is (3 - 1) × 2 + 1 = 5, and fen
    // turns it back with 5 / 2 + 1 = 3. At the clamp the result is 1,999,999,999, which still fits
    // in an int.
    r.ply = static_cast<int>((fullmove - 1) * 2 + (r.turn == BLACK ? 1 : 0));

    // A FEN carries no history: repetitions count from here.
    r.repetitions.clear();
    // The key is taken last, when board, side, rights and en passant square are in place; taken
    // earlier it would describe an unfinished position.
    r.repetitions[r.position_key()] = 1;
    return r;
}

std::string rank_label(int index)
{
    // FEN lists ranks from the top, so index 0 is rank 8.
    return "rank " + std::to_string(8 - index);
}

// Tests what read_fields would silently repair, namely wrong rank counts, stray characters and
// rows that are too short or too long.
std::optional<std::string> placement_error(std::string_view placement)
{
    const auto ranks = split(placement, '/');
    if (ranks.size() != 8) {
        return "FEN placement needs 8 ranks separated by '/', found " +
               std::to_string(ranks.size());
    }
    for (int i = 0; i < 8; ++i) {
        int files = 0;
        for (char ch : ranks[i]) {
            // Unlike the shared reader, this refuses the digits 0 and 9.
            if (ch >= '1' && ch <= '8') {
                files += ch - '0';
            } else if (!fen_piece(ch).empty()) {
                ++files;
            } else {
                return "FEN " + rank_label(i) + " has a bad character " +
                       quoted(std::string(1, ch));
            }
        }
        // Only the sum counts: "44" passes with 8 files, while "8p" covers 9 and is refused.
        if (files != 8) {
            return "FEN " + rank_label(i) + " " + quoted(ranks[i]) + " covers " +
                   std::to_string(files) + " files, not 8";
        }
    }
    return std::nullopt;
}

std::optional<std::string> castling_error(std::string_view field, const Rules& r)
{
    if (field == "-") return std::nullopt;
    // Letters of "KQkq", each at most once and in that order.
    std::size_t next = 0;
    for (char ch : field) {
        // Searching from next enforces order and uniqueness at once. For "Kk" the finds are at 0
        // and 2; for "QK" the search for K starts at 2 and fails, as a repeated letter does.
        const auto at = CASTLING_LETTERS.find(ch, next);
        if (at == std::string_view::npos) {
            return "FEN castling field " + quoted(field) +
                   " must be '-' or letters of 'KQkq' in that order";
        }
        next = at + 1;
    }
    // The second pass compares each right with the board: a right makes sense only while king and
    // rook stand on their home squares. For "K" these are {4, 7} and {7, 7}, which are e1 and h1.
    for (char ch : field) {
        const bool white = ch == 'K' || ch == 'Q';
        const int row = white ? 7 : 0;
        const int corner = (ch == 'K' || ch == 'k') ? 7 : 0;
        const char color = white ? WHITE : BLACK;
        if (r.board.at({4, row}) != Piece{color, 'K'} ||
            r.board.at({corner, row}) != Piece{color, 'R'}) {
            return "FEN castling right " + quoted(std::string(1, ch)) + " needs the " +
                   (white ? "white" : "black") + " king on " + (white ? "e1" : "e8") +
                   " and a rook on " + Notation::square_name({corner, row});
        }
    }
    return std::nullopt;
}

std::optional<std::string> en_passant_error(std::string_view field, const Rules& r)
{
    if (field == "-") return std::nullopt;
    const Cell ep = Notation::parse_square(field);
    // parse_square looks at two characters only, so the length test is what refuses a field such
    // as "e3x".
    if (field.size() != 2 || ep == EMPTY) {
        return "FEN en passant field " + quoted(field) + " is not '-' or a square";
    }
    // The pawn that just double-stepped belongs to the side not to move.
    const bool white_to_move = r.turn == WHITE;
    // Row 2 is rank 6 and row 5 is rank 3, the ranks a double step passes over.
    const int expected_row = white_to_move ? 2 : 5;
    if (ep.y != expected_row) {
        return "FEN en passant square " + quoted(field) + " must be on rank " +
               (white_to_move ? "6" : "3") + " with " + (white_to_move ? "white" : "black") +
               " to move";
    }
    // With white to move and the square e6 at y = 2, the black pawn must stand on y = 3 (e5), and
    // both e6 and its starting square e7 at y = 1 must be empty.
    const int dy = white_to_move ? 1 : -1;  // towards the pawn that moved
    const Piece pawn{white_to_move ? BLACK : WHITE, 'P'};
    if (r.board.at({ep.x, ep.y + dy}) != pawn || !r.board.at(ep).empty() ||
        !r.board.at({ep.x, ep.y - dy}).empty()) {
        return "FEN en passant square " + quoted(field) + " does not follow a pawn's double step";
    }
    return std::nullopt;
}

// Counts in one walk over the board, with index 0 for white and 1 for black. A misplaced pawn is
// reported before any wrong count.
std::optional<std::string> material_error(const Rules& r)
{
    int kings[2] = {0, 0};
    int pawns[2] = {0, 0};
    int pieces[2] = {0, 0};
    std::optional<std::string> error;
    r.board.for_each([&](Cell c, Piece p) {
        const int side = p.color == WHITE ? 0 : 1;
        ++pieces[side];
        if (p.kind == 'K') ++kings[side];
        if (p.kind == 'P') {
            ++pawns[side];
            // The walk goes on after an error, so the test on error keeps the first pawn found
            // from being replaced by a later one.
            if (is_last_row(c) && !error) {
                error =
                    "FEN has a pawn on " + Notation::square_name(c) + ", on the first or last rank";
            }
        }
    });
    if (error) return error;
    for (int side = 0; side < 2; ++side) {
        const std::string name = side == 0 ? "white" : "black";
        if (kings[side] != 1) {
            return "FEN must have exactly one " + name + " king, found " +
                   std::to_string(kings[side]);
        }
        if (pawns[side] > 8) return "FEN has more than 8 " + name + " pawns";
        if (pieces[side] > 16) return "FEN has more than 16 " + name + " pieces";
    }
    return std::nullopt;
}

}  // namespace

// Input letters are the internal English ones and output is Portuguese, so "R" changes meaning:
// inside it is a rook, in the text it is the king. Pawns and unknown kinds give an empty text.
std::string_view Notation::portuguese_letter(char kind)
{
    switch (kind) {
        case 'K':
            return "R";
        case 'Q':
            return "D";
        case 'R':
            return "T";
        case 'B':
            return "B";
        case 'N':
            return "C";
        default:
            return "";
    }
}

// A cell off the board gives an empty name, which fen uses to write "-" when there is no en
// passant square.
std::string Notation::square_name(Cell cell)
{
    if (!Rules::inside(cell)) return {};
    // Cell {4, 6} gives 'e' and '0' + 8 - 6 = '2', so e2.
    return std::string{FILES[static_cast<std::size_t>(cell.x)],
                       static_cast<char>('0' + 8 - cell.y)};
}

// Reverses square_name for the first two characters and ignores the rest. Capital file letters are
// refused, and each failure gives EMPTY.
Cell Notation::parse_square(std::string_view text)
{
    if (text.size() < 2) return EMPTY;
    const auto file = FILES.find(text[0]);
    if (file == std::string_view::npos) return EMPTY;
    if (text[1] < '1' || text[1] > '8') return EMPTY;
    return Cell{static_cast<int>(file), 8 - (text[1] - '0')};
}

std::optional<Move> Notation::uci_to_move(std::string_view text)
{
    if (text.size() < 4) return std::nullopt;
    const Cell from = parse_square(text.substr(0, 2));
    const Cell to = parse_square(text.substr(2, 2));
    if (from == EMPTY || to == EMPTY) return std::nullopt;
    // There is no board to consult here, so the queen is set for every move, promotion or not.
    // Code that writes moves decides from the pawn and its target row whether the letter counts.
    Move move{from, to, 'Q'};
    // "e7e8n" gives a knight; a fifth character that is no promotion piece leaves the queen.
    if (text.size() > 4 && is_promotion_letter(upper(text[4]))) move.promotion = upper(text[4]);
    return move;
}

std::string Notation::uci_of(const Rules& position, const Move& move)
{
    std::string text = square_name(move.from) + square_name(move.to);
    // The letter is added only for a pawn reaching an end row, so the default queen from
    // uci_to_move never shows in a move such as "e2e4". The position must be the one before the
    // move.
    if (position.board.at(move.from).kind == 'P' && is_last_row(move.to)) {
        text += lower(is_promotion_letter(move.promotion) ? move.promotion : 'Q');
    }
    return text;
}

std::string Notation::fen(const Rules& position)
{
    std::string text;
    for (int y = 0; y < 8; ++y) {
        if (y > 0) text += '/';
        // Counts empty squares not yet written. They are flushed before a piece and at the row's
        // end, and since a row has 8 squares one digit is enough.
        int run = 0;
        for (int x = 0; x < 8; ++x) {
            const Piece p = position.board.at({x, y});
            if (p.empty()) {
                ++run;
                continue;
            }
            if (run > 0) text += static_cast<char>('0' + run);
            run = 0;
            text += p.color == WHITE ? p.kind : lower(p.kind);
        }
        if (run > 0) text += static_cast<char>('0' + run);
    }
    text += position.turn == WHITE ? " w " : " b ";
    // Only castling letters are written, so a stray rights text cannot break the line.
    std::string rights;
    std::copy_if(position.rights.begin(), position.rights.end(), std::back_inserter(rights),
                 [](char c) { return CASTLING_LETTERS.find(c) != std::string_view::npos; });
    text += rights.empty() ? "-" : rights;
    text += ' ';
    const std::string ep = square_name(position.ep);
    text += ep.empty() ? "-" : ep;
    text += ' ' + std::to_string(position.halfmove) + ' ' + std::to_string(position.ply / 2 + 1);
    return text;
}

// Fails only with fewer than two fields. Fields after the sixth are ignored, and the position may
// break the rules of chess; validate_fen is the strict way in.
std::optional<Rules> Notation::from_fen(std::string_view text)
{
    const auto fields = split_blanks(text);
    if (fields.size() < 2) return std::nullopt;
    return read_fields(fields);
}

chess::Result<Rules> Notation::validate_fen(std::string_view text)
{
    using R = chess::Result<Rules>;
    // Blanks at the ends are forgiven, but a double space inside leaves an empty part, which the
    // test below refuses.
    const auto fields = split(trim(text), ' ');
    if (fields.size() == 1 && fields[0].empty()) return R::failure("FEN is empty");
    if (std::any_of(fields.begin(), fields.end(), [](std::string_view f) { return f.empty(); })) {
        return R::failure("FEN fields must be separated by single spaces");
    }
    if (fields.size() < 4 || fields.size() > 6) {
        return R::failure("FEN needs 4 to 6 fields, found " + std::to_string(fields.size()));
    }
    // Must run before read_fields, which would turn a bad character into an empty square and hide
    // the mistake.
    if (auto error = placement_error(fields[0])) return R::failure(*error);
    if (fields[1] != "w" && fields[1] != "b") {
        return R::failure("FEN side to move must be 'w' or 'b', not " + quoted(fields[1]));
    }
    Rules r = read_fields(fields);
    // Runs before the other board tests, so the check test further down can count on exactly one
    // king for each side.
    if (auto error = material_error(r)) return R::failure(*error);
    if (auto error = castling_error(fields[2], r)) return R::failure(*error);
    if (auto error = en_passant_error(fields[3], r)) return R::failure(*error);
    // Both counters may be absent, since four fields are enough; when present they must be digits
    // only, so "-1" and "7abc" fail here although from_fen reads them.
    if (fields.size() > 4 && !exact_counter(fields[4]).has_value()) {
        return R::failure("FEN halfmove clock " + quoted(fields[4]) +
                          " is not a whole number from 0");
    }
    if (fields.size() > 5) {
        const auto fullmove = exact_counter(fields[5]);
        if (!fullmove || *fullmove < 1) {
            return R::failure("FEN fullmove number " + quoted(fields[5]) +
                              " is not a whole number from 1");
        }
    }
    // Reading the value directly is allowed because the tests above have returned for any field
    // that is no number.
    if (fields.size() > 4 && *exact_counter(fields[4]) > MAX_STRICT_COUNTER) {
        return R::failure("FEN halfmove clock " + quoted(fields[4]) + " is too large");
    }
    if (fields.size() > 5 && *exact_counter(fields[5]) > MAX_STRICT_COUNTER) {
        return R::failure("FEN fullmove number " + quoted(fields[5]) + " is too large");
    }
    // Such a position cannot arise in play: the side to move could take the king.
    if (r.in_check(Rules::other(r.turn))) {
        return R::failure("FEN position leaves the side not to move in check");
    }
    return r;
}

// Needs the position before the move and expects a legal move, which it does not test itself.
std::string Notation::san(const Rules& position, const Move& move)
{
    const Piece piece = position.board.at(move.from);
    if (piece.empty()) return "?";

    std::string text;
    // No ordinary king move crosses two files, so the distance alone marks castling.
    if (piece.kind == 'K' && std::abs(move.to.x - move.from.x) == 2) {
        text = move.to.x > move.from.x ? "O-O" : "O-O-O";
    } else {
        // An en passant capture ends on an empty square, so the target alone is not enough. The
        // file must change too, because a straight push onto that square takes nothing.
        const bool capture =
            !position.board.at(move.to).empty() ||
            (piece.kind == 'P' && move.to == position.ep && move.to.x != move.from.x);
        if (piece.kind == 'P') {
            if (capture) {
                // A pawn capture names the file it came from, as in "exd5"; a plain push gives the
                // target only.
                text += FILES[static_cast<std::size_t>(move.from.x)];
                text += 'x';
            }
            text += square_name(move.to);
            if (is_last_row(move.to)) {
                text += '=';
                text +=
                    portuguese_letter(is_promotion_letter(move.promotion) ? move.promotion : 'Q');
            }
        } else {
            text += portuguese_letter(piece.kind);
            // Twins of the same colour and kind that could also go there; a pinned one cannot.
            std::vector<Cell> twins;
            for (const Move& m : position.legal_moves()) {
                if (m.to == move.to && m.from != move.from && position.board.at(m.from) == piece &&
                    std::find(twins.begin(), twins.end(), m.from) == twins.end()) {
                    twins.push_back(m.from);
                }
            }
            if (!twins.empty()) {
                const auto shares = [&](auto same) {
                    return std::any_of(twins.begin(), twins.end(), same);
                };
                // The file is preferred, then the rank, then both. Rooks on a1 and h1 that can
                // reach d1 give "Tad1"; rooks on a1 and a5 that can reach a3 give "T1a3". When
                // twins share both the file and the rank, the whole square is written.
                const bool same_file = shares([&](Cell c) { return c.x == move.from.x; });
                const bool same_rank = shares([&](Cell c) { return c.y == move.from.y; });
                const std::string from = square_name(move.from);
                if (!same_file) {
                    text += from.substr(0, 1);
                } else if (!same_rank) {
                    text += from.substr(1, 1);
                } else {
                    text += from;
                }
            }
            if (capture) text += 'x';
            text += square_name(move.to);
        }
    }

    // The check mark depends on the position after the move, so the move is played on a copy and
    // the caller's position stays as it was.
    Rules after = position;
    after.apply_unchecked(move, false);
    // Without check nothing is added, so stalemate gets no mark; in check, having no legal reply
    // makes it mate.
    if (after.in_check(after.turn)) text += after.legal_moves().empty() ? "#" : "+";
    return text;
}

std::string Notation::strip_line_breaks(std::string text)
{
    // Nothing replaces the removed characters, so words on both sides of a break join up.
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

}  // namespace chess
