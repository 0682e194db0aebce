/*
 * Drives a running room server over real client connections and checks the chess it plays and the
 * answers it gives to two seated players. One client creates a room and another joins with its
 * code; the moves that follow go through play, which hands back the state the server sent. That
 * state carries a revision, which the next message must name, so a test that sends a message by
 * hand has to know the current number. Refusals are checked as one error text and resumed seats by
 * their token. Where state goes to both sides, the tests take it from both connections, so that an
 * old one is not mistaken for a later answer.
 */
#include <QRegularExpression>
#include <QJsonArray>
#include <functional>

#include "room_fixture.h"
#include "room_server/room_protocol.h"

namespace {

using namespace room_test;
using room_server::texts::BAD_MOVE;

class RoomGame : public RoomFixture {};

TEST_F(RoomGame, CreateJoinAndPlayToMate)
{
    auto w = client();
    const QJsonObject welcome = w->ask({{"type", "create"}}, "welcome");
    const QString code = welcome.value("room").toString();
    EXPECT_EQ(welcome.value("color").toString(), "w");
    ASSERT_EQ(code.size(), 6);
    // The alphabet has 24 letters and 8 digits; I, O, 0 and 1 are left out, so a code copied by
    // hand cannot mix them up.
    for (QChar c : code) EXPECT_TRUE(QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789").contains(c));
    // 48 lower-case hex digits stand for 24 bytes. The token is what a later resume must present,
    // so its form is part of the protocol.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{48}$").match(welcome.value("token").toString()).hasMatch());
    const QJsonObject first = w->wait("state");
    EXPECT_FALSE(first.value("started").toBool());
    EXPECT_TRUE(first.value("white_connected").toBool());
    EXPECT_FALSE(first.value("black_connected").toBool());
    // Before anyone joins, play waits.
    w->send({{"type", "move"}, {"revision", 0}, {"from", sq("e2")}, {"to", sq("e4")}});
    // Revision 0 is current and e2-e4 is legal for White, so the empty Black seat is the one
    // reason left to refuse.
    EXPECT_EQ(w->error(), text(room_server::texts::WAITING));

    // The pair is put together by hand here because the create and join answers are themselves
    // under test; later tests get the same result from pair().
    Pair p;
    p.white = std::move(w);
    p.code = code;
    p.black = client();
    // Lower case and blanks around the code still find the room.
    const QJsonObject joined =
        p.black->ask({{"type", "join"}, {"room", "  " + code.toLower() + " "}}, "welcome");
    EXPECT_EQ(joined.value("color").toString(), "b");
    // Two equal tokens would let one player resume the other's seat.
    EXPECT_NE(joined.value("token").toString(), welcome.value("token").toString());
    const QJsonObject start = p.black->wait("state");
    EXPECT_TRUE(start.value("started").toBool());
    EXPECT_TRUE(start.value("black_connected").toBool());
    EXPECT_EQ(start.value("board").toArray().size(), 32);
    EXPECT_EQ(start.value("rights").toString(), "KQkq");
    // The join is announced to White as well; its copy is awaited before the moves begin.
    p.white->wait("state");

    // The shortest mate: 1. f3 e5 2. g4 Qh4. Four half-moves bring both move_count and revision
    // from 0 to 4.
    play(p, *p.white, "f2", "f3");
    play(p, *p.black, "e7", "e5");
    play(p, *p.white, "g2", "g4");
    const QJsonObject mate = play(p, *p.black, "d8", "h4");
    EXPECT_TRUE(mate.value("game_over").toBool());
    EXPECT_EQ(mate.value("status").toString(), text("XEQUE-MATE! PRETAS VENCEM"));
    EXPECT_EQ(mate.value("move_count").toInt(), 4);
    EXPECT_EQ(mate.value("revision").toInt(), 4);
    EXPECT_EQ(mate.value("last_from").toArray(), sq("d8"));
    EXPECT_EQ(mate.value("last_to").toArray(), sq("h4"));
    // Revision 4 is the current one, so the refusal comes from the finished game and not from a
    // stale number.
    p.white->send({{"type", "move"}, {"revision", 4}, {"from", sq("a2")}, {"to", sq("a3")}});
    EXPECT_EQ(p.white->error(), text(room_server::texts::OVER));
}

// Full chess in rooms: each row plays a line and checks the last state.
struct LineCase {
    // Becomes part of the test's name, so it must be unique in the list and hold nothing but
    // letters, digits and underscores.
    const char* name;
    std::vector<std::pair<const char*, const char*>> moves;  // alternating from White
    // Gets the state that followed the last move; the states in between are not checked.
    std::function<void(const QJsonObject&)> check;
};

class RoomLines : public RoomFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(RoomLines, ServerPlaysTheCompleteRules)
{
    Pair p = pair();
    QJsonObject state;
    bool white = true;
    // The colour flips after each move, so a line cannot skip a turn. A line with no moves would
    // hand an empty object to check.
    for (const auto& [from, to] : GetParam().moves) {
        state = play(p, white ? *p.white : *p.black, from, to);
        white = !white;
    }
    GetParam().check(state);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RoomLines,
    ::testing::Values(
        LineCase{"CastlingMovesTheRookAndDropsTheRights",
                 {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}, {"f1", "c4"},
                  {"g8", "f6"}, {"e1", "g1"}},
                 [](const QJsonObject& s) {
                     EXPECT_EQ(piece_at(s, "g1"), "wK");
                     EXPECT_EQ(piece_at(s, "f1"), "wR");
                     EXPECT_EQ(piece_at(s, "h1"), "");
                     // White castled, so K and Q are both gone, while Black has moved neither king
                     // nor rook and keeps k and q.
                     EXPECT_EQ(s.value("rights").toString(), "kq");
                 }},
        LineCase{"EnPassantTakesThePawnBeside",
                 {{"e2", "e4"}, {"a7", "a6"}, {"e4", "e5"}, {"d7", "d5"}, {"e5", "d6"}},
                 [](const QJsonObject& s) {
                     EXPECT_EQ(piece_at(s, "d6"), "wP");
                     // The taken pawn stood on d5, not on the target d6. A server that cleared
                     // just the target cell would leave it on the board.
                     EXPECT_EQ(piece_at(s, "d5"), "");
                     const QJsonArray taken = s.value("captured_black").toArray();
                     ASSERT_EQ(taken.size(), 1);
                     EXPECT_EQ(taken.at(0).toString(), "bP");
                     // The pair -1, -1 means that no cell is open to en passant. The chance given
                     // by d7-d5 must be gone after the next move.
                     EXPECT_EQ(s.value("ep").toArray(), (QJsonArray{-1, -1}));
                 }},
        LineCase{"DoubleStepAnnouncesTheEnPassantCell",
                 {{"e2", "e4"}},
                 [](const QJsonObject& s) {
                     // The cell is the one the pawn jumped over: e2 to e4 gives e3. It is
                     // announced although no black pawn stands ready to take there.
                     EXPECT_EQ(s.value("ep").toArray(), sq("e3"));
                     EXPECT_EQ(s.value("halfmove").toInt(), 0);
                 }},
        LineCase{"KnightShufflesRepeatToADraw",
                 {{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}, {"g1", "f3"},
                  {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}},
                 [](const QJsonObject& s) {
                     // The starting position counts as the first occurrence. It returns after 4
                     // half-moves and again after 8, which makes three. No pawn moved and nothing
                     // was taken, so halfmove has also reached 8.
                     EXPECT_TRUE(s.value("game_over").toBool());
                     EXPECT_EQ(s.value("status").toString(), text("EMPATE — REPETIÇÃO"));
                     EXPECT_EQ(s.value("halfmove").toInt(), 8);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomGame, PromotionWaitsForTheChoiceOfItsColourOnly)
{
    Pair p = pair();
    // White's h-pawn goes h4, takes on g5, then g6 and g7, while Black's knight leaves g8 and
    // makes waiting moves. After these eight half-moves the pawn can take the rook on h8 and
    // promote.
    for (auto [f, t, white] : std::vector<std::tuple<const char*, const char*, bool>>{
             {"h2", "h4", true}, {"g7", "g5", false}, {"h4", "g5", true}, {"g8", "f6", false},
             {"g5", "g6", true}, {"f6", "e4", false}, {"g6", "g7", true}, {"e4", "c5", false}}) {
        play(p, white ? *p.white : *p.black, f, t);
    }
    const QJsonObject waiting = play(p, *p.white, "g7", "h8");
    EXPECT_TRUE(waiting.value("promotion_pending").toBool());
    EXPECT_EQ(waiting.value("promotion_color").toString(), "w");
    EXPECT_EQ(waiting.value("promotion_cell").toArray(), sq("h8"));
    // The turn has already passed to Black while White's choice is still open. A client must
    // therefore look at promotion_pending as well as turn before it offers a move.
    EXPECT_EQ(waiting.value("turn").toString(), "b");
    EXPECT_EQ(piece_at(waiting, "h8"), "wP");
    // Moves from either side wait; Black may not choose; a bad kind is refused.
    p.black->send({{"type", "move"}, {"revision", p.revision}, {"from", sq("a7")}, {"to", sq("a6")}});
    // Black is named in turn, yet its move is refused until the pawn has become a piece.
    EXPECT_EQ(p.black->error(), text(room_server::texts::NOT_YOUR_TURN));
    p.black->send({{"type", "promote"}, {"revision", p.revision}, {"kind", "Q"}});
    // The kind Q would be valid, so this refusal is about the colour. The next one has the right
    // colour and a king, which no pawn may become; both get the same text.
    EXPECT_EQ(p.black->error(), text(room_server::texts::BAD_PROMOTION));
    p.white->send({{"type", "promote"}, {"revision", p.revision}, {"kind", "K"}});
    EXPECT_EQ(p.white->error(), text(room_server::texts::BAD_PROMOTION));
    p.white->send({{"type", "promote"}, {"revision", p.revision}, {"kind", "N"}});
    const QJsonObject done = p.white->wait("state");
    p.black->wait("state");
    EXPECT_FALSE(done.value("promotion_pending").toBool());
    EXPECT_EQ(piece_at(done, "h8"), "wN");
    // The refused attempts left the revision alone; the accepted choice adds one, just as a move
    // does.
    EXPECT_EQ(done.value("revision").toInt(), p.revision + 1);
}

// Refusals of a seated player: one error to the sender, nothing to the other, no change.
struct RefusalCase {
    const char* name;
    bool from_black;
    QJsonObject message;  // "revision" is added when absent and `current_revision`
    // When true, the test fills in revision 0 unless the message names one. When false, the
    // message goes out just as written.
    bool current_revision;
    const char* error;
};

class RoomRefusals : public RoomFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RoomRefusals, AnswerOnlyTheSender)
{
    const RefusalCase& c = GetParam();
    Pair p = pair();
    QJsonObject m = c.message;
    // A new pair is at revision 0. Without this number a move would be answered as stale and never
    // reach the check that the case is about.
    if (c.current_revision && !m.contains("revision")) m.insert("revision", 0);
    Ws& sender = c.from_black ? *p.black : *p.white;
    Ws& other = c.from_black ? *p.white : *p.black;
    sender.send(m);
    EXPECT_EQ(sender.error(), text(c.error));
    // The round trip makes the zero counts below mean something: whatever the server sent earlier
    // on a connection has arrived by the time sync returns.
    ASSERT_TRUE(sender.sync());
    ASSERT_TRUE(other.sync());
    EXPECT_EQ(sender.count("state"), 0);
    EXPECT_EQ(other.count("state"), 0);
    EXPECT_EQ(other.count("error"), 0);
    // Read straight from the server object, so a change that was made but not announced would show
    // up too.
    EXPECT_EQ(server->room(p.code)->revision, 0);
    EXPECT_EQ(server->room(p.code)->game->move_count, 0);
}

// Takes any JSON value, not just a cell, so that the cases can pass a text or an array of the
// wrong length. The revision is left out for the test to add.
QJsonObject mv(QJsonValue from, QJsonValue to)
{
    return {{"type", "move"}, {"from", from}, {"to", to}};
}

// The expected texts show the order of the checks. A cell that is not an array of two gets
// BAD_MOVE; one with two entries but impossible contents, such as [4, 8] or [4.5, 6], gets
// ILLEGAL. An unknown type is refused as such even with revision 99, so the type is judged before
// the revision. A seated player's create also falls under the unknown types.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RoomRefusals,
    ::testing::Values(
        RefusalCase{"OtherColoursTurn", true, mv(sq("e7"), sq("e5")), true,
                    room_server::texts::NOT_YOUR_TURN},
        RefusalCase{"OpponentsPiece", false, mv(sq("e7"), sq("e5")), true,
                    room_server::texts::ILLEGAL},
        RefusalCase{"NotALegalTarget", false, mv(sq("e2"), sq("e5")), true,
                    room_server::texts::ILLEGAL},
        RefusalCase{"OffTheBoard", false, mv(QJsonArray{4, 8}, sq("e4")), true,
                    room_server::texts::ILLEGAL},
        RefusalCase{"CellNotAnArray", false, mv("e2", sq("e4")), true, BAD_MOVE},
        RefusalCase{"CellOfThree", false, mv(QJsonArray{4, 6, 0}, sq("e4")), true, BAD_MOVE},
        RefusalCase{"CellMissing", false, QJsonObject{{"type", "move"}, {"from", sq("e2")}},
                    true, BAD_MOVE},
        RefusalCase{"HugeCoordinates", false, mv(QJsonArray{1e300, -1e300}, sq("e4")), true,
                    room_server::texts::ILLEGAL},
        RefusalCase{"FractionalCoordinates", false, mv(QJsonArray{4.5, 6}, sq("e4")), true,
                    room_server::texts::ILLEGAL},
        RefusalCase{"TextCoordinates", false, mv(QJsonArray{"4", "6"}, sq("e4")), true,
                    room_server::texts::ILLEGAL},
        RefusalCase{"PromotionWithoutPawn", false,
                    QJsonObject{{"type", "promote"}, {"kind", "Q"}}, true,
                    room_server::texts::BAD_PROMOTION},
        RefusalCase{"UnknownTypeWithStaleRevision", false,
                    QJsonObject{{"type", "dance"}, {"revision", 99}}, false,
                    room_server::texts::UNKNOWN},
        RefusalCase{"TypeNotAText", false, QJsonObject{{"type", 5}}, true,
                    room_server::texts::UNKNOWN},
        RefusalCase{"SeatedCreate", false, QJsonObject{{"type", "create"}}, true,
                    room_server::texts::UNKNOWN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomGame, StaleRevisionRefusesAndResendsTheStateToBoth)
{
    Pair p = pair();
    play(p, *p.white, "e2", "e4");
    // White's move raised the revision to 1, so Black's 0 is one behind. The move itself would be
    // legal, which leaves the number as the sole cause.
    p.black->send({{"type", "move"}, {"revision", 0}, {"from", sq("e7")}, {"to", sq("e5")}});
    EXPECT_EQ(p.black->error(), text(room_server::texts::STALE));
    // The resent state lets a client that fell behind catch up without asking. It still says 1,
    // because a refusal does not count as a change.
    EXPECT_EQ(p.black->wait("state").value("revision").toInt(), 1);
    EXPECT_EQ(p.white->wait("state").value("revision").toInt(), 1);
    // A missing revision counts as -1.
    p.black->send({{"type", "move"}, {"from", sq("e7")}, {"to", sq("e5")}});
    EXPECT_EQ(p.black->error(), text(room_server::texts::STALE));
    // This refusal resends the state too. Both copies are taken here so that neither is read as
    // the answer to the move below.
    p.black->wait("state");
    p.white->wait("state");
    const QJsonObject played = play(p, *p.black, "e7", "e5");
    EXPECT_EQ(played.value("move_count").toInt(), 2);
}

TEST_F(RoomGame, RestartNeedsBothVotesAndAMoveClearsThem)
{
    Pair p = pair();
    // A vote needs no revision, unlike a move, where a missing one is refused as stale.
    p.white->send({{"type", "restart"}});
    const QJsonObject voted = p.white->wait("state");
    p.black->wait("state");
    EXPECT_EQ(voted.value("restart_votes").toArray(), (QJsonArray{"w"}));
    // A second vote of the same colour counts once.
    p.white->send({{"type", "restart"}});
    EXPECT_EQ(p.white->wait("state").value("restart_votes").toArray(), (QJsonArray{"w"}));
    p.black->wait("state");
    const QJsonObject moved = play(p, *p.white, "e2", "e4");
    // White's vote was given before the move and no longer counts, so Black's vote below stands
    // alone and cannot restart the game by itself.
    EXPECT_TRUE(moved.value("restart_votes").toArray().isEmpty());
    p.black->send({{"type", "restart"}});
    EXPECT_EQ(p.black->wait("state").value("restart_votes").toArray(), (QJsonArray{"b"}));
    p.white->wait("state");
    p.white->send({{"type", "restart"}});
    const QJsonObject fresh = p.white->wait("state");
    p.black->wait("state");
    EXPECT_TRUE(fresh.value("restart_votes").toArray().isEmpty());
    EXPECT_EQ(fresh.value("move_count").toInt(), 0);
    // The revision goes on rising over a restart: 1 from the move, 2 from the new game, nothing
    // for the votes. If it fell back to 0, a late message from the old game could match a position
    // in the new one.
    EXPECT_EQ(fresh.value("revision").toInt(), 2);
    EXPECT_EQ(piece_at(fresh, "e2"), "wP");
    EXPECT_EQ(fresh.value("status").toString(), "BRANCAS JOGAM");
}

TEST_F(RoomGame, ResignEndsOnceAndLeaveEndsARunningGame)
{
    Pair p = pair();
    p.white->send({{"type", "resign"}, {"revision", 0}});
    const QJsonObject over = p.white->wait("state");
    p.black->wait("state");
    EXPECT_TRUE(over.value("game_over").toBool());
    EXPECT_EQ(over.value("status").toString(), text("DESISTÊNCIA — PRETAS VENCEM"));
    EXPECT_EQ(over.value("revision").toInt(), 1);
    p.white->send({{"type", "resign"}});
    // Resigning again is answered with the state, not with an error, and the revision stays at 1,
    // so the result is not written twice.
    EXPECT_EQ(p.white->wait("state").value("revision").toInt(), 1);
    p.black->wait("state");

    Pair q = pair();
    // Leaving a running game counts as giving it up, so White wins here without any resign
    // message.
    q.black->send({{"type", "leave"}});
    const QJsonObject left = q.white->wait("state");
    EXPECT_TRUE(left.value("game_over").toBool());
    EXPECT_EQ(left.value("status").toString(), text("DESISTÊNCIA — BRANCAS VENCEM"));
    EXPECT_FALSE(left.value("black_connected").toBool());
    // The leaver is unseated now.
    q.black->send({{"type", "restart"}});
    // The connection itself stays open after a leave; what it lost is the seat, and a vote needs
    // one.
    EXPECT_EQ(q.black->error(), text(room_server::texts::NO_SEAT));
}

TEST_F(RoomGame, ResumeAfterADropTakesTheSeatBack)
{
    Pair p = pair();
    play(p, *p.white, "d2", "d4");
    // Destroying the client drops the connection without a leave. The game therefore goes on and
    // the seat waits for its token.
    p.black.reset();
    const QJsonObject paused = p.white->wait("state");
    EXPECT_FALSE(paused.value("black_connected").toBool());
    // The room is started for good: a second join is refused.
    auto stranger = client();
    stranger->send({{"type", "join"}, {"room", p.code}});
    EXPECT_EQ(stranger->error(), text(room_server::texts::ROOM_TAKEN));
    // The code is exact for resume; a wrong token is refused.
    stranger->send({{"type", "resume"}, {"room", p.code.toLower()}, {"token", p.black_token}});
    EXPECT_EQ(stranger->error(), text(room_server::texts::EXPIRED));
    // The right length and valid digits, so nothing but the value is wrong. The number 7 below is
    // not even text and gets the same answer.
    stranger->send({{"type", "resume"}, {"room", p.code}, {"token", QString(48, 'a')}});
    EXPECT_EQ(stranger->error(), text(room_server::texts::BAD_TOKEN));
    stranger->send({{"type", "resume"}, {"room", p.code}, {"token", 7}});
    EXPECT_EQ(stranger->error(), text(room_server::texts::BAD_TOKEN));

    auto back = client();
    const QJsonObject welcome =
        back->ask({{"type", "resume"}, {"room", p.code}, {"token", p.black_token}}, "welcome");
    EXPECT_EQ(welcome.value("color").toString(), "b");
    const QJsonObject state = back->wait("state");
    EXPECT_TRUE(state.value("black_connected").toBool());
    // The position outlived the drop. Neither the drop nor the resume raised the revision, so
    // White can go on with the number it has.
    EXPECT_EQ(state.value("move_count").toInt(), 1);
    EXPECT_EQ(state.value("revision").toInt(), 1);
    p.white->wait("state");
}

TEST_F(RoomGame, EachSeatReadsTheNameTheOtherGaveCleanedAndKeptOverAResume)
{
    auto white = client();
    // The blanks at both ends and the control character are removed, which leaves Ana.
    const QJsonObject welcome = white->ask({{"type", "create"}, {"name", "  Ana\u0007 "}}, "welcome");
    const QString code = welcome.value("room").toString();
    // This state belongs to the create. Taking it now makes the loop below read the one sent after
    // the join.
    EXPECT_EQ(white->wait("state").value("white_name").toString(), "Ana");
    auto black = client();
    // A right-to-left override and a name past the limit are cleaned, never refused.
    const QString long_name = QStringLiteral("Beto\u202e") + QString(40, u'x');
    const QJsonObject joined = black->ask({{"type", "join"}, {"room", code}, {"name", long_name}}, "welcome");
    const QString token = joined.value("token").toString();
    // The override is dropped first and does not count towards the limit: 4 letters and 20 of the
    // 40 x make 24 characters.
    const QString beto = QStringLiteral("Beto") + QString(20, u'x');
    for (auto* ws : {white.get(), black.get()}) {
        const QJsonObject state = ws->wait("state");
        EXPECT_EQ(state.value("white_name").toString(), "Ana");
        EXPECT_EQ(state.value("black_name").toString(), beto);
    }
    // Back without a name: the seat keeps the one it gave.
    black.reset();
    white->wait("state");
    auto back = client();
    back->ask({{"type", "resume"}, {"room", code}, {"token", token}}, "welcome");
    EXPECT_EQ(back->wait("state").value("black_name").toString(), beto);
    // A name that is not text is no name.
    auto other = client();
    const QJsonObject second = other->ask({{"type", "create"}, {"name", 42}}, "welcome");
    // The number 42 does not stop the create; the room opens with an empty name.
    EXPECT_EQ(other->wait("state").value("white_name").toString(), QString());
    EXPECT_FALSE(second.value("room").toString().isEmpty());
}

TEST_F(RoomGame, ResumeOfALiveSeatIsRefusedAndOfAStaleOneTakesItOver)
{
    Pair p = pair();
    auto second = client();
    second->send({{"type", "resume"}, {"room", p.code}, {"token", p.white_token}});
    // The right token is not enough while the holder still counts as alive. Otherwise a copied
    // token could push out a player in mid-game.
    EXPECT_EQ(second->error(), text(room_server::texts::SEAT_HELD));
    // White's socket goes silent (a half-open connection) while Black keeps pinging.
    now_ms += 16'000;
    ASSERT_TRUE(p.black->sync());
    auto third = client();
    const QJsonObject welcome =
        third->ask({{"type", "resume"}, {"room", p.code}, {"token", p.white_token}}, "welcome");
    EXPECT_EQ(welcome.value("color").toString(), "w");
    third->wait("state");
    ASSERT_TRUE(p.white->wait_closed());
    EXPECT_EQ(p.white->socket.closeCode(), QWebSocketProtocol::CloseCodeNormal);
    // The old socket's close does not free the seat it no longer holds.
    ASSERT_TRUE(third->sync());
    // The field w holds the connection in White's seat and 0 means empty. If the late close of the
    // old socket cleared it without checking the holder, the new player would lose the seat.
    EXPECT_NE(server->room(p.code)->w, 0);
    p.revision = 0;
    p.white = std::move(third);
    // Black was sent states during the takeover; they are thrown away so that play does not meet
    // an old one.
    p.black->inbox.clear();
    const QJsonObject played = play(p, *p.white, "e2", "e4");
    EXPECT_TRUE(played.value("white_connected").toBool());
}

}  // namespace
