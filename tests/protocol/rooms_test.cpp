/*
 * Tests the room messages, from join and welcome to moves and the full game state. a_state()
 * supplies one filled State, which is round-tripped, damaged field by field and later stripped of
 * its newer keys. The readers differ in strictness: a state with a cell off the board is refused,
 * while a move to such a cell is still read.
 */
#include "protocol/rooms.h"

#include <QJsonArray>

#include "reader_cases.h"

namespace protocol_test {
namespace {

using namespace protocol::rooms;

template <class T>
auto writer()
{
    return [](const T& r) { return write(r); };
}

State a_state()
{
    State s;
    s.revision = 3;
    // Cells are column then row, with row 0 on Black's side.
    s.board = {{{4, 7}, "wK"}, {{4, 0}, "bK"}, {{4, 4}, "wP"}};
    s.turn = "b";
    s.status = "VEZ DAS PRETAS";
    s.promotion_color = "w";
    s.last_from = {4, 6};
    s.last_to = {4, 4};
    s.captured_black = {"wN"};
    s.move_count = 1;
    s.started = true;
    s.white_connected = true;
    s.restart_votes = {"w"};
    s.rights = "kq";
    // The white pawn went from row 6 to row 4, so the square it passed over is row 5 of the same
    // column.
    s.ep = {4, 5};
    return s;
}

TEST(RoomWire, ReadersTakeWhatTheWritersWriteAndRefuseBrokenCopies)
{
    // A state is checked for sense as well as types: two pieces on one cell, a third restart vote
    // or a piece code without its colour refuse it. A move_count of 2e9 would still fit a 32-bit
    // int, so the reader's own limit is lower.
    check({
        {"join",
         write(Join{"ABC234"}),
         round_trip(read_join, writer<Join>()),
         {wrong_type("resume"), without("room"), with("room", 5, "a number")}},
        {"resume",
         write(Resume{"ABC234", "f00d"}),
         round_trip(read_resume, writer<Resume>()),
         {wrong_type("join"), without("token")}},
        {"move",
         write(Move{2, {4, 6}, {4, 4}}),
         round_trip(read_move, writer<Move>()),
         {wrong_type("promote"), without("to"), without("revision"),
          with("revision", -1, "negative"), with("from", "e2", "a name"),
          with("to", QJsonArray{4, 4, 0}, "three numbers")}},
        {"promote",
         write(Promote{5, 'N'}),
         round_trip(read_promote, writer<Promote>()),
         {wrong_type("move"), without("kind"), with("kind", "K", "a king"),
          with("kind", "QR", "two letters")}},
        {"welcome",
         write(Welcome{"ABC234", "w", "0a1b2c"}),
         round_trip(read_welcome, writer<Welcome>()),
         {wrong_type("state"), with("room", "ABC", "short"), with("color", "white", "a word"),
          with("token", "", "empty"), with("token", "a b", "a blank")}},
        {"state",
         write(a_state()),
         round_trip(read_state, writer<State>()),
         {wrong_type("welcome"), without("turn"), without("restart_votes"),
          with("board", QJsonArray{QJsonArray{4, 7, "wK"}, QJsonArray{4, 7, "bK"}},
               "one cell twice"),
          with("board", QJsonArray{QJsonArray{4, 8, "wK"}}, "off the board"),
          with("board", QJsonArray{QJsonArray{4, 7, "wX"}}, "an unknown piece"),
          with("last_to", QJsonArray{8, 8}, "off the board"),
          with("captured_white", QJsonArray{"K"}, "a bad code"),
          with("restart_votes", QJsonArray{"w", "b", "w"}, "three votes"),
          with("rights", "KX", "not castling"), with("move_count", 2e9, "too large"),
          with("game_over", 0, "a number")}},
    });
}

TEST(RoomWire, AMoveOffTheBoardIsReadForTheServerToRefuseAsIllegal)
{
    // A coordinate that is no whole number reads as off the board: the move is readable (and
    // illegal), unlike a cell that is not a pair at all.
    const auto m = read_move({{"type", "move"},
                              {"revision", 0},
                              {"from", QJsonArray{4.5, "6"}},
                              {"to", QJsonArray{1e300, 4}}});
    ASSERT_TRUE(m) << m.error();
    EXPECT_EQ(m->from, (chess::Cell{-1, -1}));
    EXPECT_EQ(m->to, (chess::Cell{-1, 4}));
}

TEST(RoomWire, AStateFromAnOlderServerNeedsNoRulesFields)
{
    QJsonObject old = write(a_state());
    // These three keys may be missing together. ep then reads as EMPTY, meaning no such square,
    // and the rest of the state is unaffected.
    for (const char* key : {"rights", "ep", "halfmove"}) old.remove(key);
    const auto s = read_state(old);
    ASSERT_TRUE(s) << s.error();
    EXPECT_EQ(s->ep, chess::EMPTY);
    EXPECT_EQ(s->board.size(), 3);
}

}  // namespace
}  // namespace protocol_test
