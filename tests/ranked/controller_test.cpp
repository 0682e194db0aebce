/*
 * Plays the server to two match controllers, one ranked and one casual, that share a session, an
 * account and a board. Messages go in through the session, which a MatchChannel ties to both
 * controllers; results are read from controller fields, the board, Qt signals and the messages
 * FakeAccount kept. A match begins with start(), which delivers the found message and attaches the
 * controller, and goes on with delivered states. To act out a full loss of the link, a test clears
 * link_up, calls set_ready so that the socket flag follows, and announces the loss on the session.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QSignalSpy>

#include "account/account_service.h"
#include "online/session.h"
#include "ranked/match_channel.h"
#include "ranked/ranked_controller.h"
#include "world/board_model.h"

namespace {

// An account service that keeps what is sent, over a link the test opens and closes.
class FakeAccount : public account::AccountService {
public:
    // Grows for as long as the test runs, so it is cleared just before a step whose messages are
    // to be counted from zero.
    QList<QJsonObject> sent;
    bool link_up = true;
    // A false return leaves nothing in sent, so the list holds just the messages that went out.
    bool send_server(const QJsonObject& msg) override
    {
        if (!link_up) return false;
        sent.append(msg);
        return true;
    }
    // Copies link_up into the socket flag, so link_up has to be changed first. Changing link_up
    // alone makes sends fail while the account still looks open. No signal is raised here; a test
    // that needs one emits changed() itself.
    void set_ready(bool ranked, bool casual)
    {
        _server_ready = ranked;
        _guest_ready = casual;
        _socket_open = link_up;
    }
    QStringList types() const
    {
        QStringList out;
        for (const QJsonObject& m : sent) out << m.value("type").toString();
        return out;
    }
};

// Board coordinates as the messages carry them: x is the file, with a = 0, and y counts down from
// Black's back rank. So e2 is [4, 6] and e4 is [4, 4].
QJsonArray cell(int x, int y)
{
    return QJsonArray{x, y};
}

// The start position as the server writes it, with any changes.
QJsonObject position(int ply, char turn = 'w', const QJsonArray& extra = {})
{
    QJsonArray board;
    const char* back = "RNBQKBNR";
    for (int x = 0; x < 8; ++x) {
        board.append(QJsonArray{x, 0, QString("b") + back[x]});
        board.append(QJsonArray{x, 1, "bP"});
        board.append(QJsonArray{x, 6, "wP"});
        board.append(QJsonArray{x, 7, QString("w") + back[x]});
    }
    // Extra pieces are added and nothing is taken away, so a moved piece stands on both its cells
    // until the caller removes the old triple.
    for (const QJsonValue v : extra) board.append(v);
    return {{"board", board}, {"turn", QString(QChar(turn))}, {"rights", "KQkq"},
            {"ep", cell(-1, -1)}, {"halfmove", 0}, {"ply", ply}};
}

// Holds both controllers on one board, so a test can also check that a message for one leaves the
// other alone.
class ControllerTest : public ::testing::Test {
protected:
    // Declared before the controllers, which are given pointers to it and to the board: members
    // are built in this order and destroyed in reverse, so both outlive the controllers.
    FakeAccount account;
    world::BoardModel board;
    ranked::RankedController ranked;
    ranked::RankedController casual;
    ranked::MatchChannel matches;

    void SetUp() override
    {
        // start() builds its message type and mode from kind, so this instance is sent
        // casual_found and casual_5min. The other one keeps its default.
        casual.kind = "casual";
        ranked.setup(account.session(), &account, &board);
        casual.setup(account.session(), &account, &board);
        matches.setup(account.session(), {&ranked, &casual});
        // Only the ranked side is ready at first; tests that send casual moves call
        // set_ready(true, true) before they start.
        account.set_ready(true, false);
    }
    // The tests look at the outcome on the very next line, without running an event loop, so a
    // message has to be fully handled before this returns.
    void deliver(const QJsonObject& msg) { account.session().deliver(msg); }
    // The match is m1 here and in state(), so a message naming m0 or m2 belongs to some other
    // match. The player is White unless you says otherwise.
    void start(ranked::RankedController& c, const char* you = "w")
    {
        deliver({{"type", c.kind + "_found"}, {"match_id", "m1"}, {"mode", c.kind + "_5min"},
                 {"you", you}, {"opponent", QJsonObject{{"nickname", "Rival"}}}});
        c.attach();
    }
    QJsonObject state(const QString& kind, const QJsonObject& pos, const QJsonValue& last = QJsonValue(),
                      const QString& status = "playing")
    {
        // The clock block is fixed with White running, whatever turn pos holds. Tests that hand
        // Black the move still expect the opponent's turn to show, so whose turn it is has to come
        // from the position.
        return {{"type", kind + "_state"}, {"match_id", "m1"}, {"status", status},
                {"white", QJsonObject{{"nickname", "A"}}}, {"black", QJsonObject{{"nickname", "B"}}},
                {"clock", QJsonObject{{"w_ms", 300000}, {"b_ms", 300000}, {"active", "w"}}},
                {"position", pos}, {"last_move", last}};
    }
    static QJsonObject move(int fx, int fy, int tx, int ty, const QString& captured = {})
    {
        return {{"from", cell(fx, fy)}, {"to", cell(tx, ty)}, {"captured", captured}};
    }
};

TEST_F(ControllerTest, GenericStartAndQueueMessagesBelongToOneInstance)
{
    struct Case {
        const char* name;
        QJsonObject msg;
        bool ranked_queued, casual_queued;
        int ranked_found, casual_found;
    };
    // A mode in the message outweighs who is queueing: the first row goes to casual although only
    // ranked has queued. Without a mode the queueing instance takes it, and without a colour
    // nobody does.
    const Case cases[] = {
        {"found naming casual", {{"type", "match_found"}, {"match_id", "x"}, {"mode", "casual_5min"}, {"you", "w"}}, true, false, 0, 1},
        {"found naming ranked", {{"type", "match_found"}, {"match_id", "x"}, {"mode", "ranked_5min"}, {"you", "w"}}, true, false, 1, 0},
        {"found without mode", {{"type", "match_found"}, {"match_id", "x"}, {"you", "b"}}, true, false, 1, 0},
        {"casual prefix", {{"type", "casual_found"}, {"match_id", "x"}, {"mode", "casual_5min"}, {"you", "w"}}, true, false, 0, 1},
        {"found without colour", {{"type", "ranked_found"}, {"match_id", "x"}, {"mode", "ranked_5min"}}, true, false, 0, 0},
    };
    // Queued and cancelled without a mode go to the queueing instance only.
    ranked.queue("ranked_3min");
    // Carries neither a family prefix nor a mode, so the queue call above is the only thing that
    // can tell whose answer it is.
    deliver({{"type", "match_queued"}});
    EXPECT_TRUE(ranked.searching);
    EXPECT_FALSE(casual.searching);
    deliver({{"type", "match_cancelled"}});
    EXPECT_FALSE(ranked.searching);
    EXPECT_TRUE(ranked.queue_mode.isEmpty());  // a cancelled search is never requeued
    // Another family's prefix is ignored.
    casual.queue("casual_3min");
    deliver({{"type", "ranked_queued"}});
    EXPECT_FALSE(casual.searching);
    for (const Case& c : cases) {
        // Each row gets its own session and controllers, so a match found in one row cannot change
        // who takes the next message.
        online::Session session;
        ranked::RankedController r, cs;
        ranked::MatchChannel m;
        cs.kind = "casual";
        r.setup(session, &account, &board);
        cs.setup(session, &account, &board);
        m.setup(session, {&r, &cs});
        r.queue("ranked_5min");  // only the ranked instance is queueing
        // Built before the delivery, because a QSignalSpy counts only what is emitted after it is
        // connected.
        QSignalSpy rf(&r, &ranked::RankedController::found), cf(&cs, &ranked::RankedController::found);
        session.deliver(c.msg);
        EXPECT_EQ(rf.count(), c.ranked_found) << c.name;
        EXPECT_EQ(cf.count(), c.casual_found) << c.name;
    }
}

TEST_F(ControllerTest, ErrorsEndTheSearchAndAlwaysSaySomething)
{
    QSignalSpy problems(&ranked, &ranked::RankedController::problem);
    ranked.queue("ranked_5min");
    deliver({{"type", "ranked_queued"}});
    // Being queued already is no failure: the search goes on, and the message's text is not shown
    // to the player.
    deliver({{"type", "ranked_error"}, {"code", "already_queued"}, {"message", "x"}});
    EXPECT_TRUE(ranked.searching);
    EXPECT_EQ(problems.count(), 0);
    // There is no message text here, so the controller has to supply its own.
    deliver({{"type", "ranked_error"}, {"code", "server_busy"}});
    EXPECT_FALSE(ranked.searching);
    EXPECT_TRUE(ranked.queue_mode.isEmpty());
    ASSERT_EQ(problems.count(), 1);
    EXPECT_EQ(problems[0][0].toString(), ranked::RankedController::QUEUE_FAILED_TEXT);
    // A queue request that cannot be sent.
    account.link_up = false;
    // set_ready is not called after link_up changes, so the account still looks open and it is the
    // send itself that fails. The mode has to be forgotten then, or a request the player was told
    // had failed could be queued again.
    ranked.queue("ranked_5min");
    EXPECT_EQ(problems.last()[0].toString(), ranked::RankedController::NO_LINK_TEXT);
    EXPECT_TRUE(ranked.queue_mode.isEmpty());
}

TEST_F(ControllerTest, BadServerStatesAreDroppedWhole)
{
    start(ranked);
    deliver(state("ranked", position(0)));
    ASSERT_EQ(board.pieces.size(), 32);
    const chess::Board before = board.pieces;
    // Takes the position by value, so each row damages its own copy and good stays whole.
    auto with = [](QJsonObject pos, const char* key, const QJsonValue& v) {
        pos.insert(key, v);
        return pos;
    };
    // Ply 1, while the accepted state is at ply 0, so a row that slipped through would show in the
    // ply.
    const QJsonObject good = position(1, 'b');
    const struct {
        const char* name;
        QJsonObject pos;
        QJsonValue last;
    } cases[] = {
        {"cell off the board", position(1, 'b', {QJsonArray{8, 3, "wQ"}}), QJsonValue()},
        {"negative cell", position(1, 'b', {QJsonArray{-1, 3, "wQ"}}), QJsonValue()},
        {"unknown piece", position(1, 'b', {QJsonArray{3, 3, "wX"}}), QJsonValue()},
        {"two pieces on a cell", position(1, 'b', {QJsonArray{0, 0, "wQ"}}), QJsonValue()},
        {"short triple", position(1, 'b', {QJsonArray{3, 3}}), QJsonValue()},
        {"bad turn", with(good, "turn", "x"), QJsonValue()},
        {"bad rights", with(good, "rights", "KX"), QJsonValue()},
        {"bad en passant", with(good, "ep", cell(9, 9)), QJsonValue()},
        {"board not a list", with(good, "board", "oops"), QJsonValue()},
        {"negative ply", with(good, "ply", -3), QJsonValue()},
        {"last move off the board", good, move(4, 6, 4, 12)},
    };
    for (const auto& c : cases) {
        deliver(state("ranked", c.pos, c.last));
        EXPECT_EQ(board.pieces, before) << c.name;
        // The pieces alone would not tell for rows such as the bad turn, whose 32 pieces equal
        // those already on the board. The ply does: it would have become 1. The last row has a
        // good position, so a bad last move is enough to drop the state.
        EXPECT_EQ(ranked.rules.ply, 0) << c.name;
    }
}

TEST_F(ControllerTest, StatesMoveTheBoardAndKeepTheLog)
{
    start(ranked);
    deliver(state("ranked", position(0)));
    EXPECT_EQ(board.status, "SUA VEZ");
    // e4: a fresh move is logged and animated.
    QJsonArray e4{QJsonArray{4, 4, "wP"}};
    QJsonObject p1 = position(1, 'b', e4);
    QJsonArray b1 = p1["board"].toArray();
    // Removing an entry shifts the later ones down, so the index steps back to look at the one
    // that took its place. qsizetype is signed, so stepping back from 0 is fine too.
    for (qsizetype i = 0; i < b1.size(); ++i)
        if (b1[i].toArray() == QJsonArray{4, 6, "wP"}) b1.removeAt(i--);
    p1["board"] = b1;
    deliver(state("ranked", p1, move(4, 6, 4, 4)));
    EXPECT_EQ(ranked.san_log, QStringList{"e4"});
    EXPECT_EQ(board.move_count, 1);
    EXPECT_EQ(board.last_to, (chess::Cell{4, 4}));
    EXPECT_EQ(board.status, "VEZ DO ADVERSÁRIO");
    // The same ply again (a clock or offer update) adds nothing.
    deliver(state("ranked", p1, move(4, 6, 4, 4)));
    EXPECT_EQ(ranked.san_log.size(), 1);
    // A jump of several plies (after a reconnection) restarts the log at that ply.
    QJsonObject p5 = p1;
    // From ply 1 to ply 5, three moves in between were not seen, so the log cannot be continued.
    // It starts empty with san_base 5, the number of plies already played.
    p5["ply"] = 5;
    p5["turn"] = "b";
    deliver(state("ranked", p5, move(6, 7, 5, 5)));
    EXPECT_TRUE(ranked.san_log.isEmpty());
    EXPECT_EQ(ranked.san_base, 5);
    EXPECT_EQ(board.move_count, 5);
    // The last move is still marked on the board, although it was not added to the log.
    EXPECT_EQ(board.last_from, (chess::Cell{6, 7}));
    // A state for another match changes nothing.
    QJsonObject other = state("ranked", position(0));
    other["match_id"] = "m2";
    deliver(other);
    EXPECT_EQ(board.move_count, 5);
    // The casual instance saw none of it.
    EXPECT_EQ(casual.rules.ply, 0);
    EXPECT_TRUE(casual.san_log.isEmpty());
}

TEST_F(ControllerTest, MovesArePendingUntilTheNextStateAndPromotionsAsk)
{
    start(ranked);
    // A white pawn on a7 with a8 free: four promotion candidates.
    QJsonObject p = position(10, 'w');
    QJsonArray b;
    for (const QJsonValue v : p["board"].toArray()) {
        const QJsonArray t = v.toArray();
        // x = 0 is the a file, and rows 0 and 1 are a8 and a7: the rook and pawn there make way
        // for the white pawn added below.
        if (t[0].toInt() == 0 && t[1].toInt() <= 1) continue;  // a8 and a7 empty
        b.append(v);
    }
    b.append(QJsonArray{0, 1, "wP"});
    p["board"] = b;
    deliver(state("ranked", p));
    ASSERT_TRUE(ranked.can_interact());
    account.sent.clear();
    // True means the move was taken up, not that it was sent: it waits for the choice of piece.
    EXPECT_TRUE(ranked.request_move({0, 1}, {0, 0}));
    EXPECT_TRUE(account.sent.isEmpty());  // the picker opens first
    EXPECT_TRUE(board.promotion_pending);
    EXPECT_EQ(ranked.promotion_choices.size(), 4u);
    // A state meanwhile keeps the picker open.
    deliver(state("ranked", p));
    EXPECT_TRUE(board.promotion_pending);
    // A king is not among the four choices. The refusal leaves the picker open, so the knight can
    // still be chosen on the next line.
    EXPECT_FALSE(ranked.promote('K'));
    EXPECT_TRUE(ranked.promote('N'));
    ASSERT_EQ(account.sent.size(), 1);
    EXPECT_EQ(account.sent[0].value("promotion").toString(), "N");
    EXPECT_EQ(account.sent[0].value("to").toArray(), cell(0, 0));
    EXPECT_TRUE(ranked.pending);
    EXPECT_FALSE(ranked.request_move({6, 6}, {6, 4}));  // one move at a time
    // A rejection ends the wait just as a new state would; otherwise the board would stay blocked
    // after an illegal move.
    deliver({{"type", "ranked_error"}, {"code", "move_rejected"}, {"message", "Lance ilegal."}});
    EXPECT_FALSE(ranked.pending);
    // Paused, and a refused send on an open link does not block the board.
    ranked.set_paused(true);
    EXPECT_FALSE(ranked.request_move({6, 6}, {6, 4}));
    ranked.set_paused(false);
    // With the link down the move is held, not sent, and the board stays free for a new one.
    account.link_up = false;
    // Has to follow the change of link_up, so that the socket flag falls as well and the move is
    // held.
    account.set_ready(true, false);
    const qsizetype sent_before = account.sent.size();
    // Still true, since the move was accepted for later. It is not pending, because pending stands
    // for a move that went out and awaits its answer.
    EXPECT_TRUE(ranked.request_move({6, 6}, {6, 4}));
    EXPECT_EQ(account.sent.size(), sent_before);
    EXPECT_FALSE(ranked.pending);
    EXPECT_TRUE(board.premove_held);
    account.link_up = true;
    account.session().announce_link_lost();
    EXPECT_FALSE(ranked.pending);
    // From here on the position may be out of date, so the controller waits for a fresh state from
    // the server.
    EXPECT_TRUE(ranked.resync_pending);
}

// The held move against the first state after the resync: the same position and the player
// still to move sends it once; anything else drops it with the notice and sends nothing.
TEST_F(ControllerTest, AHeldMoveIsDecidedByTheStateAfterTheResync)
{
    const QJsonObject e4 = position(1, 'b', QJsonArray{QJsonArray{4, 4, "wP"}});
    QJsonObject e4_board = e4;
    QJsonArray without_e2;
    for (const QJsonValue v : e4["board"].toArray())
        if (v.toArray() != QJsonArray{4, 6, "wP"}) without_e2.append(v);
    // The pawn has left e2 and stands on e4, as after 1. e4; without this it would be on both
    // cells.
    e4_board["board"] = without_e2;
    const struct {
        const char* name;
        QJsonObject answer;
        bool sent;
    } cases[] = {
        {"same position", state("casual", position(0, 'w')), true},
        {"same position, a draw offer meanwhile",
         [&] {
             QJsonObject s = state("casual", position(0, 'w'));
             s["draw_offer"] = "b";
             return s;
         }(),
         true},
        {"another position", state("casual", e4_board, move(4, 6, 4, 4)), false},
        {"the opponent to move", state("casual", position(0, 'b')), false},
        {"the match ended", state("casual", position(0, 'w'), QJsonValue(), "finished"), false},
        {"the match is gone", QJsonObject{{"type", "casual_idle"}, {"match_id", "m1"}}, false},
        {"a result", QJsonObject{{"type", "casual_result"}, {"match_id", "m1"}, {"outcome", "win"},
                                 {"reason", "timeout"}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        account.link_up = true;
        account.set_ready(true, true);
        // Each row plays a new match under the same id, which is why the loop ends any match still
        // running at its foot.
        start(casual);
        deliver(state("casual", position(0, 'w')));
        ASSERT_TRUE(casual.can_interact());
        QSignalSpy problems(&casual, &ranked::RankedController::problem);
        account.link_up = false;
        account.set_ready(true, true);
        account.session().announce_link_lost();
        // Premoves switched off do not hide it: it is not a premove.
        board.set_premove_enabled(false);
        // The first click picks the pawn on d2 and the second its target d4, the same way a player
        // would enter a move.
        board.click_cell({3, 6});
        board.click_cell({3, 4});
        EXPECT_TRUE(board.premove_held);
        EXPECT_EQ(board.premove_from, (chess::Cell{3, 6}));
        EXPECT_EQ(board.premove_to, (chess::Cell{3, 4}));
        EXPECT_EQ(board.pieces.at({3, 6}).code(), "wP");  // not shown as played
        EXPECT_TRUE(board.pieces.at({3, 4}).empty());
        board.set_premove_enabled(true);
        EXPECT_TRUE(board.premove_held);
        // Back, but not resynced yet: still held, and a new move replaces it.
        account.link_up = true;
        account.set_ready(true, true);
        // Empties the list so that the count after the answer covers just what this row's answer
        // caused.
        account.sent.clear();
        board.click_cell({4, 6});
        board.click_cell({4, 4});
        EXPECT_TRUE(account.sent.isEmpty());
        EXPECT_EQ(board.premove_from, (chess::Cell{4, 6}));
        EXPECT_EQ(board.premove_to, (chess::Cell{4, 4}));
        // Drops notices from the fall itself, so the count below is about the fate of the held
        // move.
        problems.clear();
        deliver(c.answer);
        const QStringList types = account.types();
        EXPECT_EQ(types.count("casual_move"), c.sent ? 1 : 0);
        if (c.sent) {
            // The move sent is e2 to e4, the later choice; d2 to d4 was replaced and must not go
            // out.
            EXPECT_EQ(account.sent.last().value("from").toArray(), cell(4, 6));
            EXPECT_EQ(account.sent.last().value("to").toArray(), cell(4, 4));
            EXPECT_TRUE(casual.pending);
            EXPECT_EQ(problems.count(), 0);
            // Still drawn as waiting until the server answers; then it is simply played.
            EXPECT_TRUE(board.premove_held);
            deliver(state("casual", e4_board, move(4, 6, 4, 4)));
            EXPECT_FALSE(board.premove_held);
            EXPECT_EQ(board.pieces.at({4, 4}).code(), "wP");
            // The same state once more: the held move is used up, so the count of sent moves stays
            // at 1.
            deliver(state("casual", e4_board, move(4, 6, 4, 4)));
            EXPECT_EQ(account.types().count("casual_move"), 1);
        } else {
            ASSERT_EQ(problems.count(), 1);
            EXPECT_EQ(problems[0][0].toString(), "Lance não enviado: a conexão caiu.");
            EXPECT_FALSE(board.premove_held);
            // chess::EMPTY is the cell value for no cell, so the mark of the held move is gone as
            // well as the flag.
            EXPECT_EQ(board.premove_from, chess::EMPTY);
        }
        // Rows that ended the match have already left it; the others are closed here so that the
        // next start() finds no match running.
        if (casual.in_match()) deliver({{"type", "casual_idle"}, {"match_id", "m1"}});
    }
}

// A move sent just before the link fell may or may not have reached the server: the state
// after the resync tells, and it is sent again only when the server never played it.
TEST_F(ControllerTest, AMoveInFlightWhenTheLinkFallsIsNeitherLostNorDoubled)
{
    QJsonObject e4_board = position(1, 'b');
    QJsonArray b;
    for (const QJsonValue v : e4_board["board"].toArray())
        if (v.toArray() != QJsonArray{4, 6, "wP"}) b.append(v);
    b.append(QJsonArray{4, 4, "wP"});
    e4_board["board"] = b;
    for (const bool played : {true, false}) {
        SCOPED_TRACE(played ? "the server played it" : "the server never got it");
        account.link_up = true;
        account.set_ready(true, true);
        start(casual);
        deliver(state("casual", position(0, 'w')));
        QSignalSpy problems(&casual, &ranked::RankedController::problem);
        account.sent.clear();
        board.click_cell({4, 6});
        board.click_cell({4, 4});
        ASSERT_EQ(account.types().count("casual_move"), 1);
        EXPECT_FALSE(board.premove_held);  // sent: the board just waits for the state
        // link_up stays true, so a resend after the next state can go out. Just the announcement
        // tells the controller that its pending move is in doubt.
        account.session().announce_link_lost();
        // The move already sent turns into a held one, so the same check against the next state
        // decides it.
        EXPECT_TRUE(board.premove_held);
        problems.clear();
        deliver(played ? state("casual", e4_board, move(4, 6, 4, 4))
                       : state("casual", position(0, 'w')));
        // sent was last cleared before the first send, so it is counted here: 1 when the server
        // had played the move, 2 when it had to be repeated.
        EXPECT_EQ(account.types().count("casual_move"), played ? 1 : 2);
        EXPECT_EQ(problems.count(), 0);
        // The server's answer to the repeated move, which brings both passes to the same final
        // board.
        if (!played) deliver(state("casual", e4_board, move(4, 6, 4, 4)));
        EXPECT_FALSE(board.premove_held);
        EXPECT_EQ(board.pieces.at({4, 4}).code(), "wP");
        deliver({{"type", "casual_idle"}, {"match_id", "m1"}});
    }
}

// The link falls between the match's last state and its result: back, the player asks again
// and the server's answer brings the result card.
TEST_F(ControllerTest, AResultLostWithTheLinkIsAskedForOnTheWayBack)
{
    account.link_up = true;
    account.set_ready(true, true);
    start(casual);
    deliver(state("casual", position(0, 'w')));
    // A finished state ends play but carries no outcome, so the controller is out of the match and
    // still waiting for the result.
    deliver(state("casual", position(1, 'b'), QJsonValue(), "finished"));
    ASSERT_FALSE(casual.in_match());
    ASSERT_TRUE(casual.awaiting_result());
    QSignalSpy finished(&casual, &ranked::RankedController::finished);
    account.link_up = false;
    account.set_ready(true, true);
    account.session().announce_link_lost();
    account.sent.clear();
    account.link_up = true;
    account.set_ready(true, true);
    // set_ready raises no signal, and this is what lets the controller notice that the link is
    // back.
    emit account.changed();
    ASSERT_EQ(account.types().count("casual_sync"), 1) << account.types().join(' ').toStdString();
    deliver({{"type", "casual_result"}, {"match_id", "m1"}, {"mode", "casual_5min"}, {"outcome", "win"},
             {"reason", "mate"}, {"reason_text", "Xeque-mate"}});
    ASSERT_EQ(finished.count(), 1);
    EXPECT_FALSE(casual.awaiting_result());
    // With the result in hand a fall asks nothing more.
    account.session().announce_link_lost();
    account.sent.clear();
    account.set_ready(true, true);
    emit account.changed();
    // Same fall and return as before, but nothing is owed any more, so no sync goes out.
    EXPECT_EQ(account.types().count("casual_sync"), 0);
}

TEST_F(ControllerTest, DrawThresholdRematchAndTheEndWithoutAResult)
{
    start(casual);
    // The turn follows the ply: even is White's move, odd is Black's.
    auto at_ply = [&](int ply, const QString& offer) {
        QJsonObject s = state("casual", position(ply, ply % 2 ? 'b' : 'w'));
        s["draw_min_ply"] = 20;
        s["draw_offer"] = offer;
        deliver(s);
    };
    // The player is White and offers open at ply 20, so 19 is too early and 20 is enough. An offer
    // by "b" is there to be answered, so none can be made; one by "w" is the player's own and
    // still stands.
    const struct {
        int ply;
        const char* offer;
        bool can_offer, from_opponent;
    } cases[] = {{19, "", false, false}, {20, "", true, false}, {20, "b", false, true},
                 {21, "w", false, false}, {40, "", true, false}};
    for (const auto& c : cases) {
        at_ply(c.ply, c.offer);
        EXPECT_EQ(casual.can_offer_draw(), c.can_offer) << c.ply << c.offer;
        EXPECT_EQ(casual.draw_from_opponent(), c.from_opponent) << c.ply << c.offer;
    }
    // No rematch before a result; none ever for ranked.
    account.sent.clear();
    casual.request_rematch();
    EXPECT_TRUE(account.sent.isEmpty());
    QSignalSpy finished(&casual, &ranked::RankedController::finished);
    // Idle while a match is running means it ended with no result to show. finished is still
    // raised, once, with unknown set and an empty outcome, so the end is not silent.
    deliver({{"type", "casual_idle"}});
    ASSERT_EQ(finished.count(), 1);
    const QJsonObject r = finished[0][0].toJsonObject();
    EXPECT_TRUE(r.value("unknown").toBool());
    EXPECT_EQ(r.value("outcome").toString(), "");
    EXPECT_EQ(board.status, "PARTIDA ENCERRADA");
    deliver({{"type", "casual_idle"}});
    EXPECT_EQ(finished.count(), 1);  // no match any more
    // A rematch status for an older match is ignored.
    deliver({{"type", "casual_rematch_status"}, {"match_id", "m0"}, {"theirs", true}});
    EXPECT_FALSE(casual.rematch.theirs);
    deliver({{"type", "casual_rematch_status"}, {"match_id", "m1"}, {"theirs", true}});
    EXPECT_TRUE(casual.rematch.theirs);
    // The match is over now, so the request that was held back earlier goes out.
    casual.request_rematch();
    EXPECT_EQ(account.types().last(), "casual_rematch");
    // The last message is still the casual one, so the ranked controller sent nothing.
    ranked.request_rematch();
    EXPECT_EQ(account.types().last(), "casual_rematch");
}

// The suffix depends on the ai flag, not on the name. A name that already ends in it is left as it
// is, so tagging a record twice does no harm, and a missing nickname counts as empty text, leaving
// the suffix alone.
TEST(TagAi, MarksOnlyTheComputerAndOnlyOnce)
{
    using C = ranked::RankedController;
    EXPECT_EQ(C::tag_ai({{"nickname", "Iara"}, {"ai", true}}).value("nickname").toString(), "Iara · IA");
    EXPECT_EQ(C::tag_ai({{"nickname", "Iara · IA"}, {"ai", true}}).value("nickname").toString(), "Iara · IA");
    EXPECT_EQ(C::tag_ai({{"nickname", "Iara"}}).value("nickname").toString(), "Iara");
    EXPECT_EQ(C::tag_ai({{"ai", true}}).value("nickname").toString(), " · IA");
}

}  // namespace
