/*
 * Puts a RoomSession against a scripted server whose messages the tests write themselves, so that
 * lost answers, silence, closed links and malformed states happen on demand. Most tests call
 * seat() first to get through the greeting, then move the session's clock with advance(), in
 * seconds, while real socket traffic is awaited with qWaitFor. A session that loses its link keeps
 * the room and token and sends them in a resume after the retry delay.
 */
#include <QJsonArray>
#include <QTcpServer>
#include <functional>

#include "scripted_server.h"
#include "session_fixture.h"

namespace {

using namespace rooms_test;

// Columns run from the a file and rows from Black's side, so e2 is (4, 6). The states below use
// (-1, -1) where there is no cell.
QJsonArray cell(int x, int y)
{
    return QJsonArray{x, y};
}

// A whole, valid state of a fresh started game with both seats held.
QJsonObject fresh_state(int revision = 0)
{
    QJsonArray board;
    // One string serves both sides, indexed by column: back[4] is K, which gives bK at (4, 0) and
    // wK at (4, 7). The loop adds four pieces per column, 32 in all.
    const char* back = "RNBQKBNR";
    for (int x = 0; x < 8; ++x) {
        board.append(QJsonArray{x, 0, QStringLiteral("b") + QChar::fromLatin1(back[x])});
        board.append(QJsonArray{x, 1, "bP"});
        board.append(QJsonArray{x, 6, "wP"});
        board.append(QJsonArray{x, 7, QStringLiteral("w") + QChar::fromLatin1(back[x])});
    }
    // The castling rights and the en passant cell are left out on purpose of the base state; the
    // tests that need them add "rights" or "ep", and one relies on their absence.
    return {{"type", "state"},         {"revision", revision},     {"board", board},
            {"turn", "w"},             {"status", "BRANCAS JOGAM"}, {"game_over", false},
            {"promotion_pending", false}, {"promotion_color", "w"},  {"promotion_cell", cell(-1, -1)},
            {"last_from", cell(-1, -1)}, {"last_to", cell(-1, -1)},  {"captured_white", QJsonArray{}},
            {"captured_black", QJsonArray{}}, {"move_count", 0},     {"started", true},
            {"white_connected", true}, {"black_connected", true},    {"restart_votes", QJsonArray{}}};
}

class RoomSessionFaults : public ::testing::Test {
protected:
    // The session holds a pointer to the board and talks to the script, so it is declared last and
    // destroyed first.
    ScriptedServer script;
    world::BoardModel board;
    rooms::RoomSession session;

    void SetUp() override
    {
        session.setup(&board, script.url(), rooms::SeatFile(QString()));
    }
    // Seated as White in a started game.
    void seat()
    {
        // The session's greeting is taken off the script before anything is answered. The welcome
        // then gives the seat and the state starts the game, and can_interact() needs both, so
        // waiting for it covers the two messages.
        session.create_room();
        ASSERT_FALSE(script.next("create").isEmpty());
        script.send({{"type", "welcome"}, {"room", "ABC234"}, {"color", "w"}, {"token", "t0k3n"}});
        script.send(fresh_state());
        ASSERT_TRUE(QTest::qWaitFor([&] { return session.can_interact(); }, 10000));
    }
};

TEST_F(RoomSessionFaults, AnUnansweredMoveReconnectsAndResumes)
{
    seat();
    board.click_cell(sq("e2"));
    board.click_cell(sq("e4"));
    const QJsonObject move = script.next("move");
    // e2 is column 4 and row 8 - 2 = 6. The move also carries the revision of the state it was
    // made on, here the 0 sent by seat().
    EXPECT_EQ(move.value("from").toArray(), cell(4, 6));
    EXPECT_EQ(move.value("revision").toInt(), 0);
    EXPECT_TRUE(session.pending);
    EXPECT_TRUE(session.hud_text().endsWith(text("Confirmando jogada…")));
    // The board waits for the server.
    EXPECT_EQ(board.pieces.at(sq("e2")).code(), "wP");
    // The clock stands at 14 seconds and then 15.5, so the limit for an unanswered move lies
    // between the two.
    session.advance(14.0);
    EXPECT_TRUE(session.connected);
    session.advance(1.5);
    EXPECT_FALSE(session.connected);
    EXPECT_FALSE(session.pending);
    EXPECT_EQ(session.info, text("Conexão perdida. Tentando reconectar à mesma sala…"));
    EXPECT_TRUE(session.hud_text().endsWith(text("Reconectando à mesma partida…")));
    // 3.9 seconds is just short of the four second delay; the next 0.2 makes 4.1 and opens the
    // second connection.
    session.advance(3.9);
    EXPECT_EQ(script.connections, 1);
    session.advance(0.2);
    const QJsonObject resume = script.next("resume");
    EXPECT_EQ(resume.value("room").toString(), "ABC234");
    EXPECT_EQ(resume.value("token").toString(), "t0k3n");
    EXPECT_EQ(script.connections, 2);
}

TEST_F(RoomSessionFaults, PingsEveryTwelveSecondsOfOpenConnection)
{
    seat();
    session.advance(11.9);
    // A state serves as a marker: once its revision is in, the event loop has run and an early
    // ping would have had its chance to go out.
    script.send(fresh_state(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.revision == 1; }, 10000));
    // The emptiness test comes first, so next() is not asked for a ping when nothing at all has
    // been received.
    EXPECT_TRUE(script.received.isEmpty() || script.next("ping").isEmpty());
    session.advance(0.2);
    EXPECT_FALSE(script.next("ping").isEmpty());
}

