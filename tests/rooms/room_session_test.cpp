/*
 * Plays online games between two sessions, each with its own board, through the fixture's server.
 * A move made on one board goes to the server and comes back as a state to both, so the tests wait
 * for move counts before the other side plays. Each player's seat is kept in a file, and a new
 * Player given the same file can take the seat up again. The address rules are checked apart, on a
 * session that needs no server to answer.
 */
#include <QFile>
#include <QJsonArray>

#include "fault_proxy/fault_proxy.h"
#include "platform/ini_settings.h"
#include "session_fixture.h"

namespace {

using namespace rooms_test;

class RoomSessionTest : public SessionFixture {};

TEST_F(RoomSessionTest, TwoProgramsPlayAGameToMate)
{
    auto white = player("white");
    auto black = player("black");
    // Created before the players are seated, because the signal comes during that step.
    QSignalSpy joined(white->session.get(), &rooms::RoomSession::room_joined);
    seat_both(*white, *black);
    EXPECT_EQ(joined.count(), 1);
    EXPECT_EQ(white->session->color, chess::WHITE);
    EXPECT_EQ(black->session->color, chess::BLACK);
    EXPECT_TRUE(black->board.board_flipped());
    // White begins, so Black is seated and connected but may not move yet.
    EXPECT_FALSE(black->session->can_interact());
    EXPECT_EQ(white->session->hud_text(),
              QStringLiteral("Sala %1 • Brancas\nSeu turno.").arg(white->session->room));

    white->play("f2", "f3");
    // The wait is on the player who moves next: until the state has arrived there, that board
    // still has the other side to move.
    ASSERT_TRUE(wait_moves(*black, 1));
    // The opponent's move is animated as the opponent's.
    EXPECT_TRUE(black->board.animation.last_move_emph);
    EXPECT_EQ(black->board.last_to, sq("f3"));
    black->play("e7", "e5");
    ASSERT_TRUE(wait_moves(*white, 2));
    white->play("g2", "g4");
    ASSERT_TRUE(wait_moves(*black, 3));
    black->play("d8", "h4");
    // The last state travels to each player over a separate connection, so both are awaited before
    // the result is read.
    ASSERT_TRUE(wait_moves(*white, 4));
    ASSERT_TRUE(wait_moves(*black, 4));
    for (Player* p : {white.get(), black.get()}) {
        EXPECT_TRUE(p->board.game_over);
        // The status names the winning colour, so the winner and the loser read the same line.
        EXPECT_EQ(p->board.status, text("XEQUE-MATE! PRETAS VENCEM"));
        EXPECT_FALSE(p->session->can_interact());
        EXPECT_TRUE(p->session->hud_text().endsWith(text("XEQUE-MATE! PRETAS VENCEM")));
    }
}

TEST_F(RoomSessionTest, AWaitWithTheServersPongsKeepsTheLinkOpen)
{
    auto white = player("white");
    auto black = player("black");
    seat_both(*white, *black);
    white->play("e2", "e4");
    // The own move is confirmed first, so that no pending move is left to run into its shorter
    // time limit once the clock is advanced.
    ASSERT_TRUE(wait_moves(*white, 1));
    // A minute of the opponent thinking: every ping is answered, so the link stays.
    for (int second = 0; second < 60; ++second) {
        // Each turn moves the session's clock by one second, while the short real wait lets the
        // event loop send pings and read pongs. Without that wait no frame would come in and the
        // link would be dropped as silent long before the minute was over.
        white->session->advance(1.0);
        QTest::qWait(15);
        ASSERT_TRUE(white->session->connected) << "after " << second + 1 << " s";
    }
    EXPECT_EQ(white->session->hud_text(),
              QStringLiteral("Sala %1 • Brancas\nTurno do adversário.").arg(white->session->room));
}

TEST_F(RoomSessionTest, TheBoardOffersCastlingFromTheServersRights)
{
    auto white = player("white");
    auto black = player("black");
    seat_both(*white, *black);
    // Counts the moves played: an even number means White is next, and after the increment it is
    // the move count both boards must reach.
    int n = 0;
    for (auto [f, t] : std::vector<std::pair<const char*, const char*>>{
             {"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}, {"f1", "c4"}, {"g8", "f6"}}) {
        Player& p = n % 2 == 0 ? *white : *black;
        p.play(f, t);
        ++n;
        ASSERT_TRUE(wait_moves(*white, n));
        ASSERT_TRUE(wait_moves(*black, n));
    }
    // Selecting the king fills the list of targets. The knight and the bishop have left g1 and f1,
    // so castling short is open.
    white->board.click_cell(sq("e1"));
    const auto& targets = white->board.legal_moves;
    EXPECT_NE(std::find(targets.begin(), targets.end(), sq("g1")), targets.end());
    white->board.click_cell(sq("g1"));
    // Castling is sent as the king's move and counts as one, the seventh after the six above.
    ASSERT_TRUE(wait_moves(*black, 7));
    // The rook was not part of the click, so its place on f1 shows that the state from the server
    // moved both pieces.
    EXPECT_EQ(black->board.pieces.at(sq("f1")).code(), "wR");
    // White has used up both rights by castling, while Black's king and rooks have not moved and
    // keep theirs.
    EXPECT_EQ(black->board.rights, "kq");
}

// The address and code rules come before any socket.
struct AddressCase {
    const char* name;
    const char* endpoint;
    // Chooses between join_room() with the code and create_room(), which takes no code.
    bool join;
    const char* code;
    const char* info;  // nullptr: a connection is tried
};

class RoomAddressRule : public ::testing::TestWithParam<AddressCase> {};

TEST_P(RoomAddressRule, DecidesBeforeConnecting)
{
    const AddressCase& c = GetParam();
    world::BoardModel board;
    rooms::RoomSession session;
    session.setup(&board, QString::fromLatin1(c.endpoint), rooms::SeatFile(QString()));
    if (c.join)
        session.join_room(QString::fromLatin1(c.code));
    else
        session.create_room();
    // A refusal leaves the board local with no session attached. An accepted address attaches the
    // session at once, before any answer, so neither branch has to wait.
    if (c.info) {
        EXPECT_EQ(session.info, text(c.info));
        EXPECT_FALSE(session.online_mode);
        EXPECT_EQ(board.online, nullptr);
    } else {
        EXPECT_TRUE(session.online_mode);
        EXPECT_EQ(board.online, &session);
        EXPECT_EQ(session.info,
                  text("Conectando ao servidor… A hospedagem gratuita pode levar um momento."));
        // The greeting is prepared before the connection opens and holds the cleaned code: "
        // abc234 " is trimmed and put in capitals.
        if (c.join) { EXPECT_EQ(session.greeting.value("room").toString(), "ABC234"); }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RoomAddressRule,
    ::testing::Values(
        AddressCase{"EmptyAddress", "", false, "",
                    "O servidor público ainda não foi publicado. O modo local continua "
                    "disponível."},
        AddressCase{"PlainWsToAnotherHost", "ws://example.com:8080", false, "",
                    "O endereço do servidor precisa usar uma conexão segura."},
        AddressCase{"PlainWsWithoutPort", "ws://localhost", false, "",
                    "O endereço do servidor precisa usar uma conexão segura."},
        AddressCase{"FiveCharacters", "ws://127.0.0.1:9", true, "ABC23",
                    "Digite os 6 caracteres do código."},
        AddressCase{"LocalhostWithPort", "ws://localhost:9", false, "", nullptr},
        AddressCase{"SecureAddress", "wss://rooms.example.com", false, "", nullptr},
        AddressCase{"CodeTypedInLowerCase", "ws://127.0.0.1:9", true, "  abc234 ", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomSessionTest, SavedSeatIsPrivateWrittenOnWelcomeAndEmptiedOnLeave)
{
    auto white = player("white");
    auto black = player("black");
    seat_both(*white, *black);
    const platform::IniSettings file(white->seat_path);
    EXPECT_EQ(file.string_value("session", "room"), white->session->room);
    EXPECT_EQ(file.string_value("session", "token"), white->session->token);
    // The bits for the group and for everyone else are gathered here, and none of them may be set
    // on the file, since it holds the token that resumes the seat.
    const QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(white->seat_path) & others, QFileDevice::Permissions());
    // Without this check a file that nobody can read would pass as private too.
    EXPECT_TRUE(QFile::permissions(white->seat_path) & QFileDevice::ReadOwner);
    QSignalSpy left(white->session.get(), &rooms::RoomSession::room_left);
    // Leaving a running game resigns first, then leaves.
    white->session->leave_room();
    // Leaving is not finished when the call returns: the resignation goes out first, and the
    // signal follows later.
    ASSERT_TRUE(left.wait(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return black->board.game_over; }, 10000));
    EXPECT_EQ(black->board.status, text("DESISTÊNCIA — PRETAS VENCEM"));
    // Black learns of the finished game and of the empty seat separately, so each is awaited.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !black->session->both_connected; }, 10000));
    EXPECT_FALSE(white->session->joined());
    EXPECT_FALSE(white->session->saved.has_value());
    // With no session attached, the board is back to local play.
    EXPECT_EQ(white->board.online, nullptr);
    // The next start of the program finds no seat to go back to.
    Player again(endpoint(), white->seat_path);
    EXPECT_FALSE(again.session->saved.has_value());
}

TEST_F(RoomSessionTest, ARestartedProgramResumesTheSameSeat)
{
    auto white = player("white");
    auto black = player("black");
    seat_both(*white, *black);
    white->play("d2", "d4");
    ASSERT_TRUE(wait_moves(*black, 1));
    // The path is copied because the Player that holds it is about to be destroyed.
    const QString seat = white->seat_path;
    white.reset();  // the program closes
    // The server has to notice the closed connection before the seat is taken up again; a resume
    // while it still counts as connected is refused.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !black->session->both_connected; }, 10000));
    EXPECT_TRUE(black->session->hud_text().endsWith(
        text("Adversário desconectado. Partida pausada; aguardando reconexão.")));
    EXPECT_FALSE(black->session->can_interact());
    EXPECT_FALSE(black->session->rematch_enabled());

    Player back(endpoint(), seat);
    // The seat is read from the file when the Player is set up, but going back to the room takes
    // the explicit call below.
    ASSERT_TRUE(back.session->saved.has_value());
    back.session->resume_room();
    ASSERT_TRUE(QTest::qWaitFor([&] { return back.session->joined() && back.session->started; },
                                10000));
    EXPECT_EQ(back.session->color, chess::WHITE);
    // The new board started from nothing, so the one move and the pawn on d4 come from the
    // server's state.
    EXPECT_EQ(back.board.move_count, 1);
    EXPECT_EQ(back.board.pieces.at(sq("d4")).code(), "wP");
    // It has been Black's turn since d4; the game was paused just by the missing opponent and goes
    // on once White is back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return black->session->can_interact(); }, 10000));
    black->play("d7", "d5");
    ASSERT_TRUE(wait_moves(back, 2));
}

TEST_F(RoomSessionTest, WhileTheLinkIsDownTheBoardTakesNoMoveAndItsLineSaysWhy)
{
    faultnet::FaultProxy proxy;
    ASSERT_TRUE(proxy.listen(QStringLiteral("127.0.0.1"), quint16(server->url().port())));
    // White goes through the proxy and Black straight to the server, so cutting the proxy breaks
    // one link only.
    Player white(QStringLiteral("ws://127.0.0.1:%1").arg(proxy.port()), dir.filePath("white.cfg"));
    auto black = player("black");
    seat_both(white, *black);
    // Kept to check later that the line shown before the loss comes back after the resume.
    const QString playing = white.board.status;
    // Leaves a piece selected, so that there is a choice in progress for the loss to clear.
    white.board.click_cell(sq("e2"));
    ASSERT_EQ(white.board.selected, sq("e2"));

    proxy.cut(1500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !white.session->connected; }, 10000));
    const QString lost = text("Conexão perdida. Tentando reconectar à mesma sala…");
    // The choice in progress is gone and neither a click nor a drag gets a move out.
    EXPECT_EQ(white.board.selected, chess::EMPTY);
    white.board.click_cell(sq("e4"));
    white.play("d2", "d4");
    white.board.drag_cell(sq("g1"), sq("f3"));
    EXPECT_EQ(white.board.selected, chess::EMPTY);
    EXPECT_TRUE(white.board.legal_moves.empty());
    EXPECT_FALSE(white.session->pending);
    EXPECT_EQ(white.board.pieces.at(sq("d2")).code(), "wP");
    EXPECT_EQ(white.board.status, lost);
    EXPECT_TRUE(white.session->hud_text().endsWith(text("Reconectando à mesma partida…")));

    // The resume attempt, until its welcome, still says so.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !proxy.cutting(); }, 10000));
    white.session->advance(rooms::RECONNECT_DELAY_S);
    // Advancing the clock starts the attempt, but the welcome cannot be read before the event loop
    // runs again, so this is the moment between the two.
    EXPECT_FALSE(white.session->joined());
    EXPECT_TRUE(white.session->hud_text().endsWith(text("Reconectando à mesma partida…")));
    EXPECT_EQ(white.board.status, lost);
    ASSERT_TRUE(QTest::qWaitFor([&] { return white.session->can_interact(); }, 10000));
    EXPECT_EQ(white.board.status, playing);
    EXPECT_EQ(black->board.move_count, 0);  // nothing got out while it was down
    // The same move that was ignored during the loss now goes through, so the board was blocked
    // and not broken.
    white.play("d2", "d4");
    ASSERT_TRUE(wait_moves(*black, 1));
    EXPECT_EQ(black->board.pieces.at(sq("d4")).code(), "wP");
}

TEST_F(RoomSessionTest, RematchVotesShowAndBothStartANewGame)
{
    auto white = player("white");
    auto black = player("black");
    seat_both(*white, *black);
    white->play("e2", "e4");
    // One move is played first, so that the return to a count of 0 further down can be told from
    // the opening position.
    ASSERT_TRUE(wait_moves(*black, 1));
    ASSERT_TRUE(white->session->rematch_enabled());
    white->session->send_action("restart");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !black->session->message.isEmpty(); }, 10000));
    EXPECT_EQ(black->session->message,
              text("O adversário pediu revanche. Clique em Revanche para aceitar."));
    // White's own vote is also a request that waits for the server; the line about it is read once
    // the answer has cleared pending.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !white->session->pending; }, 10000));
    EXPECT_EQ(white->session->message, text("Você pediu revanche. Aguardando o adversário."));
    // The R key on the board is the other vote.
    black->board.handle_input(world::BoardInput::key_press(Qt::Key_R));
    // The new game shows as the move count falling from 1 to 0 on both boards.
    ASSERT_TRUE(wait_moves(*white, 0));
    ASSERT_TRUE(wait_moves(*black, 0));
    EXPECT_EQ(white->board.pieces.at(sq("e2")).code(), "wP");
    EXPECT_TRUE(white->session->message.isEmpty());
    // The new game has no last move, so the cells of e2 to e4 are forgotten as well.
    EXPECT_EQ(white->board.last_from, chess::EMPTY);
}

