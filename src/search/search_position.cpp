/*
 * Builds 64-bit position keys by XOR and answers questions about the position from them and from
 * the piece counts. fill_zobrist_once has to run before a key is taken, since ZOBRIST holds no
 * random values until then. _fresh_hash works from the board and _key_hash from text; both must
 * mix the same terms, or one position would get two keys and a comparison such as the one in
 * _is_repetition would miss it.
 */
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <mutex>
#include <random>

#include "search/board_codes.h"
#include "search/search.h"

// The search board's position as a whole: the Zobrist keys, the check that a position fits
// the board, the keys of a fresh board and of an earlier position's text, reading a move of
// the rules, and the draw tests.

namespace search {

Keys ZOBRIST;

namespace {

std::once_flag ZOBRIST_ONCE;

// The fixed seed gives the same keys in every run. Reordering the loops or adding a draw between
// them changes the keys that follow.
void fill_zobrist()
{
    std::mt19937 gen(20260930u);
    // Three separate statements fix the order of the draws, which a single expression would leave
    // open. r1 fills the high half, r2 the low half, and r3 overlaps bits 16 to 47.
    auto next = [&gen] {
        const std::uint64_t r1 = gen();
        const std::uint64_t r2 = gen();
        const std::uint64_t r3 = gen();
        return (r1 << 32) ^ r2 ^ (r3 << 16);
    };
    for (auto& k : ZOBRIST.piece) k = next();
    ZOBRIST.side = next();
    for (auto& k : ZOBRIST.castle) k = next();
    for (auto& k : ZOBRIST.ep) k = next();
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

void fill_zobrist_once()
{
    // Callers arriving during the fill wait here until it has finished.
    std::call_once(ZOBRIST_ONCE, fill_zobrist);
}

// Returns an empty string when the position fits. A missing king is reported ahead of the other
// problems, and kings count towards the 16 pieces.
std::string Search::_board_problem(const chess::Rules& position)
{
    int kings[2] = {0, 0};
    int pieces[2] = {0, 0};
    position.board.for_each([&](chess::Cell, chess::Piece p) {
        const int c = p.color == chess::BLACK ? 1 : 0;
        ++pieces[c];
        if (p.kind == 'K') ++kings[c];
    });
    if (kings[0] == 0 || kings[1] == 0) return "no_king";
    // The per-node move lists are sized for at most 16 pieces a side.
    if (kings[0] > 1 || kings[1] > 1 || pieces[0] > 16 || pieces[1] > 16) {
        return "invalid_position";
    }
    return {};
}

std::uint64_t Search::_fresh_hash() const
{
    std::uint64_t h = 0;
    for (int i = 0; i < 128; ++i) {
        if (!off_board(i) && _b[i]) h ^= piece_key(_b[i], i);
    }
    if (_side == 1) h ^= ZOBRIST.side;
    h ^= ZOBRIST.castle[_castle];
    if (_ep_keyed(_ep, _side)) h ^= ZOBRIST.ep[_ep & 7];
    return h;
}

// The key of an earlier game position, from its repetition-table text.
std::uint64_t Search::_key_hash(std::string_view key) const
{
    // Four fields split at '|': cells, side to move, castling rights, en passant. Fewer than four
    // yield the key 0; text after a fourth bar is ignored.
    std::string_view fields[4];
    std::size_t count = 0;
    std::size_t start = 0;
    while (count < 4) {
        const std::size_t bar = key.find('|', start);
        fields[count++] = key.substr(start, bar == std::string_view::npos ? key.npos : bar - start);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    if (count < 4) return 0;

    std::uint64_t h = 0;
    std::string_view cells = fields[0];
    for (int i = 0; i < 64; ++i) {
        const std::size_t comma = cells.find(',');
        const std::string_view code = cells.substr(0, comma);
        // A code of another length is an empty square but still uses up an index. Index 10 is row
        // 1, file 2, so board square 18.
        if (code.size() == 2) {
            const int kind = kind_from_letter(code[1]);
            if (kind != 0)
                h ^= piece_key(kind | (code[0] == 'b' ? BLACK : 0), (i / 8) * 16 + i % 8);
        }
        if (comma == std::string_view::npos) break;
        cells.remove_prefix(comma + 1);
    }
    if (fields[1] != "w") h ^= ZOBRIST.side;
    int castle = 0;
    for (char c : fields[2]) {
        if (c == 'K') castle |= 1;
        if (c == 'Q') castle |= 2;
        if (c == 'k') castle |= 4;
        if (c == 'q') castle |= 8;
    }
    h ^= ZOBRIST.castle[castle];
    std::string_view ep = fields[3];
    if (!ep.empty() && ep.front() == '(') ep.remove_prefix(1);
    if (!ep.empty() && ep.back() == ')') ep.remove_suffix(1);
    // For "(4, 2)" this leaves "4". from_chars does not skip leading blanks, hence the trim; on
    // text that is no number, file stays -1 and no en passant key is mixed in.
    const std::string_view file_text = trim(ep.substr(0, ep.find(',')));
    int file = -1;
    const auto parsed =
        std::from_chars(file_text.data(), file_text.data() + file_text.size(), file);
    if (parsed.ec == std::errc{} && file >= 0 && file < 8) h ^= ZOBRIST.ep[file];
    return h;
}

// Reads the move against the current board, so it has to run before the move is made. Legality is
// not tested; a square outside the board gives 0.
std::uint32_t Search::_from_rules(const chess::Move& move) const
{
    const int from = move.from.y * 16 + move.from.x;
    const int to = move.to.y * 16 + move.to.x;
    if (!chess::Rules::inside(move.from) || !chess::Rules::inside(move.to)) return 0;
    const int kind = kind_of(_b[from]);
    std::uint32_t flag = 0;
    int promo = 0;
    if (kind == KING && std::abs(move.to.x - move.from.x) == 2) flag = F_CASTLE;
    if (kind == PAWN) {
        // A pawn changing file onto an empty square can only be capturing en passant.
        if (move.to.x != move.from.x && _b[to] == 0) flag = F_EP;
        if (std::abs(move.to.y - move.from.y) == 2) flag = F_DOUBLE;
        if (move.to.y == 0 || move.to.y == 7) {
            promo = kind_from_letter(move.promotion);
            // A missing or impossible promotion piece becomes a queen.
            if (promo < KNIGHT || promo > QUEEN) promo = QUEEN;
        }
    }
    return encode(from, to, promo, flag);
}

bool Search::_is_repetition() const
{
    // Steps of two keep the same side to move, and the window ends _halfmove entries back: with
    // _sp 6 and _halfmove 4, entries 4 and 2 are compared. One earlier occurrence is enough.
    for (int i = _sp - 2; i >= 0 && i >= _sp - _halfmove; i -= 2) {
        if (_undo[static_cast<std::size_t>(i)].hash == _hash) return true;
    }
    // binary_search needs _game_hashes to be sorted.
    return std::binary_search(_game_hashes.begin(), _game_hashes.end(), _hash);
}

bool Search::_insufficient() const
{
    for (int colour = 0; colour < 2; ++colour) {
        const int base = colour << 3;
        if (_pieces[static_cast<std::size_t>(PAWN | base)] != 0 ||
            _pieces[static_cast<std::size_t>(ROOK | base)] != 0 ||
            _pieces[static_cast<std::size_t>(QUEEN | base)] != 0) {
            return false;
        }
    }
    const int bishops = _pieces[BISHOP] + _pieces[BISHOP | BLACK];
    const int minors = bishops + _pieces[KNIGHT] + _pieces[KNIGHT | BLACK];
    if (minors <= 1) return true;
    // With two or more minor pieces, a single knight among them rules out the draw; bishops alone
    // draw when they all stand on one square colour.
    if (bishops != minors) return false;
    int colours = 0;  // bit 0: a bishop on a light square, bit 1: on a dark one
    for (std::size_t c = 0; c < 2; ++c) {
        for (int i = 0; i < _count[c]; ++i) {
            const int sq = _list[c][static_cast<std::size_t>(i)];
            if (kind_of(_b[static_cast<std::size_t>(sq)]) == BISHOP)
                colours |= 1 << (((sq >> 4) + (sq & 7)) & 1);
        }
    }
    return colours != 3;
}

// A king with nothing but pawns gives false.
bool Search::_has_pieces(int colour) const
{
    const int base = colour << 3;
    return _pieces[static_cast<std::size_t>(KNIGHT | base)] +
               _pieces[static_cast<std::size_t>(BISHOP | base)] +
               _pieces[static_cast<std::size_t>(ROOK | base)] +
               _pieces[static_cast<std::size_t>(QUEEN | base)] !=
           0;
}

}  // namespace search