TEST_F(RoomSessionFaults, TwoPingPeriodsOfSilenceWhileTheOpponentThinksAreADeadLink)
{
    seat();
    board.click_cell(sq("e2"));
    board.click_cell(sq("e4"));
    ASSERT_FALSE(script.next("move").isEmpty());
    QJsonObject after = fresh_state(1);
    // White has moved, so it is Black's turn. The pieces are still those of the opening, which is
    // enough here because the test is about time.
    after.insert("turn", "b");
    script.send(after);
    // The move must be confirmed first; while it is pending, the shorter limit for an unanswered
    // move would close the link instead.
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.revision == 1 && !session.pending; }, 10000));
    // Any frame starts the wait again; the pings themselves go unanswered here.
    session.advance(20.0);
    script.send(after);
    // The same state at the same revision is enough to set quiet_for back to zero, so the 20
    // seconds already passed no longer count.
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.quiet_for == 0.0; }, 10000));
    // 239 steps of 0.1 make 23.9 seconds, just under two ping periods of 12; the 0.2 that follows
    // makes 24.1 and ends the connection.
    for (int i = 0; i < 239; ++i) session.advance(0.1);
    EXPECT_TRUE(session.connected);
    session.advance(0.2);
    EXPECT_FALSE(session.connected);
    EXPECT_EQ(session.info, text("Conexão perdida. Tentando reconectar à mesma sala…"));
    session.advance(rooms::RECONNECT_DELAY_S + 0.1);
    EXPECT_EQ(script.next("resume").value("room").toString(), "ABC234");
}

TEST_F(RoomSessionFaults, ADroppedConnectionRetriesInFourSeconds)
{
    seat();
    script.current->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session.connected; }, 10000));
    // The clock has not been advanced since the loss, so the whole delay is still to run.
    EXPECT_DOUBLE_EQ(session.retry_after, rooms::RECONNECT_DELAY_S);
    EXPECT_FALSE(session.can_interact());
    session.advance(4.0);
    EXPECT_EQ(script.next("resume").value("room").toString(), "ABC234");
}

TEST_F(RoomSessionFaults, ConnectingForNinetySecondsGivesUpAndRetries)
{
    // A listener that never completes the handshake.
    QTcpServer mute;
    // The system accepts the TCP connection for a listening socket, but nothing replies to the
    // WebSocket request, so the session stays in its connecting phase.
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost, 0));
    world::BoardModel b;
    rooms::RoomSession s;
    s.setup(&b, QStringLiteral("ws://127.0.0.1:%1").arg(mute.serverPort()), rooms::SeatFile(QString()));
    s.create_room();
    s.advance(89.0);
    // Zero means that no retry is planned: at 89 seconds the first attempt still counts as under
    // way, and at 90.5 it has been given up.
    EXPECT_DOUBLE_EQ(s.retry_after, 0.0);
    s.advance(1.5);
    EXPECT_DOUBLE_EQ(s.retry_after, rooms::RECONNECT_DELAY_S);
    EXPECT_EQ(s.info, text("Conexão perdida. Tentando reconectar à mesma sala…"));
}

// States that would break the board are dropped whole.
struct BadStateCase {
    const char* name;
    // Changes one thing in an otherwise valid state, so a case fails for that reason alone.
    std::function<void(QJsonObject&)> spoil;
};