TEST_F(RoomSessionTest, ARefusedResumeReturnsToTheMenuAndKeepsTheSeat)
{
    auto white = player("white");
    white->session->create_room();
    // The seat file is written on the welcome, so the second Player must not be built before White
    // has joined.
    ASSERT_TRUE(QTest::qWaitFor([&] { return white->session->joined(); }, 10000));
    // A second window of the same player, with the same saved seat.
    Player twin(endpoint(), white->seat_path);
    QSignalSpy failed(twin.session.get(), &rooms::RoomSession::connection_failed);
    twin.session->resume_room();
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_EQ(twin.session->info, text("Esta sessão ainda está conectada em outra janela."));
    EXPECT_TRUE(twin.session->menu_visible);
    EXPECT_FALSE(twin.session->online_mode);
    // The refusal says that the seat is in use, not that it is gone, so the saved copy stays for a
    // later try.
    EXPECT_TRUE(twin.session->saved.has_value());
}

TEST_F(RoomSessionTest, AWrongCodeIsShownInTheMenu)
{
    auto p = player("p");
    QSignalSpy failed(p->session.get(), &rooms::RoomSession::connection_failed);
    // Six characters pass the session's own check of the length, so this refusal comes from the
    // server and has to be awaited.
    p->session->join_room("zzzzzz");
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_EQ(p->session->info, text("Sala não encontrada ou expirada."));
    EXPECT_FALSE(p->board.game_started);
}

}  // namespace