class RoomBadStates : public RoomSessionFaults, public ::testing::WithParamInterface<BadStateCase> {};

TEST_P(RoomBadStates, NeverReachTheBoard)
{
    seat();
    QSignalSpy shown(&session, &rooms::RoomSession::view_changed);
    QJsonObject state = fresh_state(5);
    // A move count of 1 would show on the board if the state got in. It is set before the
    // spoiling, so that a case may replace it with its own bad value.
    state["move_count"] = 1;
    GetParam().spoil(state);
    script.send(state);
    // A good state behind it: once it is in, the bad one has been dealt with.
    script.send(fresh_state(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.revision == 2; }, 10000));
    // One change of view belongs to the good state; a second would mean that the bad one had
    // reached the screens or disturbed the connection.
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(board.move_count, 0);
    EXPECT_EQ(board.pieces.size(), 32);
    EXPECT_TRUE(session.can_interact());
}

QJsonArray with_entry(QJsonArray board, QJsonArray entry)
{
    // The array was passed by value, so the caller's board is unchanged and the copy gets a 33rd
    // entry.
    board.append(entry);
    return board;
}

// The name field becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    States, RoomBadStates,
    ::testing::Values(
        BadStateCase{"CellOffTheBoard",
                     [](QJsonObject& s) {
                         // Columns run from 0 to 7, so 8 is the first one past the edge.
                         s["board"] = with_entry(s["board"].toArray(), QJsonArray{8, 3, "wQ"});
                     }},
        BadStateCase{"NegativeCell",
                     [](QJsonObject& s) {
                         s["board"] = with_entry(s["board"].toArray(), QJsonArray{-1, 3, "wQ"});
                     }},
        BadStateCase{"UnknownPiece",
                     [](QJsonObject& s) {
                         s["board"] = with_entry(s["board"].toArray(), QJsonArray{3, 3, "wX"});
                     }},
        BadStateCase{"TwoPiecesOnOneCell",
                     [](QJsonObject& s) {
                         // The black rook of the opening already stands on (0, 0).
                         s["board"] = with_entry(s["board"].toArray(), QJsonArray{0, 0, "wQ"});
                     }},
        BadStateCase{"LastMoveOffTheBoard", [](QJsonObject& s) { s["last_to"] = cell(4, 99); }},
        BadStateCase{"PromotionCellFraction",
                     [](QJsonObject& s) { s["promotion_cell"] = QJsonArray{0.5, 1}; }},
        BadStateCase{"TurnNotAColour", [](QJsonObject& s) { s["turn"] = "x"; }},
        BadStateCase{"CapturedNotCodes",
                     [](QJsonObject& s) { s["captured_white"] = QJsonArray{"queen"}; }},
        BadStateCase{"NegativeMoveCount", [](QJsonObject& s) { s["move_count"] = -3; }},
        BadStateCase{"RevisionAsText", [](QJsonObject& s) { s["revision"] = "5"; }},
        BadStateCase{"MissingGameOver", [](QJsonObject& s) { s.remove("game_over"); }},
        BadStateCase{"BadRights", [](QJsonObject& s) { s["rights"] = "KQkqX"; }},
        BadStateCase{"EnPassantOffTheBoard", [](QJsonObject& s) { s["ep"] = cell(3, 8); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomSessionFaults, AnOlderServersStateWithoutRulesFieldsPlaysWithoutCastling)
{
    seat();
    // Set beforehand so that the empty rights below must come from the new state and not from a
    // board that never had them.
    board.rights = "KQkq";
    script.send(fresh_state(3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.revision == 3; }, 10000));
    EXPECT_EQ(board.rights, "");
    EXPECT_EQ(board.ep, chess::EMPTY);
}

TEST_F(RoomSessionFaults, ServerErrorWhileSeatedShowsInTheHudAndPlayGoesOn)
{
    seat();
    script.send({{"type", "error"}, {"message", "<b>Aguarde seu turno.</b>"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session.message.isEmpty(); }, 10000));
    EXPECT_TRUE(session.joined());
    // The server's text is passed on with its markup characters untouched, as the last part of the
    // HUD text.
    EXPECT_TRUE(session.hud_text().endsWith("<b>Aguarde seu turno.</b>"));
    // The next accepted state clears the error, so the message does not outlive the position it
    // was about.
    script.send(fresh_state(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.message.isEmpty(); }, 10000));
}

}  // namespace
